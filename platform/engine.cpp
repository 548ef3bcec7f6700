/*
 * Advances a game frame by frame over one current screen and the objects that outlive their
 * screens. Tree changes merely set a dirty flag; the component and music lists are rebuilt from
 * the tree before starts run and before the music is compared. Taps, due calls, screen changes and
 * a changed picture digest restart a short countdown of settling frames, which nextChange()
 * consults to tell a frontend whether it may sleep. A requested screen waits until the updates are
 * over, so no component loses its screen in the middle of the update loop.
 */
#include "platform/engine.h"

#include <algorithm>

#include "platform/elements.h"
#include "platform/picture_key.h"
#include "platform/scene_walk.h"

namespace tr {

Engine::Engine(const Registry& registry, EngineServices services, ScreenSource source)
    : registry_(registry), services_(services), source_(std::move(source)) {}

// Members are destroyed in reverse order of declaration, so without this body the scheduler and
// the component lists would be gone before the survivors and the screen.
Engine::~Engine() {
  // Objects first: their components may still look at the engine while they go.
  current_.reset();
  survivors_.clear();
}

bool Engine::showScreen(const std::string& name) {
  std::string error;
  // The new screen is built before the current one is touched, so a failed build leaves the game
  // running as it was.
  std::unique_ptr<Screen> next = source_ ? source_(name, error) : nullptr;
  if (!next) {
    services_.log.message("cannot open screen \"" + name +
                          "\": " + (error.empty() ? "no such screen" : error));
    return false;
  }
  showScreen(std::move(next));
  return true;
}

void Engine::showScreen(std::unique_ptr<Screen> screen) {
  install(std::move(screen));
  runStarts();
  stir();
}

void Engine::requestScreen(std::string_view name) {
  requestedScreen_ = std::string(name);
  screenRequested_ = true;
}

void Engine::install(std::unique_ptr<Screen> screen) {
  if (current_) {
    // Gathered first and detached afterwards, because removing an object during the walk would
    // change the very lists being walked.
    std::vector<SceneObject*> keep;
    for (const auto& r : current_->roots) {
      walkTree(*r, [&](SceneObject& o) {
        if (!o.survivesScreenChange()) return Walk::Into;
        keep.push_back(&o);
        return Walk::Over;  // it takes everything below it along
      });
    }
    for (SceneObject* o : keep) {
      // Holds the object between leaving its old place and joining the survivors, so that it is
      // not destroyed with the old screen.
      std::shared_ptr<SceneObject> owned;
      if (SceneObject* p = o->parent()) {
        owned = p->removeChild(*o);
      } else {
        auto& roots = current_->roots;
        auto it =
            std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == o; });
        owned = std::move(*it);
        roots.erase(it);
      }
      survivors_.push_back(std::move(owned));
    }
  }
  // A change asked for by the screen going away went with it.
  screenRequested_ = false;
  requestedScreen_.clear();
  current_ = std::move(screen);
  current_->arrange(arrangement_);
  for (auto& r : current_->roots) r->attach(static_cast<ComponentHost*>(this));
  componentsDirty_ = true;
  // Awake everything of the new screen before anything starts, so that starts may rely on
  // the whole screen being in place.
  std::vector<Component*> fresh;
  // Only the new screen's roots are walked, hidden objects included, so survivors are not awoken a
  // second time.
  for (auto& r : current_->roots) {
    walkTree(*r, [&](SceneObject& o) {
      for (const auto& c : o.components()) fresh.push_back(c.get());
      return Walk::Into;
    });
  }
  for (Component* c : fresh) c->awake();
}

void Engine::setArrangement(Arrangement arrangement) {
  arrangement_ = arrangement;
  if (current_ && current_->arrange(arrangement)) stir();
}

void Engine::collectFrameComponents() {
  frameComponents_.clear();
  music_.clear();
  forEachRoot([&](SceneObject& root) {
    walkTree(root, [&](SceneObject& o) {
      for (const auto& c : o.components()) {
        if (c->takesPartInFrames()) frameComponents_.emplace_back(o.weak_from_this(), c.get());
        if (auto* m = dynamic_cast<Music*>(c.get())) music_.emplace_back(o.weak_from_this(), m);
      }
      return Walk::Into;
    });
  });
  componentsDirty_ = false;
}

void Engine::runStarts() {
  if (componentsDirty_) collectFrameComponents();
  // Index loop: a start may add components, which rebuilds the list behind us; the walk then
  // begins again from the first, since what was added may come anywhere in scene order.
  size_t i = 0;
  while (i < frameComponents_.size()) {
    Component* c = frameComponents_[i].get();
    ++i;
    // A hidden component is passed over unmarked, so its start comes with the first pass that
    // finds it shown.
    if (c == nullptr || c->started_ || !c->object().activeInHierarchy()) continue;
    // This mark makes the rescan harmless: if the first component's start adds another, i returns
    // to 0 and the first is skipped instead of started again.
    c->started_ = true;
    c->start();
    if (componentsDirty_) {
      collectFrameComponents();
      i = 0;
    }
  }
}

