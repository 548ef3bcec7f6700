#pragma once

#include "platform/ref.h"
#include "platform/scene_object.h"

namespace tr {

// The controller of type T on the object a field refers to, or nullptr when the reference
// is empty, its object is gone or carries no such controller.
template <class T>
T* componentOf(const ObjectRef& object) {
  SceneObject* o = object.get();
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace tr
