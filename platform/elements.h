#pragma once

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/types.h"

namespace tr {

// A picture filling its object's rectangle. Without a sprite it is a plain rectangle of its
// colour.
class ImageElement : public Component {
 public:
  SpriteRef sprite;
  Color color;
  bool catchesTaps = true;

  bool takesPartInFrames() const override { return false; }
};

// A line or a few lines of text, centred in its object's rectangle.
class TextElement : public Component {
 public:
  std::string text;
  float fontSize = 32;
  Color color{0, 0, 0, 1};
  bool catchesTaps = false;

  bool takesPartInFrames() const override { return false; }
};

// Runs its bindings, in order, when tapped.
class Button : public Component {
 public:
  std::vector<Binding> onTap;

  // Asked before a tap at `canvasPoint` (already inside the object's rectangle) is given to
  // this button; a button that says no lets the tap through to what lies beneath it.
  virtual bool hitTest(Vec2 canvasPoint) const {
    (void)canvasPoint;
    return true;
  }
  // Runs every binding whose target still exists, in the layout's order.
  void press();

  bool takesPartInFrames() const override { return false; }
};

// Clips everything below its object to the object's rectangle, for drawing and for taps.
class Viewport : public Component {
 public:
  bool takesPartInFrames() const override { return false; }
};

// A controller's sound output: plays a clip once, over whatever already plays.
class SoundPlayer : public Component {
 public:
  void play(const ClipRef& clip);
  bool takesPartInFrames() const override { return false; }
};

// A background track that loops while its object is shown.
class Music : public Component {
 public:
  ClipRef clip;
  bool takesPartInFrames() const override { return false; }
};

}  // namespace tr
