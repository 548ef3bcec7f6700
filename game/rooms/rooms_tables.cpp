/*
 * Holds the fixed rows that drive the two fades and the three dials; pointers to MoveManager
 * members let one shared method work on whichever image and pictures a row names.
 */
#include "game/rooms/rooms_tables.h"

#include "game/navigation/move_manager.h"

namespace tr {

// Order matters: AAAFADE_0 starts element 0 and AAAFADE2_0 element 1.
const std::array<FadeSequence, 2>& fadeSequences() {
  // The first carries the room changes, the second the cauldron events, twice as fast.
  static const std::array<FadeSequence, 2> fades{{
      {"AAAFADE_0", "FADE_", &MoveManager::Fade_Go, &MoveManager::Fade_Sp, 0.02f,
       FadeSequence::Middle::RoomChange},
      {"AAAFADE2_0", "FADE2_", &MoveManager::Fade2_Go, &MoveManager::Fade2_Sp, 0.01f,
       FadeSequence::Middle::Cauldron},
  }};
  // The rows have static storage, so handlers may keep references to them.
  return fades;
}

const std::array<Dial, 3>& dials() {
  static const std::array<Dial, 3> all{{
      {"ARasinban_Chenge", &MoveManager::Rasinban_Go, &MoveManager::Rasinban_Sp},
      {"AZisin_Chenge", &MoveManager::Tokei1_Go, &MoveManager::Tokei1_Sp, &MoveManager::Tokei1ok_Go,
       "TOKEI1_MODORU"},
      {"AHunsin_Chenge", &MoveManager::Tokei2_Go, &MoveManager::Tokei2_Sp,
       &MoveManager::Tokei2ok_Go, "TOKEI2_MODORU"},
  }};
  return all;
}

}  // namespace tr
