#pragma once

#include <cstdint>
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

// A visit of the values a component keeps outside its registered fields that decide what a
// later tap does: a choice the player made, a step still to come, a door already swung. A
// tool that takes a whole running screen and puts it back (the solvability check) reads
// them out and writes them back through the same visit, in the same order; `restoring()`
// tells which way it goes.
class PrivateState {
 public:
  virtual ~PrivateState() = default;
  virtual bool restoring() const = 0;
  virtual void value(int32_t& v) = 0;
  virtual void text(std::string& s) = 0;

  void flag(bool& b) {
    int32_t v = b ? 1 : 0;
    value(v);
    b = v != 0;
  }
  // Any integer or enumeration that fits 32 bits.
  template <class T>
  void number(T& n) {
    auto v = static_cast<int32_t>(n);
    value(v);
    n = static_cast<T>(v);
  }
  // A list of such values whose length may change: the length first.
  template <class List>
  void list(List& items) {
    auto size = static_cast<int32_t>(items.size());
    value(size);
    if (restoring()) items.resize(static_cast<size_t>(size < 0 ? 0 : size));
    for (auto& item : items) number(item);
  }
};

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
  // Visits the values kept outside the registered fields that decide a later tap (see
  // PrivateState). Values that only show something need not be visited.
  virtual void privateState(PrivateState& state) { (void)state; }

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
