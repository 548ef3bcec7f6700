#pragma once

#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/settings_store.h"

namespace tr {

// A notice on the title and game screens, on the object "SaveNotice": while progress cannot be
// saved, `Strip` is shown and `Message` says why in a player's words; both go as soon as a
// save succeeds again. It catches no taps, so play goes on beneath it.
class SaveNotice : public Component {
 public:
  ObjectRef Strip;
  ObjectRef Message;

  static void describe(TypeBuilder<SaveNotice>& type);

  void update(float frameTime) override;

  // What the player is told for each cause; empty for None.
  static std::string_view textFor(SaveProblem problem);

 private:
  SaveProblem shown_ = SaveProblem::None;
  bool applied_ = false;
};

}  // namespace tr
