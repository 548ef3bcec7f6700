#include "platform/component.h"

#include <cassert>

#include "platform/engine.h"
#include "platform/scene_object.h"

namespace tr {

const TypeInfo* Component::type() const {
  if (type_ == nullptr && object_ != nullptr && object_->engine() != nullptr) {
    type_ = object_->engine()->registry().typeOf(*this);
  }
  return type_;
}

Engine& Component::engine() const {
  assert(object_ != nullptr && object_->engine() != nullptr &&
         "component used before its screen was given to the engine");
  return *object_->engine();
}

void Component::invoke(std::string_view handler, float seconds) {
  engine().invoke(*this, handler, seconds);
}

ObjectRef Component::find(std::string_view name) const {
  SceneObject* o = engine().find(name);
  return o ? o->ref() : ObjectRef();
}

void Component::loadScreen(std::string_view name) {
  engine().requestScreen(name);
}
SettingsStore& Component::settings() const {
  return engine().services().store;
}
Browser& Component::browser() const {
  return engine().services().browser;
}
Random& Component::random() const {
  return engine().services().random;
}
Adverts& Component::adverts() const {
  return engine().services().adverts;
}
const AppConfig& Component::config() const {
  return engine().services().config;
}

}  // namespace tr
