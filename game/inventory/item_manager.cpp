#include "game/inventory/item_manager.h"

#include "game/inventory/item_tables.h"
#include "game/navigation/component_of.h"
#include "game/navigation/move_manager.h"
#include "game/title/saved_keys.h"
#include "platform/elements.h"
#include "platform/scene_object.h"

// Construction, start-up, the frame update, saving, the pick-ups, the selection and the
// item close-up.

namespace tr {

namespace {

constexpr size_t kPicturesPerSlot = 5;
constexpr size_t kCauldronPictures = 5;
constexpr size_t kCloseUpPictures = 40;
// The screwdriver is drawn in place of slot 5's first item once it is made.
constexpr int kScrewdriverSlot = 5;
constexpr size_t kScrewdriverSlotPicture = 4;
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

}  // namespace

ItemManager::ItemManager()
    : Item_Kesi(kSlotCount),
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
  return number >= 1 && number <= kItemCount ? &(this->*kItemStates[number - 1]) : nullptr;
}

const int32_t* ItemManager::item(int number) const {
  return number >= 1 && number <= kItemCount ? &(this->*kItemStates[number - 1]) : nullptr;
}

void ItemManager::start() {
  restoreSavedFlags(settings(), *this);
  item_Flame_Set = 0;
  audioSource_ = object().componentRef<SoundPlayer>();
  conect = find("MoveManager");
  conect2 = find("ButtonPassManager");
  conect3 = find("SikakeManager");
  for (int k = 0; k < kSlotCount; ++k) slotImages_[k] = imageOf(this->*kSlotIcons[k]);
  closeUpImage_ = imageOf(About_Item);
  handOverLostItems();
}

void ItemManager::handOverLostItems() {
  // The last key and the iron plate arrive a moment after the use that earns them, and that
  // moment is not saved: a game that ended inside it would come back without them, with
  // nothing left that could hand them over. Hand them over now instead.
  if (kasi1_In == 1 && kasi2_In == 1 && kasi3_In == 1 && haveItem23 == 0) LAST_KEY2();
  if (nezi3_In == 1 && haveItem29 == 0) NEZI3();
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

// ---- Every frame ----

void ItemManager::update(float frameTime) {
  (void)frameTime;
  Flame_Display();
  refreshMasks(rooms());
  refreshSlotPictures();
  refreshPickUps();
  refreshRoomObjects();
}

void ItemManager::Flame_Display() {
  if (item_Flame_Set >= 0 && item_Flame_Set <= kSlotCount) {
    setPosition(Item_Flame, kFramePositions[item_Flame_Set]);
  }
}

void ItemManager::refreshMasks(const MoveManager* rooms) {
  for (int k = 1; k <= kSlotCount; ++k) {
    if (static_cast<size_t>(k) <= Item_Kesi.size()) {
      setActive(Item_Kesi[k - 1], slotMasked(*this, rooms, k));
    }
  }
}

void ItemManager::refreshSlotPictures() {
  for (int k = 1; k <= kSlotCount; ++k) {
    const int32_t first = *item(k);
    const int32_t second = *item(k + 10);
    const int32_t third = *item(k + 20);
    // The highest-numbered found item of the slot, as the four passes of the bar leave it:
    // a later pass overwrites an earlier one.
    size_t picture = kPicturesPerSlot;  // none of the passes applies
    if (first == 0 && second == 0 && third == 0) picture = 0;
    if (first == 1 && second == 0) {
      picture = (k == kScrewdriverSlot && driba_In == 1) ? kScrewdriverSlotPicture : 1;
    }
    if (second == 1 && third == 0) picture = 2;
    if (third == 1) picture = 3;
    if (picture < kPicturesPerSlot) {
      setSprite(slotImages_[k - 1], pictureAt(this->*kSlotPictures[k - 1], picture));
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
    if (rule->needs == PickUpNeeds::SlotSelected && item_Flame_Set != rule->slot) return;
    if (rule->needs == PickUpNeeds::RoomFlag) {
      const MoveManager* r = rooms();
      if (r == nullptr || r->*rule->room != 1) return;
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
  setPosition(Item_Panel, kCloseUpOpen);
  setActive(About_Item_Modori, true);
  setSprite(closeUpImage_, pictureAt(about_Item, static_cast<size_t>(picture)));
}

void ItemManager::Push_About_Item() {
  setPosition(Item_Panel, kCloseUpOpen);
  setActive(About_Item_Modori, true);
  const int slot = item_Flame_Set;
  if (slot < 1 || slot > kSlotCount) return;
  int shown = 0;
  for (int number : {slot + 20, slot + 10, slot}) {
    if (*item(number) == 1) {
      shown = number;
      break;
    }
  }
  if (shown == 0) return;
  // Until the screwdriver is made, the blade's and the handle's close-ups come before the
  // slot's later items: the combination reads the picture shown, so with a later item found
  // in both slots it could never be made and the game could not be finished.
  if (driba_In == 0 && haveItem5 == 1 && haveItem6 == 1 && (slot == kBlade || slot == kHandle)) {
    shown = slot;
  }
  if (shown == kBlade && driba_In == 1) shown = kScrewdriverPicture;
  setSprite(closeUpImage_, pictureAt(about_Item, static_cast<size_t>(shown)));
}

void ItemManager::Push_About_Item_End() {
  if (NoBack_In != 0) return;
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
  if ((showing(kBlade) && item_Flame_Set == kHandle) ||
      (showing(kHandle) && item_Flame_Set == kBlade)) {
    play(push1);
    driba_In = 1;
    image->sprite = pictureAt(about_Item, kScrewdriverPicture);
    Save();
    return;
  }
  if (showing(kCake)) image->sprite = pictureAt(about_Item, kCakeSecondPicture);
}

// ---- Shared ----

MoveManager* ItemManager::rooms() const {
  return componentOf<MoveManager>(conect);
}

void ItemManager::setRoomsNoBack(int32_t value) const {
  if (auto* r = rooms()) r->NoBack_In = value;
}

void ItemManager::play(const ClipRef& clip) const {
  if (auto* player = audioSource_.get()) player->play(clip);
}

}  // namespace tr
