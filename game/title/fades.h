#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace tr {

class ImageElement;

// Which way a fade runs, as the player sees the scene under its overlay.
enum class FadeDirection {
  In,   // the overlay clears: alpha falls from 1
  Out,  // the overlay thickens: alpha rises from 0
};

// Fades its object's picture over `fadetime` seconds, counted from when the object is first
// shown: alpha is the time left (In) or the time gone (Out) over fadetime, and is never
// clamped, so it keeps falling below 0 or rising above 1 while the object stays shown (drawn
// fully transparent or fully opaque). Red, green and blue stay as the layout set them. The
// controllers hide the overlay on their own clock.
template <FadeDirection D>
class Fade : public Component {
 public:
  // Set by the layout. 0 until then, so a layout that leaves it out is refused by
  // checkLayout() instead of fading at some length nobody chose.
  float fadetime = 0;

  static void describe(TypeBuilder<Fade>& type);

  void start() override;
  void update(float frameTime) override;
  void checkLayout(std::vector<std::string>& problems) const override;
  // Past fully transparent (In) or fully opaque (Out) nothing more is seen to change.
  bool moving() const override { return D == FadeDirection::In ? time_ > 0 : time_ < fadetime; }

 private:
  Ref<ImageElement> image_;
  float time_ = 0;
};

// The layouts' names for the two directions.
using fadein = Fade<FadeDirection::In>;
using fadeout = Fade<FadeDirection::Out>;

extern template class Fade<FadeDirection::In>;
extern template class Fade<FadeDirection::Out>;

}  // namespace tr
