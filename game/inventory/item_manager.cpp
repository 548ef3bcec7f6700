#include "game/inventory/item_manager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/inventory/item_tables.h"
#include "game/navigation/component_of.h"
#include "game/navigation/move_manager.h"
#include "game/shared/wrap_text.h"
#include "game/title/saved_keys.h"
#include "platform/elements.h"
#include "platform/scene_object.h"

// Construction, start-up, the frame update, saving, the pick-ups, the selection and the
// item close-up.

namespace tr {

namespace {

constexpr size_t kPicturesPerSlot = 5;
constexpr size_t kCauldronPictures = 5;
constexpr size_t kCloseUpPictures = 41;
constexpr int kBlade = 5;
constexpr int kHandle = 6;
constexpr int kCake = 11;

SpriteRef pictureAt(const std::vector<SpriteRef>& pictures, size_t index) {
  return index < pictures.size() ? pictures[index] : nullptr;
}

void setSprite(const Ref<ImageElement>& image, const SpriteRef& sprite) {
  if (auto* i = image.get()) i->sprite = sprite;
}

Ref<ImageElement> imageOf(const ObjectRef& object) {
  SceneObject* o = object.get();
  return o ? o->componentRef<ImageElement>() : Ref<ImageElement>();
}

// The picture of a backing that carries its item as its first child.
ImageElement* childImageOf(const ObjectRef& object) {
  SceneObject* o = object.get();
  if (o == nullptr || o->children().empty()) return nullptr;
  return o->children().front()->getComponent<ImageElement>();
}

void setText(const ObjectRef& object, std::string_view text) {
  if (SceneObject* o = object.get()) {
    if (auto* t = o->getComponent<TextElement>()) t->text = std::string(text);
  }
}

constexpr float kSayTime = 2.5f;
// A line under the bar is broken at spaces to as many characters as its box holds at its
// font's widest average letter, so that the longest (what the garden door still waits for)
// shows whole in either arrangement; each line past the first stays a second longer, to be
// read.
constexpr float kLetterWidth = 0.6f;
constexpr float kSayTimePerLine = 1.0f;

}  // namespace

ItemManager::ItemManager()
    : Item_Kesi(kSlotCount),
      Item_Others(static_cast<size_t>(kSlotCount * kOthersPerSlot)),
      About_Item_Choice(kCloseUpChoices),
      item1(kPicturesPerSlot),
      item2(kPicturesPerSlot),
      item3(kPicturesPerSlot),
      item4(kPicturesPerSlot),
      item5(kPicturesPerSlot),
      item6(kPicturesPerSlot),
      item7(kPicturesPerSlot),
      item8(kPicturesPerSlot),
      item9(kPicturesPerSlot),
      item10(kPicturesPerSlot),
      Kama1_sp(kCauldronPictures),
      Kama2_sp(kCauldronPictures),
      Kama3_sp(kCauldronPictures),
      about_Item(kCloseUpPictures) {}

int32_t* ItemManager::item(int number) {
  return number >= 1 && number <= kItemCount ? &haveItem[number] : nullptr;
}

const int32_t* ItemManager::item(int number) const {
  return number >= 1 && number <= kItemCount ? &haveItem[number] : nullptr;
}

void ItemManager::start() {
  restoreSavedFlags(settings(), *this);
  item_Flame_Set = 0;
  audioSource_ = object().componentRef<SoundPlayer>();
  roomsLink = find("MoveManager");
  puzzlesLink = find("ButtonPassManager");
  sikakeLink = find("SikakeManager");
  for (int k = 0; k < kSlotCount; ++k) slotImages_[k] = imageOf(this->*kSlotIcons[k]);
  closeUpImage_ = imageOf(About_Item);
  handOverLostItems();
}

void ItemManager::handOverLostItems() {
  // The last key and the iron plate arrive a moment after the use that earns them, and that
  // moment is not saved: a game that ended inside it would come back without them, with
  // nothing left that could hand them over. Hand them over now instead.
  if (kasi1_In == 1 && kasi2_In == 1 && kasi3_In == 1 && haveItem[23] == 0) LAST_KEY2();
  if (nezi3_In == 1 && haveItem[29] == 0) NEZI3();
}

void ItemManager::checkLayout(std::vector<std::string>& problems) const {
  const struct {
    const char* name;
    const std::vector<SpriteRef>* pictures;
    size_t needed;
  } arrays[] = {
      {"item1", &item1, 4},       {"item2", &item2, 4},
      {"item3", &item3, 4},       {"item4", &item4, 4},
      {"item5", &item5, 5},       {"item6", &item6, 4},
      {"item7", &item7, 4},       {"item8", &item8, 4},
      {"item9", &item9, 4},       {"item10", &item10, 4},
      {"Kama1_sp", &Kama1_sp, 5}, {"Kama2_sp", &Kama2_sp, 5},
      {"Kama3_sp", &Kama3_sp, 5}, {"about_Item", &about_Item, 40},
  };
  for (const auto& a : arrays) {
    if (a.pictures->size() < a.needed) {
      problems.push_back(std::string(a.name) + " holds " + std::to_string(a.pictures->size()) +
                         " pictures; it needs at least " + std::to_string(a.needed));
    }
  }
  if (Item_Kesi.size() < kSlotCount) {
    problems.push_back("Item_Kesi holds " + std::to_string(Item_Kesi.size()) +
                       " masks; it needs one for each of the 10 slots");
  }
}

void ItemManager::privateState(PrivateState& state) {
  for (int& c : chosen_) state.number(c);
  state.number(closeUpSlot_);
  state.number(sayings_);
  for (bool& running : cauldronRunning_) state.flag(running);
}

// ---- Every frame ----

void ItemManager::update(float frameTime) {
  (void)frameTime;
  Flame_Display();
  refreshMasks();
  refreshSlotPictures();
  refreshOthers();
  refreshCloseUp();
  refreshPickUps();
  refreshRoomObjects();
}

void ItemManager::Flame_Display() {
  // The frame is drawn from the selection alone: the drawing is not a read of it.
  const int32_t selected = item_Flame_Set.drawn();
  if (selected >= 0 && selected <= kSlotCount) {
    setPosition(Item_Flame, kFramePositions[selected]);
  }
}

void ItemManager::refreshMasks() {
  // The mask ticks off the item the slot shows, by that item's own use: a slot's later item
  // never arrives ticked because an earlier one was used.
  for (int k = 1; k <= kSlotCount; ++k) {
    if (static_cast<size_t>(k) <= Item_Kesi.size()) {
      const int shown = shownItem(k);
      setActive(Item_Kesi[k - 1], shown != 0 && usedUp(shown));
    }
  }
}

void ItemManager::refreshSlotPictures() {
  for (int k = 1; k <= kSlotCount; ++k) {
    const int shown = shownItem(k);
    const size_t picture = shown == 0 ? 0 : slotPictureOf(shown);
    setSprite(slotImages_[k - 1], pictureAt(this->*kSlotPictures[k - 1], picture));
  }
}

void ItemManager::refreshOthers() {
  for (int k = 1; k <= kSlotCount; ++k) {
    std::array<int, 3> held{};
    const int count = heldItems(k, held);
    const int shown = shownItem(k);
    int placed = 0;
    for (int i = 0; i < count && placed < kOthersPerSlot; ++i) {
      if (held[i] == shown) continue;
      const size_t at = static_cast<size_t>((k - 1) * kOthersPerSlot + placed);
      if (at >= Item_Others.size()) break;
      setActive(Item_Others[at], true);
      if (auto* image = childImageOf(Item_Others[at])) {
        image->sprite = pictureAt(this->*kSlotPictures[k - 1], slotPictureOf(held[i]));
      }
      ++placed;
    }
    for (; placed < kOthersPerSlot; ++placed) {
      const size_t at = static_cast<size_t>((k - 1) * kOthersPerSlot + placed);
      if (at < Item_Others.size()) setActive(Item_Others[at], false);
    }
  }
}

namespace {

// What the close-up says under the parts that want each other, and under what they make.
struct CloseUpLine {
  int picture;
  std::string_view line;
};
constexpr CloseUpLine kCloseUpLines[] = {
    {kBlade, "A blade with no handle to turn it by.\nSelect the handle, then tap the blade."},
    {kHandle, "A handle with an empty square socket.\nSelect the blade, then tap the handle."},
    {kScrewdriverPicture, "Blade and handle fitted together:\na screwdriver."},
    // Things that go somewhere say what they are made to sit in, so that a round red seal
    // and a compass that looks like a watch are not taken for clues to read.
    {2, "A brass compass, its needle swinging.\nIt is made to sit in a stand."},
    {7, "A round red seal, smooth at the back.\nIt is made to sit in a small hollow."},
    {23, "A crowned key with a red stone:\nthe key of the last door."},
    // The cake is set out, not eaten: its line names a stand, and it keeps it with its candle in.
    {kCake, "A slice of cake with a strawberry.\nIt wants a stand to be set out on."},
    {kCakeSecondPicture, "The slice, a little candle in it.\nIt wants a stand to be set out on."},
    // The study's other finds say what they are and what kind of place wants them, never
    // which one: a player who found them with no line took them for keepsakes too.
    {1, "A needle and thread.\nIt could pin something that hangs loose."},
    {3, "A little brass key.\nIt fits a small keyhole."},
    {4, "A long iron ladle,\nmade for stirring something big."},
    {8, "A can of lamp oil.\nLittle lamps burn it."},
    {9, "A big iron key,\nmade for a big old lock."},
    {10, "A cut diamond.\nIt would sit in a small setting."},
    {16, "A round green stone.\nIt is cut to sit in a round setting."},
    {19, "A small wooden chair.\nSomething to stand on."},
    {29, "An iron plate with two holes.\nIt would slide into a thin slot."},
    // The sweets are for the ghost's plates; which one goes where, the ghost itself tells.
    {20, "A candy in a twisted wrapper.\nThe ghost's plates wait for sweets."},
    {21, "A round lollipop on a stick.\nThe ghost's plates wait for sweets."},
    {22, "An iced doughnut.\nThe ghost's plates wait for sweets."},
    // The keepsakes, which no lock asks for: each says what it is, so that a player does not
    // carry it round the rooms looking for its use.
    {14, "A sealed envelope, its wax unbroken.\nA keepsake: no lock asks for it."},
    {15, "A little portrait in a wooden frame.\nA keepsake: no lock asks for it."},
    {24, "The ace of hearts.\nA keepsake: no lock asks for it."},
    {25, "A few old coins.\nA keepsake: no lock asks for them."},
    {26, "A feather quill, its ink long dry.\nA keepsake: no lock asks for it."},
    {27, "A gold ring with a small blue stone.\nA keepsake: no lock asks for it."},
    {28, "A little brass bell.\nA keepsake: no lock asks for it."},
    {30, "An hourglass, its sand run through.\nA keepsake: no lock asks for it."},
};

// What a tap on a keepsake's picture answers: it stays as it is.
constexpr CloseUpLine kCloseUpTaps[] = {
    {14, "The seal holds: the envelope stays shut."},
    {15, "Nothing behind the portrait but its frame."},
    {24, "Just a playing card, nothing written on it."},
    {25, "Old coins; nothing here is for sale."},
    {26, "The quill's ink is long dry."},
    {27, "The ring is too small for any finger."},
    {28, "The bell rings, and that is all it does."},
    {30, "The sand has run through; it stays put."},
};
// A tap on a part with another slot selected that does not fit it.
constexpr std::string_view kNoFitLine = "These two do not go together.";

}  // namespace

void ItemManager::refreshCloseUp() {
  const auto* image = closeUpImage_.get();
  std::string_view line;
  for (const CloseUpLine& l : kCloseUpLines) {
    const SpriteRef sprite = pictureAt(about_Item, static_cast<size_t>(l.picture));
    if (image != nullptr && sprite != nullptr && image->sprite == sprite) line = l.line;
  }
  // The flask, full or half poured: a pour made while it is looked at shows at once, in the
  // picture and in the line.
  const SpriteRef brew = pictureAt(about_Item, static_cast<size_t>(kBrewItem));
  const SpriteRef halfBrew = pictureAt(about_Item, static_cast<size_t>(kHalfBrewPicture));
  if (image != nullptr && brew != nullptr && (image->sprite == brew || image->sprite == halfBrew)) {
    const bool half = brewHalfPoured();
    if (halfBrew != nullptr) setSprite(closeUpImage_, half ? halfBrew : brew);
    line = half ? "Half the brew is left:\none great pumpkin still waits for it."
                : "A flask of brew,\nenough for both great pumpkins.";
  }
  setText(About_Item_Line, line);

  std::array<int, 3> held{};
  const int count = closeUpSlot_ == 0 ? 0 : heldItems(closeUpSlot_, held);
  const int shown = closeUpSlot_ == 0 ? 0 : shownItem(closeUpSlot_);
  for (int i = 0; i < kCloseUpChoices && static_cast<size_t>(i) < About_Item_Choice.size(); ++i) {
    const bool offered = count > 1 && i < count;
    setActive(About_Item_Choice[i], offered);
    if (!offered) continue;
    // The item in front is drawn full on a lit tab; the others wait dimmer.
    const bool front = held[i] == shown;
    if (auto* tab = imageOf(About_Item_Choice[i]).get()) {
      const float light = front ? 1.0f : 0.45f;
      tab->color = Color{light, light, light, 1.0f};
    }
    if (auto* picture = childImageOf(About_Item_Choice[i])) {
      picture->sprite = pictureAt(this->*kSlotPictures[closeUpSlot_ - 1], slotPictureOf(held[i]));
      picture->color.a = front ? 1.0f : 0.5f;
    }
  }
}

void ItemManager::refreshPickUps() {
  for (const PickUpObject& p : kPickUpObjects) setActive(this->*p.object, *item(p.item) != 1);
}

void ItemManager::refreshRoomObjects() {
  for (const RoomObjectRow& row : kRoomObjects) {
    bool shown = !row.any;
    for (ItemFlag flag : row.flags) {
      if (flag == nullptr) continue;
      const bool set = this->*flag == 1;
      shown = row.any ? (shown || set) : (shown && set);
    }
    for (ObjectRef ItemManager::*object : row.objects) {
      if (object != nullptr) setActive(this->*object, shown);
    }
  }
}

// ---- Saving ----

void ItemManager::Save() {
  writeSavedFlags(settings(), *this);
}

void ItemManager::All() {
  for (const auto& saved : itemManagerKeys()) this->*saved.field = 0;
  Save();
}

// ---- Pick-up ----

void ItemManager::pickUp(int number) {
  int32_t* state = item(number);
  if (state == nullptr || *state != 0) return;
  if (const PickUpRule* rule = pickUpRuleOf(number)) {
    bool reached = true;
    if (rule->needs == PickUpNeeds::ItemHeldOut) reached = holdsOut(rule->heldOut);
    if (rule->needs == PickUpNeeds::RoomFlag) {
      const MoveManager* r = rooms();
      reached = r != nullptr && r->*rule->room == 1;
    }
    if (!reached) {
      say(rule->notYet);
      play(refuse_Oto);
      return;
    }
  }
  *state = 1;
  play(ItemGet);
  Save();
}

// ---- Selection and close-up ----

void ItemManager::selectSlot(int slot) {
  if (slot < 1 || slot > kSlotCount) return;
  if (const auto* image = slotImages_[slot - 1].get()) {
    if (image->sprite != pictureAt(this->*kSlotPictures[slot - 1], 0)) item_Flame_Set = slot;
  }
  Flame_Display();
}

void ItemManager::openCloseUp(int picture) {
  leaveCloseUpSlot();
  setPosition(Item_Panel, kCloseUpOpen);
  setActive(About_Item_Modori, true);
  setSprite(closeUpImage_, pictureAt(about_Item, static_cast<size_t>(picture)));
}

void ItemManager::Push_About_Item() {
  setPosition(Item_Panel, kCloseUpOpen);
  setActive(About_Item_Modori, true);
  leaveCloseUpSlot();
  const int slot = item_Flame_Set;
  if (slot < 1 || slot > kSlotCount) return;
  // The slot's large item: while the blade and the handle are still apart, each is the one
  // its slot needs most, so the combination (which reads the picture shown) can be made.
  const int shown = shownItem(slot);
  if (shown == 0) return;
  closeUpSlot_ = slot;
  setSprite(closeUpImage_, pictureAt(about_Item, static_cast<size_t>(closeUpPictureOf(shown))));
}

void ItemManager::chooseInCloseUp(int index) {
  if (closeUpSlot_ < 1 || closeUpSlot_ > kSlotCount) return;
  std::array<int, 3> held{};
  const int count = heldItems(closeUpSlot_, held);
  if (index < 1 || index > count) return;
  const int chosen = held[index - 1];
  chosen_[closeUpSlot_] = chosen;
  item_Flame_Set = closeUpSlot_;
  Flame_Display();
  setSprite(closeUpImage_, pictureAt(about_Item, static_cast<size_t>(closeUpPictureOf(chosen))));
}

void ItemManager::leaveCloseUpSlot() {
  const int slot = std::exchange(closeUpSlot_, 0);
  if (slot < 1 || slot > kSlotCount || chosen_[slot] == 0 || needed(chosen_[slot])) return;
  // A keepsake looked at through its tab goes back to the corner once the close-up shuts,
  // so that the slot shows large the item still to be used, as it did before.
  std::array<int, 3> held{};
  const int count = heldItems(slot, held);
  for (int i = 0; i < count; ++i) {
    if (!needed(held[i])) continue;
    chosen_[slot] = 0;
    return;
  }
}

void ItemManager::Push_About_Item_End() {
  if (NoBack_In != 0) return;
  leaveCloseUpSlot();
  setPosition(Item_Panel, kCloseUpClosed);
  setActive(About_Item_Modori, false);
}

void ItemManager::Push_About_Item_Change() {
  auto* image = closeUpImage_.get();
  if (image == nullptr) return;
  const auto showing = [&](int picture) {
    const SpriteRef sprite = pictureAt(about_Item, static_cast<size_t>(picture));
    return sprite != nullptr && image->sprite == sprite;
  };
  // The blade's close-up with the handle's slot selected, or the other way round, makes the
  // screwdriver.
  // The other part's slot stands for it here, whatever shows in front of it: the close-up is
  // where parts are put together, and a gem found first must not hide that the handle fits.
  if ((showing(kBlade) && item_Flame_Set == kHandle) ||
      (showing(kHandle) && item_Flame_Set == kBlade)) {
    play(push1);
    driba_In = 1;
    image->sprite = pictureAt(about_Item, kScrewdriverPicture);
    Save();
    return;
  }
  if (showing(kCake)) {
    image->sprite = pictureAt(about_Item, kCakeSecondPicture);
    return;
  }
  // The screwdriver, once made, wants nothing more.
  if (showing(kScrewdriverPicture)) return;
  if (closeUpSlot_ != 0 && item_Flame_Set != 0 && item_Flame_Set != closeUpSlot_) {
    say(kNoFitLine);
    play(refuse_Oto);
    return;
  }
  for (const CloseUpLine& tap : kCloseUpTaps) {
    if (!showing(tap.picture)) continue;
    say(tap.line);
    play(refuse_Oto);
    return;
  }
}

// ---- Saying why not ----

void ItemManager::say(std::string_view line) {
  size_t letters = line.size();
  if (const SceneObject* o = Item_Say.get()) {
    const auto* t = o->getComponent<TextElement>();
    if (t != nullptr && t->fontSize > 0 && o->size().x > 0) {
      letters = static_cast<size_t>(o->size().x / (t->fontSize * kLetterWidth));
    }
  }
  const std::string shown = wrapText(line, letters);
  setText(Item_Say, shown);
  setActive(Item_Say, true);
  ++sayings_;
  const auto breaks = static_cast<float>(std::count(shown.begin(), shown.end(), '\n'));
  invoke("ITEM_SAY_END", kSayTime + kSayTimePerLine * breaks);
}

void ItemManager::ITEM_SAY_END() {
  if (sayings_ > 0) --sayings_;
  if (sayings_ == 0) setActive(Item_Say, false);
}

// ---- Shared ----

MoveManager* ItemManager::rooms() const {
  return componentOf<MoveManager>(roomsLink);
}

void ItemManager::setRoomsNoBack(int32_t value) const {
  if (auto* r = rooms()) r->NoBack_In = value;
}

void ItemManager::play(const ClipRef& clip) const {
  if (auto* player = audioSource_.get()) player->play(clip);
}

}  // namespace tr
