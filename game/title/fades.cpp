#include "game/title/fades.h"

#include <sstream>

#include "platform/elements.h"
#include "platform/scene_object.h"

namespace tr {

template <FadeDirection D>
void Fade<D>::describe(TypeBuilder<Fade>& type) {
  type.field("time", &Fade::time_, Access::Private).field("fadetime", &Fade::fadetime);
}

template <FadeDirection D>
void Fade<D>::start() {
  time_ = D == FadeDirection::In ? fadetime : 0;
  SceneObject& self = object();
  image_ = self.componentRef<ImageElement>();
}

template <FadeDirection D>
void Fade<D>::update(float frameTime) {
  time_ += D == FadeDirection::In ? -frameTime : frameTime;
  if (ImageElement* picture = image_.get()) picture->color.a = time_ / fadetime;
}

// A length of 0 would make the ratio undefined; a negative one would fade backwards.
// Written as "not above 0" so that a NaN is refused too.
template <FadeDirection D>
void Fade<D>::checkLayout(std::vector<std::string>& problems) const {
  if (!(fadetime > 0)) {
    std::ostringstream text;
    text << "fadetime must be greater than 0, not " << fadetime;
    problems.push_back(text.str());
  }
}

template class Fade<FadeDirection::In>;
template class Fade<FadeDirection::Out>;

}  // namespace tr
