#include "game/inventory/item_manager.h"
#include "game/navigation/component_of.h"
#include "game/navigation/move_manager.h"
#include "game/rooms/fade_rules.h"
#include "game/rooms/rooms_tables.h"
#include "game/shared/picture_cycle.h"

// The two fades and the cauldron events.

namespace tr {

namespace {

struct RoomChange {
  uint8_t bit;
  std::string_view from;
  std::string_view to;
  // Said as the new place shows, where the player did not choose to go there: a move with no
  // word is taken for a fault, or for the wrong way out.
  std::string_view line = {};
};

// In the order the middle frame tries them.
constexpr RoomChange kRoomChanges[] = {
    {kClockToPumpkin, "TOKEIUP", "KABOTYA"},
    {kIntoSecondRoom, "WALL_FRONT", "NWALL_FRONT"},
    {kBackToFirstRoom, "NWALL_BACK", "WALL_BACK"},
    {kDownToCellar, "DENKIOPENPUSH", "DROOM1",
     "Behind the study's wall, a stair leads down into a stone cellar."},
    {kUpFromCellar, "DROOM1", "WALL_FRONT", "Back up the stair, into the study."},
};

// The brew (item 18) shares slot 8 with items 8 and 28.
constexpr int kBrew = 18;
constexpr std::string_view kHalfBrewLine = "Half the brew is left for the other pumpkin.";

std::string stepName(const FadeSequence& fade, int step) {
  return std::string(fade.stepPrefix) + std::to_string(step);
}

}  // namespace

void MoveManager::AAAFADE_0() {
  startFade(fadeSequences()[0], kEveryRoomChange);
}

void MoveManager::AAAFADE2_0() {
  startFade(fadeSequences()[1], 0);
}

// Queues the allowed changes now because the middle step reads them only 13 steps later;
// overlapping room fades take theirs in starting order.
void MoveManager::startFade(const FadeSequence& fade, uint8_t changes) {
  if (fade.middle == FadeSequence::Middle::RoomChange) fadeChanges_.push_back(changes);
  NoBack_In = 1;
  showPicture(this->*fade.overlay, this->*fade.pictures, 0);
  invoke(stepName(fade, 1), fade.stepSeconds);
}

void MoveManager::fadeStep(const FadeSequence& fade, int step) {
  showPicture(this->*fade.overlay, this->*fade.pictures, fadePicture(step));
  if (step < kFadeSteps) invoke(stepName(fade, step + 1), fade.stepSeconds);
  if (step == kFadeSteps) NoBack_In = 0;
  if (step != kFadeMiddleStep) return;

  if (fade.middle == FadeSequence::Middle::RoomChange) {
    uint8_t changes = kEveryRoomChange;
    if (!fadeChanges_.empty()) {
      changes = fadeChanges_.front();
      fadeChanges_.pop_front();
    }
    for (const RoomChange& change : kRoomChanges) {
      if ((changes & change.bit) != 0 && wallNo_ == change.from) {
        wallNo_ = std::string(change.to);
        if (!change.line.empty()) sayLine(change.line, false);
        break;
      }
    }
  } else {
    const int32_t pouredBefore = Kama1_In + Kama2_In;
    if (wallNo_ == "DEKABOTYA1") Kama1_In = 1;
    if (wallNo_ == "DEKABOTYA2") Kama2_In = 1;
    // The flask in the bar looks the same after one pour: say that a dose is left.
    if (pouredBefore == 0 && Kama1_In + Kama2_In == 1) sayLine(kHalfBrewLine);
  }
  Display();
}

void MoveManager::AAAKama1() {
  cauldronEvent();
}

void MoveManager::AAAKama2() {
  cauldronEvent();
}

void MoveManager::cauldronEvent() {
  const auto* held = items();
  if (held == nullptr || !held->holdsOut(kBrew)) {
    sayLine("A great pumpkin, hollow and open at the top.");
    return;
  }
  AAAFADE2_0();
  play(Kabotya_Oto);
}

}  // namespace tr
