#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace tr {

// The review prompt's handler, bound to the ending's control. The store page itself is
// opened by the ending's own handler; the prompt adds nothing on screen.
class ReviewManager : public Component {
 public:
  ObjectRef roomsLink;  // the layouts' "conect": the MoveManager, found when it starts

  static void describe(TypeBuilder<ReviewManager>& type);

  void start() override;

  void PushButtonReview_0();

 private:
  // Delayed call, 10 s after PushButtonReview_0 once the last door is open.
  void PushButtonReview_1();
};

}  // namespace tr
