/*
 * Finds which picture an image shows by searching the array for it, then moves, compares or
 * replaces it. No position is stored here: the shown sprite itself is the state, so a cycle picks
 * up from whatever was last put on the image.
 */
#include "game/shared/picture_cycle.h"

#include "platform/elements.h"
#include "platform/scene_object.h"

namespace tr {

namespace {

int indexOf(const SpriteRef& shown, const std::vector<SpriteRef>& pictures) {
  // Without this, an image with no picture could match an empty entry of the array.
  if (!shown) return -1;
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (pictures[i] == shown) return static_cast<int>(i);
  }
  return -1;
}

ImageElement* imageOf(const ObjectRef& object) {
  SceneObject* o = object.get();
  return o ? o->getComponent<ImageElement>() : nullptr;
}

}  // namespace

bool advancePicture(ImageElement& image, const std::vector<SpriteRef>& pictures, int step) {
  const int at = indexOf(image.sprite, pictures);
  // Also catches an empty array, so count below is at least 1.
  if (at < 0) return false;
  const int count = static_cast<int>(pictures.size());
  // C++ remainders keep the sign: with 5 pictures, place 0 and step -1, -1 % 5 is -1, and adding 5
  // gives 4, the last picture.
  const int next = ((at + step) % count + count) % count;
  image.sprite = pictures[static_cast<size_t>(next)];
  return true;
}

bool advancePicture(const ObjectRef& object, const std::vector<SpriteRef>& pictures, int step) {
  ImageElement* image = imageOf(object);
  return image != nullptr && advancePicture(*image, pictures, step);
}

int pictureIndex(const ObjectRef& object, const std::vector<SpriteRef>& pictures) {
  const ImageElement* image = imageOf(object);
  return image ? indexOf(image->sprite, pictures) : -1;
}

bool showsPicture(const ObjectRef& object, const std::vector<SpriteRef>& pictures, int index) {
  const ImageElement* image = imageOf(object);
  if (image == nullptr || !image->sprite || index < 0) return false;
  return static_cast<size_t>(index) < pictures.size() &&
         image->sprite == pictures[static_cast<size_t>(index)];
}

void showPicture(const ObjectRef& object, const std::vector<SpriteRef>& pictures, int index) {
  ImageElement* image = imageOf(object);
  if (image == nullptr || index < 0 || static_cast<size_t>(index) >= pictures.size()) return;
  image->sprite = pictures[static_cast<size_t>(index)];
}

}  // namespace tr
