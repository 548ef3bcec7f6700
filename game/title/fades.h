#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace tr {

class ImageElement;

// Turns its object's picture transparent over `fadetime` seconds, counted from when the
// object is first shown. Alpha is time / fadetime and is never clamped: it keeps falling
// below 0 while the object stays shown (drawn fully transparent). Red, green and blue stay
// as the layout set them. The controllers hide the overlay on their own clock.
class fadein : public Component {
 public:
  // Set by the layout. 0 until then, so a layout that leaves it out is refused by
  // checkLayout() instead of fading at some length nobody chose.
  float fadetime = 0;

  static void describe(TypeBuilder<fadein>& type);

  void start() override;
  void update(float frameTime) override;
  void checkLayout(std::vector<std::string>& problems) const override;
  // Past fully transparent nothing more is seen to change.
  bool moving() const override { return time_ > 0; }

 private:
  Ref<ImageElement> image_;
  float time_ = 0;
};

// The opposite: alpha rises from 0 over `fadetime` seconds and keeps rising above 1 (drawn
// fully opaque) for as long as the object stays shown.
class fadeout : public Component {
 public:
  float fadetime = 0;  // as for fadein

  static void describe(TypeBuilder<fadeout>& type);

  void start() override;
  void update(float frameTime) override;
  void checkLayout(std::vector<std::string>& problems) const override;
  // Past fully opaque nothing more is seen to change.
  bool moving() const override { return time_ < fadetime; }

 private:
  Ref<ImageElement> image_;
  float time_ = 0;
};

}  // namespace tr
