#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/registry.h"

namespace tr::test {

// A controller with a field of every kind a layout can set, handlers of both kinds and
// checks of its own, registered as "Controller".
class Controller : public Component {
 public:
  int32_t count = 7;
  float speed = 1;
  bool enabled = false;
  std::string label = "unset";
  Color tint{0.5f, 0.5f, 0.5f, 1};
  std::vector<int32_t> steps;
  ObjectRef target;
  std::vector<ObjectRef> targets;
  SpriteRef icon;
  std::vector<SpriteRef> frames;
  ClipRef sound;
  std::vector<ClipRef> sounds;
  std::vector<Binding> onDone;
  int32_t secret = 0;  // registered as private

  int opened = 0;
  int closed = 0;
  bool awoken = false;
  bool begun = false;

  void open() { ++opened; }
  void close() { ++closed; }
  void awake() override { awoken = true; }
  void start() override { begun = true; }
  // Wants at least two frames and a speed above 0.
  void checkLayout(std::vector<std::string>& problems) const override;
};

// Shares the name "Open" with Controller, so a binding must pick the first component that
// has it; "Poke" is its own. Its "Shut" is public.
class Helper : public Component {
 public:
  int opened = 0;
  int poked = 0;
  int shuts = 0;
  void open() { ++opened; }
  void poke() { ++poked; }
  void shut() { ++shuts; }
};

// Its "Shut" is private; a later component's public "Shut" must not stand in for it.
class Latch : public Component {
 public:
  int closed = 0;
  void close() { ++closed; }
};

// Registers the engine's types and the three above.
void registerTestTypes(Registry& registry);

}  // namespace tr::test
