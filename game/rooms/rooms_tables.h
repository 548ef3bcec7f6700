#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/ref.h"

namespace tr {

class MoveManager;

// One of the two timed fades: thirteen steps to the middle frame, thirteen back to rest.
struct FadeSequence {
  enum class Middle { RoomChange, Cauldron };
  std::string_view start;       // the public handler that starts it
  std::string_view stepPrefix;  // steps are named prefix + 1 .. 26
  ObjectRef MoveManager::*overlay;
  std::vector<SpriteRef> MoveManager::*pictures;
  float stepSeconds;
  Middle middle;
};

inline constexpr int kFadeSteps = 26;
inline constexpr int kFadeMiddleStep = 13;

// The picture a fade shows at `step` (0 for its start): 0 up to 13, then back down to 0.
constexpr int fadePicture(int step) {
  return step <= kFadeMiddleStep ? step : kFadeSteps - step;
}

const std::array<FadeSequence, 2>& fadeSequences();

// A dial turned one picture per tap; the clock hands light a highlight for a moment.
struct Dial {
  std::string_view handler;
  ObjectRef MoveManager::*image;
  std::vector<SpriteRef> MoveManager::*pictures;
  ObjectRef MoveManager::*highlight = nullptr;
  std::string_view dimStep = {};  // the private step that hides the highlight again
};

inline constexpr float kHighlightSeconds = 0.18f;

const std::array<Dial, 3>& dials();

// The door animation: pictures 1 to 5 of DoorMove_Sp, one step every 0.2 s.
inline constexpr int kDoorSteps = 5;
inline constexpr std::string_view kDoorStepPrefix = "MOVE_";

}  // namespace tr
