#pragma once

#include <memory>

namespace tr {

class SceneObject;

// A reference to a scene object, or to a component on one, that reads as empty once the
// object has been discarded with its screen. Nothing can reach a discarded object through it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::weak_ptr<SceneObject> owner, T* target) : owner_(std::move(owner)), target_(target) {}

  // The target, or nullptr when the reference is empty or its object is gone.
  T* get() const { return owner_.expired() ? nullptr : target_; }
  explicit operator bool() const { return get() != nullptr; }
  bool expired() const { return get() == nullptr; }

  template <class U>
  bool refersTo(const U* other) const {
    return other != nullptr && get() == other;
  }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  std::weak_ptr<SceneObject> owner_;
  T* target_ = nullptr;
};

using ObjectRef = Ref<SceneObject>;

}  // namespace tr
