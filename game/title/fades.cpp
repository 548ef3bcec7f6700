#include "game/title/fades.h"

#include <sstream>

#include "platform/elements.h"
#include "platform/scene_object.h"

namespace tr {

namespace {

// Both fades are the same ratio; only the direction of the counter differs.
void showRatio(const Ref<ImageElement>& image, float time, float fadetime) {
  if (ImageElement* picture = image.get()) picture->color.a = time / fadetime;
}

// A length of 0 would make the ratio undefined; a negative one would fade backwards.
// Written as "not above 0" so that a NaN is refused too.
void checkFadetime(float fadetime, std::vector<std::string>& problems) {
  if (!(fadetime > 0)) {
    std::ostringstream text;
    text << "fadetime must be greater than 0, not " << fadetime;
    problems.push_back(text.str());
  }
}

}  // namespace

void fadein::describe(TypeBuilder<fadein>& type) {
  type.field("time", &fadein::time_, Access::Private).field("fadetime", &fadein::fadetime);
}

void fadein::start() {
  time_ = fadetime;
  image_ = object().componentRef<ImageElement>();
}

void fadein::update(float frameTime) {
  time_ -= frameTime;
  showRatio(image_, time_, fadetime);
}

void fadein::checkLayout(std::vector<std::string>& problems) const {
  checkFadetime(fadetime, problems);
}

void fadeout::describe(TypeBuilder<fadeout>& type) {
  type.field("time", &fadeout::time_, Access::Private).field("fadetime", &fadeout::fadetime);
}

void fadeout::start() {
  time_ = 0;
  image_ = object().componentRef<ImageElement>();
}

void fadeout::update(float frameTime) {
  time_ += frameTime;
  showRatio(image_, time_, fadetime);
}

void fadeout::checkLayout(std::vector<std::string>& problems) const {
  checkFadetime(fadetime, problems);
}

}  // namespace tr
