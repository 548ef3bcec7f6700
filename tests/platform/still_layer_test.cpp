#include "platform/still_layer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tr::testing {
namespace {

constexpr uint64_t kSurface = 7;

// A surface whose pixels are the list of objects drawn onto it, in order: a frame is right
// when the screen lists exactly the frame's objects, bottom to top.
class ListSurface final : public LayerSurface {
 public:
  std::vector<uint64_t> screen;
  std::vector<uint64_t> layer;
  bool layers = true;
  bool lost = false;  // the layer's pixels are gone without a word: the next begin says so
  int layersAsked = 0;
  size_t drawn = 0;  // objects drawn in the last frame, into the layer or onto the screen

  void frame(StillLayer& still, const LayerFrame& f, uint64_t surface = kSurface) {
    frame_ = &f;
    drawn = 0;
    still.draw(f, surface, *this);
  }

  bool beginLayer(bool& fresh) override {
    ++layersAsked;
    if (!layers) return false;
    if (lost) {
      lost = false;
      fresh = true;
    }
    if (fresh) layer.clear();
    target_ = &layer;
    return true;
  }
  void endLayer() override { target_ = &screen; }
  void showLayer() override { screen = layer; }
  void clearSurface() override { screen.clear(); }
  void drawObject(size_t index) override {
    target_->push_back(frame_->keys.at(index));
    ++drawn;
  }

 private:
  const LayerFrame* frame_ = nullptr;
  std::vector<uint64_t>* target_ = &screen;
};

LayerFrame still(std::vector<uint64_t> keys) {
  LayerFrame f{keys, std::vector<bool>(keys.size(), false)};
  return f;
}

// Frame by frame: what is drawn, and how much of it was drawn anew.
TEST(StillLayerTest, FramesDrawTheirObjectsAndOnlyWhatChangedAnew) {
  struct Step {
    const char* what;
    LayerFrame frame;
    uint64_t surface;
    size_t drawn;      // objects drawn this frame
    size_t fromLayer;  // objects shown from the layer
  };
  LayerFrame fading = still({1, 2, 5, 9});
  fading.moving[3] = true;
  const std::vector<Step> steps = {
      {"the first frame: nothing is known to stay", still({1, 2, 3}), kSurface, 3, 0},
      {"unchanged: composed into the layer", still({1, 2, 3}), kSurface, 3, 3},
      {"unchanged again: a copy of the layer", still({1, 2, 3}), kSurface, 0, 3},
      {"the top changes: the layer is composed without it", still({1, 2, 4}), kSurface, 3, 2},
      {"it changes again: only it is drawn", still({1, 2, 5}), kSurface, 1, 2},
      {"it stays: it joins the layer", still({1, 2, 5}), kSurface, 1, 3},
      {"something is added on top", still({1, 2, 5, 6}), kSurface, 1, 3},
      {"a fade comes on top in place of it", fading, kSurface, 1, 3},
      {"its key unchanged, but moving: kept out of the layer", fading, kSurface, 1, 3},
      {"the bottom changes: nothing stays", still({8, 2, 5}), kSurface, 3, 0},
      {"the layer held the old bottom: composed anew", still({8, 2, 5}), kSurface, 3, 3},
      {"a new size: nothing of the layer is shown", still({8, 2, 5}), kSurface + 1, 3, 0},
      {"the same again at that size", still({8, 2, 5}), kSurface + 1, 3, 3},
      {"an empty frame", still({}), kSurface + 1, 0, 0},
  };
  StillLayer layer;
  ListSurface surface;
  for (const Step& step : steps) {
    surface.frame(layer, step.frame, step.surface);
    EXPECT_EQ(surface.screen, step.frame.keys) << step.what;
    EXPECT_EQ(surface.drawn, step.drawn) << step.what;
    EXPECT_EQ(layer.shownFromLayer(), step.fromLayer) << step.what;
  }
}

// The layer is never built on when what it holds is not the bottom of the frame, however
// the frames in between went.
TEST(StillLayerTest, ALayerHeldFromEarlierFramesIsComposedAnewWhenItsObjectsChanged) {
  StillLayer layer;
  ListSurface surface;
  for (int i = 0; i < 3; ++i) surface.frame(layer, still({1, 2}));  // the layer holds 1, 2
  surface.frame(layer, still({3, 4, 5}));  // another screen: drawn directly
  surface.frame(layer, still({3, 4, 5}));  // still for a frame: into the layer, cleared
  EXPECT_EQ(surface.screen, (std::vector<uint64_t>{3, 4, 5}));
  EXPECT_EQ(surface.layer, (std::vector<uint64_t>{3, 4, 5}));
  surface.frame(layer, still({1, 2}));  // back: drawn directly
  surface.frame(layer, still({1, 2}));  // what the layer once held is long gone
  EXPECT_EQ(surface.screen, (std::vector<uint64_t>{1, 2}));
  layer.forget();  // the device lost the layer's pixels
  surface.layer = {99};
  surface.frame(layer, still({1, 2}));
  EXPECT_EQ(surface.screen, (std::vector<uint64_t>{1, 2}));
}

TEST(StillLayerTest, ASurfaceWithoutLayersDrawsEveryFrameWholeAndIsAskedOnce) {
  StillLayer layer;
  ListSurface surface;
  surface.layers = false;
  for (int i = 0; i < 5; ++i) {
    surface.frame(layer, still({1, 2, 3}));
    EXPECT_EQ(surface.screen, (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_EQ(surface.drawn, 3u);
  }
  EXPECT_EQ(surface.layersAsked, 1);
}

// Many frames of objects appearing, going, changing and moving at random: every frame shows
// exactly its objects.
TEST(StillLayerTest, RandomFramesAlwaysShowTheirObjects) {
  std::mt19937 random(5);
  StillLayer layer;
  ListSurface surface;
  LayerFrame f = still({1, 2, 3, 4, 5});
  uint64_t next = 100;
  uint64_t size = kSurface;
  size_t copied = 0;
  for (int i = 0; i < 5000; ++i) {
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    switch (pick(8)) {
      case 0:
        if (!f.keys.empty()) f.keys[pick(f.keys.size())] = next++;
        break;
      case 1: {
        const size_t at = pick(f.keys.size() + 1);
        f.keys.insert(f.keys.begin() + static_cast<std::ptrdiff_t>(at), next++);
        f.moving.insert(f.moving.begin() + static_cast<std::ptrdiff_t>(at), false);
        break;
      }
      case 2:
        if (!f.keys.empty()) {
          const size_t at = pick(f.keys.size());
          f.keys.erase(f.keys.begin() + static_cast<std::ptrdiff_t>(at));
          f.moving.erase(f.moving.begin() + static_cast<std::ptrdiff_t>(at));
        }
        break;
      case 3:
        if (!f.moving.empty()) f.moving[pick(f.moving.size())] = pick(2) == 0;
        break;
      case 4:
        if (pick(10) == 0) size = kSurface + pick(3);
        if (pick(20) == 0) layer.forget(), surface.layer = {0};
        if (pick(20) == 0) surface.lost = true, surface.layer = {0};
        break;
      default:
        break;  // unchanged
    }
    surface.frame(layer, f, size);
    ASSERT_EQ(surface.screen, f.keys) << "frame " << i;
    copied += layer.shownFromLayer();
  }
  EXPECT_GT(copied, 0u);  // the layer took part
}

}  // namespace
}  // namespace tr::testing