void Engine::runFrame(float frameTime) {
  now_ += frameTime;
  frameTime_ = frameTime;
  ++frames_;

  // Counted down before anything can stir, so a change in this frame leaves the full count of 2:
  // the next frame lowers it to 1, the one after to 0, and both run.
  if (settleFrames_ > 0) --settleFrames_;
  std::vector<Vec2> taps;
  // Taking the queue whole means a tap queued by a handler waits for the next frame.
  taps.swap(queuedTaps_);
  for (Vec2 p : taps) tap(p);

  // A tap that hit no button stirs here too; tap() itself stirs only when a button took it.
  if (scheduler_.runDue(now_) > 0 || !taps.empty()) stir();

  runStarts();
  // A component added during an update only sets the dirty flag, so this list stays fixed while it
  // is walked and the newcomer gets no update before the next frame.
  for (size_t i = 0; i < frameComponents_.size(); ++i) {
    Component* c = frameComponents_[i].get();
    if (c == nullptr || !c->started_ || !c->object().activeInHierarchy()) continue;
    c->update(frameTime);
  }

  if (screenRequested_) {
    const std::string name = std::move(requestedScreen_);
    // Cleared before the attempt, so a screen that cannot be built is reported once and not tried
    // again every frame.
    screenRequested_ = false;
    showScreen(name);
  }

  services_.store.commit();
  syncMusic();
  if (!takePictureKeys_) return;
  const uint64_t key = tr::pictureKey(*this);
  // A picture that keeps changing keeps renewing the countdown, even when no component reports
  // itself as moving.
  if (key != pictureKey_) stir();
  pictureKey_ = key;
}

bool Engine::anyMoving() const {
  for (const auto& ref : frameComponents_) {
    const Component* c = ref.get();
    if (c != nullptr && c->started_ && c->moving() && c->object().activeInHierarchy()) return true;
  }
  return false;
}

// The result is now_ while work is pending, otherwise the scheduler's next due time. With now_ at
// 10 and a call due at 12.5, an idle game returns 12.5 and a waiting tap makes it 10.
double Engine::nextChange() const {
  if (settleFrames_ > 0 || !queuedTaps_.empty() || screenRequested_ || componentsDirty_ ||
      anyMoving()) {
    return now_;
  }
  return scheduler_.nextDue();
}

void Engine::syncMusic() {
  if (componentsDirty_) collectFrameComponents();
  std::vector<ClipRef> shown;
  for (const auto& ref : music_) {
    Music* m = ref.get();
    if (m != nullptr && m->clip && m->object().activeInHierarchy()) shown.push_back(m->clip);
  }
  // The clips playing are held, so none of them can be freed and its address reused by a
  // clip of a later screen: the same address is the same clip.
  if (shown != playingMusic_) {
    playingMusic_ = std::move(shown);
    std::vector<const Clip*> tracks;
    tracks.reserve(playingMusic_.size());
    for (const ClipRef& clip : playingMusic_) tracks.push_back(clip.get());
    services_.audio.setMusic(tracks);
  }
}

void Engine::queueTap(Vec2 canvasPoint) {
  queuedTaps_.push_back(canvasPoint);
}

HitResult Engine::hitTest(Vec2 p) const {
  SceneObject* top = nullptr;
  walkShown(*this, [&](const Placed& placed) {
    if (!placed.rect.contains(p) || !placed.clip.contains(p)) return;
    const SceneObject& o = *placed.object;
    bool catches = false;
    // Kept apart from catches so that component order does not matter: a refusing button lets the
    // tap through even if an image on the same object would catch it.
    bool refused = false;
    for (const auto& c : o.components()) {
      if (auto* b = dynamic_cast<const Button*>(c.get())) {
        catches = true;
        if (!b->hitTest(p)) refused = true;
      } else if (auto* img = dynamic_cast<const ImageElement*>(c.get())) {
        catches = catches || img->catchesTaps;
      } else if (auto* text = dynamic_cast<const TextElement*>(c.get())) {
        catches = catches || text->catchesTaps;
      }
    }
    if (catches && !refused) top = placed.object;  // later in drawing order lies on top
  });
  HitResult hit;
  hit.object = top;
  // A picture or label without a button passes the tap up to its nearest ancestor with one. If
  // there is none, the object still blocks what lies beneath it.
  for (SceneObject* o = top; o != nullptr && hit.button == nullptr; o = o->parent()) {
    hit.button = o->getComponent<Button>();
  }
  return hit;
}

Button* Engine::tap(Vec2 canvasPoint) {
  HitResult hit = hitTest(canvasPoint);
  if (hit.button == nullptr) return nullptr;
  hit.button->press();
  stir();
  return hit.button;
}

SceneObject* Engine::find(std::string_view name) const {
  SceneObject* hit = nullptr;
  forEachRoot([&](SceneObject& r) {
    if (hit != nullptr) return;
    walkTree(r, [&](SceneObject& o) {
      // An inactive object hides its whole subtree, so nothing below it is searched.
      if (!o.activeSelf()) return Walk::Over;
      if (o.name() != name) return Walk::Into;
      hit = &o;
      return Walk::Stop;
    });
  });
  return hit;
}

SceneObject* Engine::findAny(std::string_view name) const {
  SceneObject* hit = nullptr;
  forEachRoot([&](SceneObject& r) {
    if (hit == nullptr) hit = findInTree(r, name);
  });
  return hit;
}

void Engine::invoke(Component& component, std::string_view handler, float seconds) {
  const TypeInfo* type = component.type();
  const HandlerInfo* h = type ? type->handler(handler) : nullptr;
  if (h == nullptr) {
    reportOnce((type ? type->name() : std::string("an unregistered component")) +
               ": no handler named \"" + std::string(handler) + "\" for a delayed call");
    return;
  }
  // Zero, negative and NaN delays all become 0, making the call due at the current game time.
  const double delay = seconds > 0 ? static_cast<double>(seconds) : 0.0;
  scheduler_.schedule(now_ + delay, Ref<Component>(component.object().weak_from_this(), &component),
                      *h);
}

void Engine::call(Component& component, const HandlerInfo& handler) {
  handler.run(component);
  stir();
}

void Engine::reportOnce(const std::string& text) {
  if (reported_.insert(text).second) services_.log.message(text);
}

}  // namespace tr
