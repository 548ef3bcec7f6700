#include <string>
#include <string_view>

#include "game/inventory/item_manager.h"
#include "game/inventory/item_tables.h"
#include "game/navigation/move_manager.h"
#include "platform/elements.h"
#include "platform/scene_object.h"

// The three cauldrons: the first two brew item 18 from items 4 and 13, the third takes the
// brew and hands the two back. Each runs as a chain of delayed steps KAMAn_2, KAMAn_3, ...

namespace tr {

namespace {

constexpr int kPictureSteps = 4;  // steps 2 to 5 show pictures 1 to 4
constexpr int kIngredientOne = 4;
constexpr int kIngredientTwo = 13;
constexpr std::string_view kBrewKeptLine = "The flask still holds the brew.";
// The flask arrives with its own close-up; without a line a player takes it for a stray
// pick-up and the brew for unfinished.
constexpr std::string_view kBrewDrawnLine = "The brew is drawn off into a flask.";

std::string stepName(int cauldron, int step) {
  return "KAMA" + std::to_string(cauldron) + "_" + std::to_string(step);
}

void showPicture(const ObjectRef& object, const std::vector<SpriteRef>& pictures, size_t index) {
  SceneObject* o = object.get();
  auto* image = o ? o->getComponent<ImageElement>() : nullptr;
  if (image != nullptr) image->sprite = index < pictures.size() ? pictures[index] : nullptr;
}

}  // namespace

void ItemManager::startCauldron(int cauldron) {
  if (cauldron < 1 || cauldron > 3) return;
  const CauldronRule& rule = kCauldrons[cauldron - 1];
  // Empty-handed, the cauldron's own look answers; an item held out is told why not.
  const auto refuse = [&](std::string_view line) {
    if (item_Flame_Set == 0) return;
    say(line);
    play(refuse_Oto);
    // and the cauldron still says what it is, as every refused item is answered
    if (MoveManager* world = rooms()) world->sayHeldLook();
  };
  if (this->*rule.flag != rule.flagBefore) return refuse(rule.full);
  if (rule.item != 0 ? !holdsOut(rule.item) : item_Flame_Set != rule.slot) {
    return refuse(rule.wants);
  }
  if (rule.needsEmeralds && (panel1_In != 1 || panel2_In != 1)) return refuse(kColdHearthLine);
  this->*rule.flag = rule.flagBefore == 0 ? 1 : 0;
  if (rule.saves) Save();

  item_Flame_Set = 0;
  Flame_Display();
  setActive(this->*rule.animation, true);
  showPicture(this->*rule.animation, this->*rule.pictures, 0);
  cauldronRunning_[static_cast<size_t>(cauldron)] = true;
  invoke(stepName(cauldron, 2), kCauldronFirstDelay);
  setRoomsNoBack(1);
}

void ItemManager::cauldronStep(int cauldron, int step) {
  if (cauldron < 1 || cauldron > 3) return;
  const CauldronRule& rule = kCauldrons[cauldron - 1];
  if (step >= 2 && step < 2 + kPictureSteps) {
    showPicture(this->*rule.animation, this->*rule.pictures, static_cast<size_t>(step - 1));
    if (step == 2) play(water_Oto);
    invoke(stepName(cauldron, step + 1), kCauldronPictureDelay);
    return;
  }
  const bool brewing = cauldron != 3;
  if (step == 6) {
    setActive(this->*rule.animation, false);
    cauldronRunning_[static_cast<size_t>(cauldron)] = false;
    if (!brewing) {
      invoke(stepName(cauldron, 7), kCauldronEndDelay);
      return;
    }
    // Two cauldrons filled close together both end with both flags set; the brew is
    // handed over once, by the one that ends last, which also lifts the wait cover.
    const int other = cauldron == 1 ? 2 : 1;
    if (cauldronRunning_[static_cast<size_t>(other)]) return;
    if (kama1_In == 1 && kama2_In == 1) {
      invoke(stepName(cauldron, 7), kCauldronEndDelay);
    } else {
      setRoomsNoBack(0);
    }
    return;
  }
  if (brewing && step == 7) {
    setRoomsNoBack(0);
    openCloseUp(kBrewItem);
    *item(kBrewItem) = 1;
    kama3_In = 1;
    Save();
    play(ItemGet);
    say(kBrewDrawnLine);
    return;
  }
  if (!brewing && step == 7) {
    kama1_In = 0;
    play(ItemGet);
    openCloseUp(kIngredientOne);
    invoke(stepName(cauldron, 8), kCauldronEndDelay);
    return;
  }
  if (!brewing && step == 8) {
    kama2_In = 0;
    setActive(About_Item_Modori, true);
    showPicture(About_Item, about_Item, kIngredientTwo);
    play(ItemGet);
    setRoomsNoBack(0);
    // With the ladle and the skull back in the bar, a player reads the brew as undone.
    say(kBrewKeptLine);
  }
}

}  // namespace tr
