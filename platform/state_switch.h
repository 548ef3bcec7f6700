#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"

namespace tr {

// Shows one of its object's children by a saved integer: child i is shown while the value
// stored under `key` (0 when absent) equals values[i], and every other child is hidden. A
// thing drawn opened, set or emptied is a child shown for its flag's value; a picture that
// changes with a position is one child per position. Children past the end of `values` are
// always hidden. It looks at the store when its object is first shown and every frame after,
// so what it shows never lags a view that has just been shown.
class StateSwitch : public Component {
 public:
  std::string key;
  std::vector<int32_t> values;

  void start() override;
  void update(float frameTime) override;
  void checkLayout(std::vector<std::string>& problems) const override;

  // The child shown for `value`, or -1 when no value matches.
  int childFor(int32_t value) const;

 private:
  void apply();
};

}  // namespace tr
