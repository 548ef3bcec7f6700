#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/registry.h"

namespace tr {

// The puzzle controller, on the object "ButtonPassManager": it reports every code lock's and
// picture puzzle's progress in buttonNo and opens nothing itself. Only the puzzle result is
// here so far.
class ButtonPassManager : public Component {
 public:
  // The puzzle result: progress of a sequence puzzle, or the code of a solved one; 0 for
  // nothing. The lock openers and the back control set it back to 0.
  int32_t buttonNo = 0;
  // The lamp puzzle's second counter.
  int32_t buttonNo2 = 0;

  // Registers every field and handler under its layout name.
  static void describe(TypeBuilder<ButtonPassManager>& type);
};

}  // namespace tr
