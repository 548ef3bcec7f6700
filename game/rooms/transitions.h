#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/rooms/conditions.h"
#include "game/shared/int_field.h"
#include "platform/assets.h"
#include "platform/registry.h"

namespace tr {

// What a transition does besides storing its view.
enum class TransitionStep : uint8_t {
  Show,             // play the clip, if any, then show the view
  SoundWhenOpened,  // show the view, with the clip only when the chooser picked the opened one
  Fade,             // start the first fade carrying `roomChanges`, play the clip, show the view
  ShowLater,        // show the view only when `later` runs
  PowerSwitch,      // show the view, play the clip, raise the wait cover, then `later`
  LowerCover,       // show the view and lower the wait cover
  Pause,            // ask for `later` and raise the wait cover; the view shows when it runs
};

// One hotspot handler of the rooms: its conditions in the order they are tested, the view it
// stores, and what follows. A lock chooser stores `view` while `lock` is 1 and `closedView`
// for any other value.
struct Transition {
  std::string_view handler;
  Condition conditions[4] = {};
  std::string_view view;
  std::string_view closedView = {};
  IntField<MoveManager> lock = nullptr;
  ClipRef MoveManager::*clip = nullptr;
  TransitionStep step = TransitionStep::Show;
  std::string_view later = {};
  float laterSeconds = 0;
  uint8_t roomChanges = 0;
  Access access = Access::Public;
};

// Every transition, in the rooms' declaration order.
std::span<const Transition> transitions();

}  // namespace tr
