#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tr {

class Letterbox;
struct Placed;

// What a painter offers the still layer: a picture of its whole surface that it keeps from
// frame to frame (a render target, an offscreen canvas), and its own way of drawing.
class LayerSurface {
 public:
  virtual ~LayerSurface() = default;
  // Sends what is drawn next into the layer, cleared to black first when `fresh` (otherwise
  // it holds what was last drawn into it). A surface that lost the layer's pixels meanwhile
  // makes it anew and sets `fresh`. False when there can be no layer: what is drawn next
  // goes to the surface.
  virtual bool beginLayer(bool& fresh) = 0;
  // Sends what is drawn next to the surface again.
  virtual void endLayer() = 0;
  // Covers the whole surface with the layer: it stands for clearing it.
  virtual void showLayer() = 0;
  // Clears the whole surface to black, where no layer is shown.
  virtual void clearSurface() = 0;
  // Draws the frame's object at `index` (in the list whose keys the layer was given).
  virtual void drawObject(size_t index) = 0;
};

// A frame's objects in drawing order, as the still layer tells them apart: what each draws
// (drawnKey) and whether it moves on its own (a fade under way).
struct LayerFrame {
  std::vector<uint64_t> keys;
  std::vector<bool> moving;
};
LayerFrame layerFrame(const std::vector<Placed>& drawn, size_t first = 0);
// Tells apart surfaces of different sizes, canvases laid differently into them and other
// ways of drawing (`variant`, as a painter counts them): what the layer holds was drawn for
// one of them only.
uint64_t layerSurfaceKey(const Letterbox& letterbox, int width, int height, int variant = 0);

// Keeps the still part of the picture composed once, so a frame costs one copy of it and
// whatever moves. The still part is the longest run of objects from the bottom that each
// draw as they did in the last frame drawn and that do not move on their own; the first
// object that changed and everything over it is drawn afresh each frame, over the layer.
// So a view that has just changed is drawn directly (nothing of it is known to stay), and
// the next frame drawn composes it into the layer; a fade over a still view costs the copy
// and the fade. The layer is kept while what it holds is unchanged: a frame whose still part
// has grown draws only the objects it gained onto it; one whose still part changed composes
// it again. The engine's objects decide what is still; the painter only draws.
class StillLayer {
 public:
  // What a frame does with the layer.
  struct Plan {
    size_t still = 0;    // objects [0, still) are drawn from the layer, the rest over it
    size_t from = 0;     // objects [from, still) are to be drawn into the layer first
    bool fresh = false;  // the layer is cleared first (it held something else)
    bool use() const { return still > 0; }
  };

  // `surfaceKey` tells apart the surface's sizes and mappings: a layer drawn for another
  // size is never shown.
  Plan plan(const LayerFrame& frame, uint64_t surfaceKey) const;
  // Draws the frame onto `surface` through the layer, as plan() says.
  void draw(const LayerFrame& frame, uint64_t surfaceKey, LayerSurface& surface);
  // The layer's pixels are lost (the device let go of them): the next frame composes anew.
  void forget() { heldCount_ = 0; }
  // How many of the last frame's objects were drawn from the layer.
  size_t shownFromLayer() const { return shownFromLayer_; }

 private:
  std::vector<uint64_t> last_;  // each object's key in the last frame drawn
  uint64_t lastSurface_ = 0;
  bool drawnBefore_ = false;
  size_t heldCount_ = 0;
  uint64_t heldKey_ = 0;      // the digest of the objects the layer holds, and the surface
  bool unavailable_ = false;  // the surface could not make a layer: never asked again
  size_t shownFromLayer_ = 0;
};

}  // namespace tr
