#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/elements.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace tr::testing {

// The controller of the runner's test screens: every handler writes its name into `trail`,
// so a scenario can check what ran and in which order.
class RunnerProbe : public Component {
 public:
  int32_t score = 0;
  float speed = 0;
  bool armed = false;
  std::string label;
  std::string site;
  std::vector<int32_t> counts;
  ObjectRef target;
  std::vector<ObjectRef> targets;
  std::vector<SpriteRef> pictures;
  ClipRef chime;
  std::vector<ClipRef> sounds;

  // Private: only a scenario reads them.
  std::string trail;
  int32_t updates = 0;

  void update(float) override { ++updates; }
  void note(const std::string& what);

  void askLater();
  void askNow();
  void askMissing();
  void playChime();
  void playSecond();
  void openSite();
  void hideSecondTarget();
  void moveFirstTarget();
  void save();
  void roll();
  void nextScreen();
  void brokenScreen();
};

// A button that never takes a tap, like the game's IgnoreTouch.
class NeverButton : public Button {
 public:
  bool hitTest(Vec2) const override { return false; }
};

// The engine's types and the two above, as the runner's tests load their layouts with.
void registerRunnerTestTypes(Registry& registry);

}  // namespace tr::testing
