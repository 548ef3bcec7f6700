/*
 * Gives components their way to the engine: each helper goes through host(), from the component to
 * its object and on to the object's ComponentHost, so it needs an object already attached to a
 * screen. Only type() copes without one.
 */
#include "platform/component.h"

#include <cassert>

#include "platform/component_host.h"
#include "platform/registry.h"
#include "platform/scene_object.h"

namespace tr {

const TypeInfo* Component::type() const {
  // Looked up on first use and then kept. While there is no host the answer is nullptr and nothing
  // is stored, so a later call tries again.
  if (type_ == nullptr && object_ != nullptr && object_->host() != nullptr) {
    type_ = object_->host()->registry().typeOf(*this);
  }
  return type_;
}

ComponentHost& Component::host() const {
  assert(object_ != nullptr && object_->host() != nullptr &&
         "component used before its screen was given to the engine");
  return *object_->host();
}

void Component::invoke(std::string_view handler, float seconds) {
  host().invokeLater(*this, handler, seconds);
}

ObjectRef Component::find(std::string_view name) const {
  SceneObject* o = host().findShown(name);
  return o ? o->ref() : ObjectRef();
}

void Component::loadScreen(std::string_view name) {
  host().requestScreen(name);
}
SettingsStore& Component::settings() const {
  return host().services().store;
}
Browser& Component::browser() const {
  return host().services().browser;
}
Random& Component::random() const {
  return host().services().random;
}
Adverts& Component::adverts() const {
  return host().services().adverts;
}
const AppConfig& Component::config() const {
  return host().services().config;
}

}  // namespace tr
