#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/scene_object.h"
#include "platform/types.h"

namespace tr {

// One screen's objects and assets. Built by the layout loader (or by a test), then handed
// to the engine, which owns it until another screen replaces it.
class Screen {
 public:
  explicit Screen(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // The portrait canvas the layout is drawn on, in layout units.
  Vec2 canvasSize{720, 1280};

  std::vector<std::shared_ptr<SceneObject>> roots;
  std::map<std::string, SpriteRef, std::less<>> sprites;
  std::map<std::string, ClipRef, std::less<>> clips;

  SceneObject& addRoot(std::string name) {
    roots.push_back(SceneObject::make(std::move(name)));
    return *roots.back();
  }

  // Any object of this screen by name, shown or not; nullptr when there is none.
  SceneObject* findAny(std::string_view name) const;

 private:
  std::string name_;
};

}  // namespace tr
