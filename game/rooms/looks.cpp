#include "game/rooms/looks.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "game/inventory/item_manager.h"
#include "game/navigation/component_of.h"
#include "game/navigation/move_manager.h"
#include "game/shared/wrap_text.h"
#include "platform/elements.h"
#include "platform/scene_object.h"

// The lines of the things that take a tap and would otherwise answer nothing.

namespace tr {

namespace {

constexpr std::string_view kOpenDials = "It is open now; the dials stay put.";

// Each line says what the thing is and, at most, what kind of thing it waits for; never the
// answer of a lock.
const Look kLooks[] = {
    // The places an item is used, tapped empty-handed.
    {"ALook_HighShelf", itemIs(&ItemManager::isu_In, 0), "The shelf up there is out of reach.",
     "The chair stands under the shelf.", true},
    {"ALook_Hollow", itemIs(&ItemManager::tama2_In, 0),
     "A small hollow in the stone, rimmed with brass. Nothing sits in it.",
     "The red seal sits snug in the hollow, and the niche glows with a cold light.", true},
    {"ALook_SkullHollow",
     itemIs(&ItemManager::dokuro_In, 0),
     "A hollow the shape of a skull.",
     {},
     true},
    {"ALook_PlateSlot", itemIs(&ItemManager::tetuita_In, 0),
     "A thin slot across the pedestal's foot.", "The iron plate sits in its slot.", true},
    {"ALook_Screw1", itemIs(&ItemManager::nezi_In, 0), "A screw holds it fast.",
     "Only the screw's hole is left.", true},
    {"ALook_Screw2", itemIs(&ItemManager::nezi2_In, 0), "A screw holds it fast.",
     "Only the screw's hole is left.", true},
    {"ALook_Screw3", itemIs(&ItemManager::nezi3_In, 0), "A screw holds it fast.",
     "Only the screw's hole is left.", true},
    {"ALook_CakePlate", itemIs(&ItemManager::cake_In, 0), "An empty plate, waiting for something.",
     "The cake sits on its plate.", true},
    {"ALook_LooseCorner", itemIs(&ItemManager::tama_In, 0),
     "The painting's corner hangs loose. Something thin and sharp could pin it.",
     "The needle pins the corner: the painting hangs straight now.", true},
    {"ALook_GemSettings", {}, "Settings cut for two green gems.", {}, true},
    {"ALook_StainedGlass", itemIs(&ItemManager::tama3_In, 0),
     "A small setting under the roundel stands empty.", "The diamond glitters under the roundel.",
     true},
    {"ALook_CompassStand", itemIs(&ItemManager::rasinban_In, 0),
     "An empty stand, made for something round.", "The compass sits in its stand.", true},
    {"ALook_Plate1", itemIs(&ItemManager::kasi1_In, 0), "An empty plate.",
     "A sweet sits on the plate.", true},
    {"ALook_Plate2", itemIs(&ItemManager::kasi2_In, 0), "An empty plate.",
     "A sweet sits on the plate.", true},
    {"ALook_Plate3", itemIs(&ItemManager::kasi3_In, 0), "An empty plate.",
     "A sweet sits on the plate.", true},
    // The ghost over the plates tells their order: a player has no other way to it.
    {"ALook_PlatesGhost",
     itemIs(heldItem(23), 0),
     "The ghost points: the candy on the top plate, the doughnut in the middle, the lollipop "
     "at the bottom.",
     "The ghost has given up its key; the plates hold their sweets.",
     false,
     {},
     {},
     Quiet::Always},
    {"ALook_GlassDoors", itemIs(&ItemManager::key_In, 0), "The glass doors are locked.", {}, true},
    {"ALook_KitchenCauldron", itemIs(&ItemManager::kama3_In, 0),
     "A cauldron over the fire, waiting to be filled.", "The brew is made; the flask holds it.",
     true},
    {"ALook_Cauldron", {}, "This cauldron bubbles on its own."},
    // The candles' plate looks made for the cake; it only catches their wax.
    {"ALook_CandlePlate", {}, "A plate for the candles' wax. A cake wants a stand of its own."},
    // The candles and the lamps light only from a flame held out to them.
    {"ALook_Candle",
     {},
     "A candle, unlit. It wants a flame.",
     {},
     true,
     notHolding(12),
     "Not with that. It wants a match, and the cake on its stand."},
    {"ALook_Lamp",
     {},
     "A little oil lamp, dry and unlit. It wants oil.",
     {},
     true,
     notHolding(8),
     "That will not light it. They want something to burn."},
    // The last door, tapped after its own handler: a key that has just turned says nothing.
    {"ALook_LastDoor",
     roomIs(&MoveManager::door, 0),
     "The door is locked. Its keyhole wants a key.",
     {},
     false,
     roomIs(&MoveManager::door, 0),
     "That will not open it. The keyhole wants a key."},
    // Things of the study that look as if they might open or turn, and do not.
    {"ALook_Roundel",
     {},
     "A stained-glass roundel. Its arrow is set in the glass: it does not turn."},
    {"ALook_ToolBox", {}, "An old tool box, rusted shut. Nothing in the study needs it."},
    {"ALook_DeskDrawers",
     {},
     "The drawer is swollen shut with damp. Nothing in the study needs it."},
    {"ALook_Donuts", {}, "Three iced donuts, fixed fast to the plate."},
    // Things that are only what they look like, whatever is held out to them.
    {"ALook_BlankPages", {}, "Blank pages. Nothing is written here, and nothing needs to be."},
    {"ALook_Crest", {}, "An iron pumpkin cast into the grate: an ornament, nothing more."},
    // The gate's latch, met where the yard already lies open beyond the bars: said as its
    // close-up opens and from its plate, so that a player does not take it for the way in.
    {"ALook_Latch",
     roomIs(&MoveManager::Kama2_In, 0),
     "A latch of moon and star. It holds nothing shut: the yard lies open through the bars.",
     "The latch opens nothing. The garden lies through the bars of the grate.",
     false,
     {},
     {},
     Quiet::Always},
    // Things drawn in the study's close-ups that a player tries, and that work as they are:
    // they say so without the rattle of a refusal.
    {"ALook_LidLamps",
     {},
     "Brass lamps cast into the chest's lid, for show. The little lamps below are the ones that "
     "light.",
     {},
     false,
     {},
     {},
     Quiet::Always},
    {"ALook_DeskLamp",
     {},
     "The desk lamp gives a warm light. Nothing hangs on it.",
     {},
     false,
     {},
     {},
     Quiet::Always},
    {"ALook_Crockery",
     {},
     "Plates and cups, set out for show. Nothing hides among them.",
     {},
     false,
     {},
     {},
     Quiet::Always},
    {"ALook_CellarPumpkin",
     {},
     "A great pumpkin, hollowed out and empty. Nothing in the cellar needs it.",
     {},
     false,
     {},
     {},
     Quiet::Always},
    {"ALook_ShelfBooks",
     {},
     "Old books, their pages swollen together with damp. Nothing in them for the study.",
     {},
     false,
     {},
     {},
     Quiet::Always},
    // Three locks open onto nothing to take: they say so, not to be taken for a reward unfound.
    {"ALook_EmptyCurtainBox",
     {},
     "Nothing inside but a scrap of purple silk. Nothing more to find here."},
    {"ALook_EmptyGraveBox", {}, "Only dust and a cobweb inside. Nothing more to find here."},
    {"ALook_EmptyDrawer", {}, "Only two burnt matches inside. Nothing more to find here."},
    // The panel by the last door sleeps until both great pumpkins have the brew.
    {"ALook_SleepingPanel", roomIs(&MoveManager::Kama2_In, 0),
     "The panel sleeps. It wakes once both great pumpkins have the brew."},
    // A lock's parts stop moving once it is open.
    {"ALook_OpenDials1", roomIs(lockFlag(1), 1), kOpenDials},
    {"ALook_OpenDials2", roomIs(lockFlag(2), 1), kOpenDials},
    {"ALook_OpenDials3", roomIs(lockFlag(3), 1), kOpenDials},
    {"ALook_OpenDials6", roomIs(lockFlag(6), 1), kOpenDials},
    {"ALook_OpenDials8", roomIs(lockFlag(8), 1), kOpenDials},
    {"ALook_OpenDials15", roomIs(lockFlag(15), 1), kOpenDials},
    {"ALook_OpenTiles11", roomIs(lockFlag(11), 1), "It is open now; the tiles stay put."},
    // The cards under the ghost's charms stop moving once the wall cupboard is open.
    {"ALook_StuckCards", roomIs(lockFlag(1), 1), "Stuck fast. The charms above catch the eye."},
    // So do the bulbs under the high shelf and the cards laid on the kitchen's side table.
    // Until then each tap lights or darkens one, and says that nothing else hangs on them.
    {"ALook_StuckBulbs",
     roomIs(lockFlag(1), 1),
     "The bulbs no longer answer a touch.",
     "The bulb clicks. These bulbs are wired to nothing else in the study.",
     false,
     {},
     {},
     Quiet::DoneLine},
    // The four buttons over the garden door take a code, and hold nothing shut.
    {"ALook_ShelfButtons",
     {},
     "The button clicks in and springs back. No wire runs from it to any lock.",
     {},
     false,
     {},
     {},
     Quiet::Always},
    // They hold nothing back either, and say so, so that they are not taken for the lock that
    // holds the kitchen's sweets.
    {"ALook_StuckTableCards", roomIs(lockFlag(1), 1),
     "The cards lie stuck fast to the table. They hold nothing shut."},
};

constexpr float kLineSeconds = 3.0f;
// The views whose top strip would cover what they show.
constexpr std::string_view kLinesUnderBar[] = {"SARAUP"};

}  // namespace

std::span<const Look> looks() {
  return kLooks;
}

void MoveManager::look(const Look& row) {
  const ItemManager* held = items();
  const bool holding = held != nullptr && held->item_Flame_Set != 0;
  // A thing no item use stands behind answers an item held out itself.
  if (holding && !row.heldLine.empty()) {
    if (holds(row.refuses, *this, held)) sayLine(row.heldLine, true);
    return;
  }
  if (row.emptyHanded && (held == nullptr || holding)) {
    // With an item held out the item bar answers first; should it find no use for the item
    // here, the thing's own look follows (sayHeldLook), so that holding something never
    // hides what the thing says. The look is forgotten once this tap is over.
    heldLook_ = &row;
    invoke("ForgetHeldLook", 0);
    return;
  }
  sayLook(row, true);
}

void MoveManager::sayLook(const Look& row, bool rattle) {
  const bool first = holds(row.when, *this, items());
  const std::string_view line = first ? row.line : row.doneLine;
  const bool quiet = row.quiet == Quiet::Always || (row.quiet == Quiet::DoneLine && !first);
  if (!line.empty()) sayLine(line, rattle && !quiet);
}

void MoveManager::useHeldOnLock(int item, IntField<ItemManager> turned, std::string_view use) {
  ItemManager* held = items();
  if (held == nullptr || held->selectedItem() != item || held->*turned != 0) return;
  held->use(use);
}

void MoveManager::sayHeldLook() {
  // The item bar has rattled already.
  if (const Look* row = std::exchange(heldLook_, nullptr)) sayLook(*row, false);
}

void MoveManager::ForgetHeldLook() {
  heldLook_ = nullptr;
}

void MoveManager::sayLine(std::string_view line, bool rattle) {
  SceneObject* strip = RoomLine_Go.get();
  if (strip == nullptr) return;
  roomLine_ = std::string(line);
  // The ghost's plates: the strip over the view would hide the ghost and the key it holds,
  // so their lines are said under the bar, where the item bar's refusals are.
  if (ItemManager* held = items();
      held != nullptr && std::find(std::begin(kLinesUnderBar), std::end(kLinesUnderBar), wallNo_) !=
                             std::end(kLinesUnderBar)) {
    held->sayUnderBar(line);
    if (rattle) play(refuse);
    return;
  }
  // The strip keeps clear of the controls at the view's top corner, so a line longer than
  // its width breaks over lines rather than running under them.
  const std::string shown = wrapText(line, kRoomLineChars);
  struct Write {
    const std::string& shown;
    void operator()(SceneObject& o) const {
      if (auto* text = o.getComponent<TextElement>()) text->text = shown;
      for (const auto& child : o.children()) (*this)(*child);
    }
  };
  Write{shown}(*strip);
  strip->setActive(true);
  // The same short rattle as a lock that waits: this thing, too, will not do anything yet.
  if (rattle) play(refuse);
  // Every line asks for its own hide; only the last one due takes the strip away, so a new
  // line is never cut short by an older one's.
  ++pendingLineHides_;
  invoke("HideRoomLine", kLineSeconds);
}

void MoveManager::HideRoomLine() {
  if (pendingLineHides_ > 0) --pendingLineHides_;
  if (pendingLineHides_ == 0) setActive(RoomLine_Go, false);
}

}  // namespace tr
