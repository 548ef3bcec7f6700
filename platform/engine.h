#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app_config.h"
#include "platform/component_host.h"
#include "platform/devices.h"
#include "platform/log.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/scheduler.h"
#include "platform/screen.h"
#include "platform/settings_store.h"

namespace tr {

class Button;
class Music;

// Builds a screen by name; on failure returns nullptr and puts the reason into `error`.
using ScreenSource =
    std::function<std::unique_ptr<Screen>(const std::string& name, std::string& error)>;

// What a tap at a canvas point would hit.
struct HitResult {
  SceneObject* object = nullptr;  // the topmost shown object that catches taps there
  Button* button = nullptr;       // the button on it or on its nearest ancestor with one
};

// Owns the live screens and runs frames. One frame, in order:
//   1. taps queued since the last frame, each through hit testing and its button's bindings;
//   2. delayed calls that are due;
//   3. start() of components shown for the first time, then update() of every shown
//      component, in scene order;
//   4. a screen asked for with loadScreen() replaces the current one and its starts run;
//   5. the settings store commits what changed;
//   6. the music follows what is shown;
//   7. the picture's key (pictureKey()) is taken, for the frontends to tell whether to draw.
// Drawing is the backend's, after runFrame(). Main thread only.
//
// A frame in which nothing happens changes nothing, so a frontend with a real clock need not
// run one until nextChange(): it sleeps on its input instead, and draws only a frame whose
// picture key differs from the last one it drew. The scenario runner runs every frame.
class Engine final : private ComponentHost {
 public:
  Engine(const Registry& registry, EngineServices services, ScreenSource source);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Replaces the current screen now (outside a frame): discards it, keeping the objects
  // marked to survive, builds the named one and runs its awakes and starts. False, with the
  // reason logged, when the screen cannot be built; the current screen then stays.
  bool showScreen(const std::string& name);
  void showScreen(std::unique_ptr<Screen> screen);
  // Asks for a screen change at the end of the current frame.
  void requestScreen(std::string_view name) override;

  // Lays the screens out in that arrangement (see Screen::arrange): the current one now, and
  // every one shown after it. A frontend asks for the one that suits its window
  // (arrangementFor) before each frame, so the screen follows a resize or a turned phone.
  void setArrangement(Arrangement arrangement);
  Arrangement arrangement() const { return arrangement_; }

  // Advances the clock by `frameTime` seconds and runs one frame.
  void runFrame(float frameTime);
  void queueTap(Vec2 canvasPoint);

  // The game time at which the next frame must run even if no input comes: now() while
  // anything is under way (a tap waiting, a fade, a frame or two after a change, for what
  // follows from it to settle), else when the next delayed call falls due; infinity when
  // nothing will happen without input. A frontend that sleeps until then lets that much time
  // pass first (see passIdleTime), so calls still run on time.
  double nextChange() const;
  // Lets `seconds` of game time go by with no frame, as a frontend that slept until
  // nextChange() does on waking before the frame it woke for: nothing moved meanwhile, and
  // that frame is then as long as any other, so what starts in it (a fade shown by a delayed
  // call) starts from its beginning. Calls that fell due meanwhile run in that frame.
  void passIdleTime(double seconds) {
    if (seconds > 0) now_ += seconds;
  }
  // Something outside the frame changed the game (a key working a control, a window
  // setting); the next frames run.
  void stir() { settleFrames_ = kSettleFrames; }
  // The digest of what the last frame shows (see picture_key.h).
  uint64_t pictureKey() const { return pictureKey_; }
  // A tool that never draws (the solvability check plays millions of frames) can leave the
  // digest untaken; a frame then stirs the next ones only by what happened in it.
  void takePictureKeys(bool take) { takePictureKeys_ = take; }
  // Delivers a tap now, as the input step of a frame would. Returns the button that took it.
  Button* tap(Vec2 canvasPoint);
  HitResult hitTest(Vec2 canvasPoint) const;

  // Seconds of game time at the current frame, and the length of that frame.
  double now() const { return now_; }
  float frameTime() const { return frameTime_; }
  uint64_t frameCount() const { return frames_; }

  // The first shown object of that name on the live screens, or nullptr.
  SceneObject* find(std::string_view name) const;
  // Any object of that name, shown or not: the current screen first, then the survivors.
  SceneObject* findAny(std::string_view name) const;

  void invoke(Component& component, std::string_view handler, float seconds);
  // Runs a handler now, as a button binding would.
  void call(Component& component, const HandlerInfo& handler);

  const Screen* currentScreen() const { return current_.get(); }
  // Objects that outlived the screens they came with (drawn over the current screen).
  const std::vector<std::shared_ptr<SceneObject>>& survivors() const override { return survivors_; }
  // Roots in drawing order: the current screen's, then the survivors.
  template <class F>
  void forEachRoot(F&& f) const {
    if (current_) {
      for (const auto& r : current_->roots) f(*r);
    }
    for (const auto& r : survivors_) f(*r);
  }

  const Registry& registry() const override { return registry_; }
  const EngineServices& services() const override { return services_; }
  Scheduler& scheduler() { return scheduler_; }
  const Scheduler& scheduler() const { return scheduler_; }

  // Says something once per distinct text, however often it happens.
  void reportOnce(const std::string& text);

 private:
  friend class SceneObject;
  // What components get (see ComponentHost).
  void invokeLater(Component& component, std::string_view handler, float seconds) override {
    invoke(component, handler, seconds);
  }
  void callHandler(Component& component, const HandlerInfo& handler) override {
    call(component, handler);
  }
  SceneObject* findShown(std::string_view name) const override { return find(name); }
  void treeChanged() override { componentsDirty_ = true; }

  void install(std::unique_ptr<Screen> screen);
  void collectFrameComponents();
  void runStarts();
  void syncMusic();
  bool anyMoving() const;

  // Frames run after the last change: a change seen by one component's update may show in
  // another's earlier in scene order only in the next frame.
  static constexpr int kSettleFrames = 2;

  const Registry& registry_;
  EngineServices services_;
  ScreenSource source_;
  std::unique_ptr<Screen> current_;
  std::vector<std::shared_ptr<SceneObject>> survivors_;
  // Components with a start or an update, in scene order; rebuilt when the tree changes.
  std::vector<Ref<Component>> frameComponents_;
  std::vector<Ref<Music>> music_;
  bool componentsDirty_ = true;
  std::vector<ClipRef> playingMusic_;  // held: see syncMusic
  Scheduler scheduler_;
  std::vector<Vec2> queuedTaps_;
  std::string requestedScreen_;
  bool screenRequested_ = false;
  double now_ = 0;
  float frameTime_ = 0;
  uint64_t frames_ = 0;
  uint64_t pictureKey_ = 0;
  bool takePictureKeys_ = true;
  int settleFrames_ = kSettleFrames;
  Arrangement arrangement_ = Arrangement::Portrait;
  std::set<std::string> reported_;
};

}  // namespace tr
