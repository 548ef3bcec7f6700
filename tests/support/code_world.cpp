/*
 * Builds screens in code: build() starts one, the helpers fill it, and show() moves it into the
 * engine.
 */
#include "tests/support/code_world.h"

#include "platform/scene_object.h"

namespace tr::test {

// The registry is declared before the engine, so it already exists when the engine's constructor
// takes it.
World::World() : engine(registry, services(), nullptr) {
  registerEngineTypes(registry);
}

Screen& World::build(Vec2 canvas, const std::string& name) {
  next_ = std::make_unique<Screen>(name);
  next_->canvasSize = canvas;
  return *next_;
}

void World::show() {
  // The move leaves next_ null, so adding another root needs a new build() first.
  engine.showScreen(std::move(next_));
}

SceneObject& World::rect(SceneObject* parent, const std::string& name, Vec3 position, Vec2 size,
                         Color color) {
  SceneObject& o = parent ? parent->addChild(name) : next_->addRoot(name);
  o.setPosition(position);
  o.setSize(size);
  o.add<ImageElement>().color = color;
  return o;
}

SceneObject& World::button(SceneObject* parent, const std::string& name, Vec3 position, Vec2 size) {
  SceneObject& o = rect(parent, name, position, size, Color{1, 1, 1, 1});
  o.add<Button>();
  return o;
}

SpriteRef World::sprite(const std::string& id, const std::string& source) {
  auto s = std::make_shared<const Sprite>(Sprite{id, source});
  // After show() the sprite is still returned, but no screen's table receives it.
  if (next_) next_->sprites[id] = s;
  return s;
}

}  // namespace tr::test
