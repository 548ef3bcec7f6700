#pragma once

#include <vector>

#include "platform/assets.h"
#include "platform/ref.h"

namespace tr {

class ImageElement;

// A picture cycle: a tap moves an image element to the neighbouring picture of an ordered
// array, wrapping at either end. Pictures are compared by identity, the same picture object,
// never by what they show; the first place of the shown picture counts, so a picture placed
// twice sends the cycle back to just after its first place. A picture that is not in the
// array, or an image with no picture at all, stays as it is.

// Moves `image` `step` places along `pictures` (1 forward, -1 back). Returns whether it moved.
bool advancePicture(ImageElement& image, const std::vector<SpriteRef>& pictures, int step = 1);

// The same for the image element on `object`; false when the object is gone or has none.
bool advancePicture(const ObjectRef& object, const std::vector<SpriteRef>& pictures, int step = 1);

// The first place of the picture `object` shows in `pictures`, or -1 when it is not there.
int pictureIndex(const ObjectRef& object, const std::vector<SpriteRef>& pictures);

// Whether `object` shows that very picture (element `index` of `pictures`). An image without a
// picture shows none, even against an array whose entries are still empty.
bool showsPicture(const ObjectRef& object, const std::vector<SpriteRef>& pictures, int index);

// Shows picture `index` of `pictures` on `object`; does nothing for an index outside the
// array or an object without an image element.
void showPicture(const ObjectRef& object, const std::vector<SpriteRef>& pictures, int index);

}  // namespace tr
