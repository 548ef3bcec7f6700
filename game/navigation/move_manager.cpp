#include "game/navigation/move_manager.h"

#include "game/inventory/item_manager.h"
#include "game/navigation/component_of.h"
#include "game/navigation/wall_rings.h"
#include "game/puzzles/button_pass_manager.h"
#include "game/shared/picture_cycle.h"
#include "game/title/saved_keys.h"
#include "platform/elements.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

// Construction, start-up, the frame update and the reset of the saved room flags.

namespace tr {

namespace {

constexpr Vec3 kArrowsOnWall{0, -170, 0};
// In a close-up the turn arrows go off the screen and Back comes to the view's top-left
// corner, where no wall ever has an arrow: a second tap on Back that lands just after the
// view has changed must not turn the room.
constexpr Vec3 kArrowsInCloseUp{-500, 80, 0};
constexpr Vec3 kGhostShown{0, 312, 0};
constexpr Vec3 kGhostAway{2000, 312, 0};
// The view where the ghost waits until the last key has been handed over.
constexpr std::string_view kGhostView = "LASTPASSOPEN";
constexpr std::string_view kOpeningView = "WALL_FRONT";

// The clock's two hands and the keys their positions are kept under.
struct ClockHand {
  std::string_view key;
  ObjectRef MoveManager::*image;
  std::vector<SpriteRef> MoveManager::*pictures;
};
const ClockHand kClockHands[] = {
    {kClockHourKey, &MoveManager::Tokei1_Go, &MoveManager::Tokei1_Sp},
    {kClockMinuteKey, &MoveManager::Tokei2_Go, &MoveManager::Tokei2_Sp},
};

}  // namespace

MoveManager::MoveManager()
    : Sumi_in(7),
      DoorMove_Sp(6),
      Fade_Sp(14),
      Fade2_Sp(14),
      Book1_Sp(10),
      Rasinban_Sp(12),
      Tokei1_Sp(12),
      Tokei2_Sp(12),
      LastDoor_Sp(kLastDoorPictures) {}

void MoveManager::start() {
  restoreSavedFlags(settings(), *this);
  for (const ClockHand& hand : kClockHands) {
    // showPicture leaves a position outside the dial (a stray value) as the layout set it
    showPicture(this->*hand.image, this->*hand.pictures, settings().getInt(hand.key, 0));
  }
  audioSource_ = object().componentRef<SoundPlayer>();
  sikakeLink = find("SikakeManager");
  itemsLink = find("ItemManager");
  puzzlesLink = find("ButtonPassManager");
  // Every game, new or resumed, opens on the first room's front wall.
  showView(kOpeningView);
}

ItemManager* MoveManager::items() const {
  return componentOf<ItemManager>(itemsLink);
}

ButtonPassManager* MoveManager::puzzles() const {
  return componentOf<ButtonPassManager>(puzzlesLink);
}

void MoveManager::update(float frameTime) {
  (void)frameTime;
  placeFrameObjects();
}

void MoveManager::placeFrameObjects() {
  bool ghostShown = false;
  if (wallNo_ == kGhostView) {
    const ItemManager* held = items();
    ghostShown = held != nullptr && held->haveItem[23] == 0;
  }
  setPosition(PObake_Go, ghostShown ? kGhostShown : kGhostAway);

  writeSavedFlags(settings(), *this);
  for (const ClockHand& hand : kClockHands) {
    const int at = pictureIndex(this->*hand.image, this->*hand.pictures);
    if (at >= 0) settings().setInt(hand.key, at);
  }

  setPosition(LeftRightBack, isWallView(wallNo_) ? kArrowsOnWall : kArrowsInCloseUp);

  setActive(BGM, BGM_In == 0);
  setActive(BGM2, BGM_In != 0);
  setActive(No_Back, NoBack_In == 1 || NoBack2_In == 1);
  const bool firstCauldron = Kama1_In == 1;
  setActive(Kama1_Go, firstCauldron);
  setActive(Kama1Hiki_Go, firstCauldron);
  setActive(Kama1Hiki2_Go, firstCauldron);
  const bool secondCauldron = Kama2_In == 1;
  setActive(Kama2_Go, secondCauldron);
  setActive(Kama2Hiki_Go, secondCauldron);
  setActive(T9open_Go, lockOpen[9] == 1);
  setActive(LastDoor_Go, door == 1);
  placeGardenDoor();
}

void MoveManager::checkLayout(std::vector<std::string>& problems) const {
  // Without these nothing on the game screen could move; the other objects are optional
  // and simply stay as the layout put them.
  if (!move) problems.push_back("move must name the world panel");
  if (!LeftRightBack) problems.push_back("LeftRightBack must name the arrow group");
}

void MoveManager::privateState(PrivateState& state) {
  state.flag(doorOpen_);
  state.flag(doorPlaced_);
  state.flag(endingStarted_);
  state.number(lastTry_);
  state.number(marks_);
  // With no press shown, the view that showed them decides nothing.
  std::string marksView = marks_ == 0 ? std::string() : marksView_;
  state.text(marksView);
  if (state.restoring()) marksView_ = marksView;
  state.list(fadeChanges_);
  state.number(pendingLineHides_);
}

void MoveManager::All() {
  for (const auto& saved : moveManagerKeys()) this->*saved.field = 0;
}

void MoveManager::play(const ClipRef& clip) const {
  if (auto* player = audioSource_.get()) player->play(clip);
}

}  // namespace tr
