#pragma once

#include <vector>

#include "platform/types.h"

namespace tr {

class Engine;

// Where the things a tap would reach lie in the views on screen: every shown button inside
// a viewport (the world panel's views, not the screen's own controls) that would take a tap
// at its centre, as canvas rectangles cut to the viewport. Reads the scene and changes
// nothing, so a frontend may draw them over the picture for a moment.
std::vector<Rect> tappableInViews(const Engine& engine);

}  // namespace tr
