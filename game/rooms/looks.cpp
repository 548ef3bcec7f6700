#include "game/rooms/looks.h"

#include <string>

#include "game/inventory/item_manager.h"
#include "game/navigation/component_of.h"
#include "game/navigation/move_manager.h"
#include "platform/elements.h"
#include "platform/scene_object.h"

// The lines of the things that take a tap and would otherwise answer nothing.

namespace tr {

namespace {

// Each line says what the thing is and, at most, what kind of thing it waits for; never the
// answer of a lock.
const Look kLooks[] = {
    {"ALook_HighShelf", itemIs(&ItemManager::isu_In, 0), "The shelf up there is out of reach."},
    {"ALook_Hollow", itemIs(&ItemManager::tama2_In, 0),
     "A small round hollow in the stone, empty."},
    {"ALook_SkullHollow", itemIs(&ItemManager::dokuro_In, 0), "A hollow the shape of a skull."},
    {"ALook_PlateSlot", itemIs(&ItemManager::tetuita_In, 0),
     "A thin slot across the pedestal's foot."},
    {"ALook_Cauldron", {}, "This cauldron bubbles on its own."},
    // The cards under the ghost's charms stop moving once the wall cupboard is open.
    {"ALook_StuckCards", roomIs(lockFlag(1), 1), "Stuck fast. The charms above catch the eye."},
    // So do the bulbs under the high shelf and the cards laid on the kitchen's side table.
    {"ALook_StuckBulbs", roomIs(lockFlag(1), 1), "The bulbs no longer answer a touch."},
    {"ALook_StuckTableCards", roomIs(lockFlag(1), 1), "The cards lie stuck fast to the table."},
};

constexpr float kLineSeconds = 3.0f;

}  // namespace

std::span<const Look> looks() {
  return kLooks;
}

void MoveManager::look(const Look& row) {
  if (!holds(row.when, *this, items())) return;
  sayLine(row.line);
}

void MoveManager::sayLine(std::string_view line) {
  SceneObject* strip = RoomLine_Go.get();
  if (strip == nullptr) return;
  for (const auto& child : strip->children()) {
    if (auto* text = child->getComponent<TextElement>()) text->text = std::string(line);
  }
  strip->setActive(true);
  // The same short rattle as a lock that waits: this thing, too, will not do anything yet.
  play(refuse);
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
