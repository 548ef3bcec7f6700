#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/app_config.h"
#include "platform/devices.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace tr {

class Component;
struct HandlerInfo;
class Registry;
class SceneObject;

// The devices a backend lends the engine. All must outlive it.
struct EngineServices {
  PersistentStore& store;
  Audio& audio;
  Browser& browser;
  Adverts& adverts;
  Random& random;
  Log& log;
  const AppConfig& config;
};

// What the engine lends the components of its screens: the devices, delayed calls, a screen
// change at the end of the frame, the shown objects by name. Never the frame loop or the
// screens themselves: a handler that replaced its own screen at once would be destroyed in
// the middle of its call.
class ComponentHost {
 public:
  // Runs `handler` of `component` after `seconds` of game time (see Component::invoke).
  virtual void invokeLater(Component& component, std::string_view handler, float seconds) = 0;
  // Runs a handler now, as a button binding does.
  virtual void callHandler(Component& component, const HandlerInfo& handler) = 0;
  // Replaces the current screen at the end of the frame.
  virtual void requestScreen(std::string_view name) = 0;
  // The first shown object of that name on the live screens, or nullptr.
  virtual SceneObject* findShown(std::string_view name) const = 0;
  virtual const EngineServices& services() const = 0;
  virtual const Registry& registry() const = 0;
  // The objects that have outlived an earlier screen, in the order they first did.
  virtual const std::vector<std::shared_ptr<SceneObject>>& survivors() const = 0;

 protected:
  ~ComponentHost() = default;

 private:
  friend class SceneObject;
  // Objects or components were added below an attached object.
  virtual void treeChanged() = 0;
};

}  // namespace tr
