// The desktop's pointers: a press and its release are timed by when SDL got them, not by
// when the window's loop came to them.

#include "backends/sdl/window/pointer_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/frontend/letterbox.h"
#include "tests/support/code_world.h"

namespace tr::sdl {
namespace {

// A press and its release are timed by when SDL got them. The loop may come to a release
// long after the finger lifted (a slow frame making a new view's pictures), and a quick
// tap must not turn into a long press then: the second of two quick taps on Back was lost.
TEST(TapTrackerTest, AQuickTapTheLoopComesToLateIsStillATap) {
  test::World world;
  world.build();
  world.button(nullptr, "A", Vec3{0, 0, 0}, Vec2{80, 80});
  world.show();
  const Letterbox letterbox(Vec2{100, 200}, 100, 200);
  const auto event = [](Uint32 type, Uint32 stamp) {
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = stamp;
    return e;
  };
  struct Case {
    const char* what;
    Uint32 heldMs;  // between the two stamps
    bool longPress;
  };
  const Case cases[] = {{"a quick tap", 80, false}, {"a press held", 600, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PointerInput pointers;
    const Uint32 down = static_cast<Uint32>(SDL_GetTicks64());
    const SDL_Event press = event(SDL_MOUSEBUTTONDOWN, down);
    const SDL_Event release = event(SDL_MOUSEBUTTONUP, down + c.heldMs);
    EXPECT_FALSE(pointers.pointer(world.engine, letterbox, PointerInput::kMouse, true,
                                  Vec2{50, 100}, PointerInput::when(press)));
    SDL_Delay(650);  // the loop is busy meanwhile
    EXPECT_GE(PointerInput::clock() - PointerInput::when(press), 0.6);
    EXPECT_EQ(pointers.pointer(world.engine, letterbox, PointerInput::kMouse, false, Vec2{50, 100},
                               PointerInput::when(release)),
              c.longPress);
  }
}

}  // namespace
}  // namespace tr::sdl
