/*
 * Picks a screen's arrangement from its size and moves optional values between a Placement and an
 * object; unset fields are skipped both ways. A square area, such as 720 by 720, counts as
 * portrait.
 */
#include "platform/arrangement.h"

#include "platform/scene_object.h"

namespace tr {

Arrangement arrangementFor(float width, float height) {
  return width > height ? Arrangement::Landscape : Arrangement::Portrait;
}

const char* arrangementName(Arrangement arrangement) {
  return arrangement == Arrangement::Landscape ? "landscape" : "portrait";
}

void Placement::applyTo(SceneObject& object) const {
  if (position) object.setPosition(*position);
  if (size) object.setSize(*size);
  if (scale) object.setScale(*scale);
  if (active) object.setActive(*active);
}

// Taken before applyTo, the result can later be applied to undo it.
Placement Placement::takenFrom(const SceneObject& object) const {
  Placement now;
  if (position) now.position = object.position();
  if (size) now.size = object.size();
  if (scale) now.scale = object.scale();
  if (active) now.active = object.activeSelf();
  return now;
}

}  // namespace tr
