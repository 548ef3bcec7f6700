#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ref.h"

namespace tr {

class Adverts;
class AppConfig;
class Browser;
class ComponentHost;
class Random;
class SceneObject;
class SettingsStore;
class TypeInfo;

// Something attached to a scene object. The engine gives every component, in this order:
//   awake()  once, when its screen has been built and the layout's values are in its fields;
//   start()  once, before its first update (when its object is first shown);
//   update() every frame while its object is shown.
// Controllers are components; so are the pictures and buttons. Main thread only.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  // The registered type, or nullptr for a type the registry does not know.
  const TypeInfo* type() const;

  virtual void awake() {}
  virtual void start() {}
  virtual void update(float frameTime) { (void)frameTime; }
  // Components that never start or update (pictures, buttons) say so, which keeps them out
  // of the frame loop.
  virtual bool takesPartInFrames() const { return true; }
  // Whether its update() would change what is drawn with time alone, nothing else happening
  // (a fade under way). While any shown component moves, every frame runs and is drawn;
  // otherwise the frontends may sleep until something is due (see Engine::nextChange).
  virtual bool moving() const { return false; }
  // Problems with the values the layout gave (an array too short, a length that must be
  // above 0), appended as plain sentences. Run once the screen is built, before anything
  // starts; any problem stops the load.
  virtual void checkLayout(std::vector<std::string>& problems) const { (void)problems; }

  bool started() const { return started_; }

 protected:
  // Runs the handler of this component named `handler` after `seconds` of game time,
  // counted from the current frame's time. Never cancelled; dropped if the object is gone
  // by then.
  void invoke(std::string_view handler, float seconds);
  // The shown object of that name on any live screen, or an empty reference.
  ObjectRef find(std::string_view name) const;
  // Replaces the current screen at the end of this frame.
  void loadScreen(std::string_view name);
  SettingsStore& settings() const;
  Browser& browser() const;
  Random& random() const;
  Adverts& adverts() const;
  const AppConfig& config() const;
  // All the engine lends a component; never the engine itself (see ComponentHost).
  ComponentHost& host() const;

 private:
  friend class Engine;
  friend class SceneObject;
  friend class Registry;
  friend class TypeInfo;
  SceneObject* object_ = nullptr;
  mutable const TypeInfo* type_ = nullptr;
  bool started_ = false;
};

}  // namespace tr
