#pragma once

#include <string>
#include <vector>

#include "platform/component.h"

namespace tr {

// Marks an object of the world panel as the picture of the view it is named after, and puts
// it into that view's cell when the screen is built. Views are drawn in their own
// coordinates, so the catalogue alone decides where each one lies on the panel.
class ViewCell : public Component {
 public:
  void awake() override;
  void checkLayout(std::vector<std::string>& problems) const override;
  bool takesPartInFrames() const override { return false; }
};

}  // namespace tr
