#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/types.h"

namespace tr {

class ComponentHost;
class Engine;
class Screen;

// An element of a screen: a picture, a button, a group. Objects own their children and their
// components; a screen owns its root objects. Main thread only.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  explicit SceneObject(std::string name) : name_(std::move(name)) {}
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  static std::shared_ptr<SceneObject> make(std::string name) {
    return std::make_shared<SceneObject>(std::move(name));
  }

  const std::string& name() const { return name_; }

  // Shown or hidden by itself; an object is drawn and updated only when it and all its
  // ancestors are active.
  bool activeSelf() const { return active_; }
  void setActive(bool active) { active_ = active; }
  bool activeInHierarchy() const;

  // Centre relative to the parent's centre, in the parent's units; y points up.
  const Vec3& position() const { return position_; }
  void setPosition(const Vec3& p) { position_ = p; }
  // Width and height of the rectangle used to draw and hit-test the object.
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { size_ = s; }
  // Scales everything below this object (positions and sizes of its children).
  float scale() const { return scale_; }
  void setScale(float s) { scale_ = s; }

  // Objects so marked are taken out of their screen when it is discarded and live on.
  bool survivesScreenChange() const { return survives_; }
  void setSurvivesScreenChange(bool s) { survives_ = s; }

  SceneObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
  SceneObject& addChild(std::shared_ptr<SceneObject> child);
  SceneObject& addChild(std::string name) { return addChild(make(std::move(name))); }
  // Detaches a child and hands it to the caller.
  std::shared_ptr<SceneObject> removeChild(SceneObject& child);

  Component& addComponent(std::unique_ptr<Component> component);
  template <class T, class... Args>
  T& add(Args&&... args) {
    return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The first component of type T (or derived from it), or nullptr.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  Ref<T> componentRef() {
    return Ref<T>(weak_from_this(), getComponent<T>());
  }
  ObjectRef ref() { return ObjectRef(weak_from_this(), this); }

  // "Root/Child/Grandchild", for messages.
  std::string path() const;

  // What the engine lends this object's components; nullptr until its screen is shown.
  ComponentHost* host() const { return host_; }

 private:
  friend class Engine;
  void attach(ComponentHost* host);

  std::string name_;
  bool active_ = true;
  bool survives_ = false;
  Vec3 position_;
  Vec2 size_;
  float scale_ = 1;
  SceneObject* parent_ = nullptr;
  ComponentHost* host_ = nullptr;
  std::vector<std::shared_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// What a visitor of walkTree says after seeing an object.
enum class Walk {
  Into,  // go on, into its children
  Over,  // go on, but not into anything below it
  Stop,  // end the walk here
};

// Visits `root` and everything below it, each object before its children and children in
// order, as far as `visit` (SceneObject& -> Walk) lets it. False when the visitor stopped it.
template <class Object, class F>
bool walkTree(Object& root, F&& visit) {
  switch (visit(root)) {
    case Walk::Stop:
      return false;
    case Walk::Over:
      return true;
    case Walk::Into:
      break;
  }
  for (const auto& child : root.children()) {
    if (!walkTree(static_cast<Object&>(*child), visit)) return false;
  }
  return true;
}

// The first object named `name` in the tree below `root` (itself included), shown or not.
SceneObject* findInTree(SceneObject& root, std::string_view name);

// Handlers meet empty references often (an object the layout left out, a screen gone);
// these do nothing then.
inline void setActive(const ObjectRef& object, bool active) {
  if (auto* o = object.get()) o->setActive(active);
}
inline void setPosition(const ObjectRef& object, const Vec3& position) {
  if (auto* o = object.get()) o->setPosition(position);
}

}  // namespace tr
