/*
 * Decides how much of a frame can come from a cached layer, and draws it that way. A frame is
 * reduced to one key per object, plan() compares those keys with the last frame's and with the
 * digest of what the layer holds, and draw() carries the plan out and records the state the next
 * plan needs.
 */
#include "platform/still_layer.h"

#include <cstring>

#include "platform/component.h"
#include "platform/frontend/letterbox.h"
#include "platform/picture_key.h"
#include "platform/scene_walk.h"

namespace tr {

namespace {

bool movesOnItsOwn(const SceneObject& object) {
  for (const auto& c : object.components()) {
    if (c->started() && c->moving()) return true;
  }
  return false;
}

// The digest of the surface and the first `count` keys.
uint64_t prefixKey(const std::vector<uint64_t>& keys, size_t count, uint64_t surfaceKey) {
  // The count is mixed in as well, so runs of different lengths start from different digests.
  uint64_t key = combineKeys(surfaceKey, count);
  for (size_t i = 0; i < count; ++i) key = combineKeys(key, keys[i]);
  return key;
}

}  // namespace

LayerFrame layerFrame(const std::vector<Placed>& drawn, size_t first) {
  LayerFrame frame;
  for (size_t i = first; i < drawn.size(); ++i) {
    frame.keys.push_back(drawnKey(drawn[i]));
    frame.moving.push_back(movesOnItsOwn(*drawn[i].object));
  }
  return frame;
}

uint64_t layerSurfaceKey(const Letterbox& letterbox, int width, int height, int variant) {
  const PixelRect area = letterbox.canvasArea();
  uint64_t key = combineKeys(static_cast<uint64_t>(width), static_cast<uint64_t>(height));
  key = combineKeys(key, static_cast<uint64_t>(variant));
  for (float v : {area.x, area.y, area.w, area.h, letterbox.scale()}) {
    uint32_t bits = 0;
    // Takes the float's exact bits, so even a fractional shift of the mapping counts as another
    // surface.
    std::memcpy(&bits, &v, sizeof bits);
    key = combineKeys(key, bits);
  }
  return key;
}

StillLayer::Plan StillLayer::plan(const LayerFrame& frame, uint64_t surfaceKey) const {
  Plan p;
  // Without a previous frame on this same surface nothing is known to be still, so the empty plan
  // draws everything directly.
  if (unavailable_ || !drawnBefore_ || surfaceKey != lastSurface_) return p;
  const size_t n = frame.keys.size();
  // Stops at the first difference, since anything above a changed object must be drawn over it.
  // Last keys A, B, C against A, B, D give still = 2.
  while (p.still < n && p.still < last_.size() && frame.keys[p.still] == last_[p.still] &&
         !frame.moving[p.still]) {
    ++p.still;
  }
  if (!p.use()) return p;
  // What the layer holds can be built on when it is the bottom of what is still now.
  if (heldCount_ > 0 && heldCount_ <= p.still &&
      prefixKey(frame.keys, heldCount_, surfaceKey) == heldKey_) {
    p.from = heldCount_;
  } else {
    p.fresh = true;
  }
  return p;
}

void StillLayer::draw(const LayerFrame& frame, uint64_t surfaceKey, LayerSurface& surface) {
  const Plan p = plan(frame, surfaceKey);
  size_t direct = 0;
  bool fresh = p.fresh;
  if (p.use() && surface.beginLayer(fresh)) {
    // Tests the local flag, not the plan's: beginLayer() may have set it on finding the pixels
    // lost, and then the whole still run must be redrawn.
    for (size_t i = fresh ? 0 : p.from; i < p.still; ++i) surface.drawObject(i);
    surface.endLayer();
    surface.showLayer();
    heldCount_ = p.still;
    heldKey_ = prefixKey(frame.keys, p.still, surfaceKey);
    direct = p.still;
  } else {
    if (p.use()) {
      unavailable_ = true;  // a surface that cannot make one now will not later either
      heldCount_ = 0;
    }
    // No layer covers the surface here, so it has to be cleared before drawing from object 0.
    surface.clearSurface();
  }
  for (size_t i = direct; i < frame.keys.size(); ++i) surface.drawObject(i);
  shownFromLayer_ = direct;
  // Recorded whichever way the frame was drawn, so a directly drawn view can be composed into the
  // layer next time.
  last_ = frame.keys;
  lastSurface_ = surfaceKey;
  drawnBefore_ = true;
}

}  // namespace tr
