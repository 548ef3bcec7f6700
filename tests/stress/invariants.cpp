/*
 * Checks the running game's controllers against fixed rules and returns the first broken one as a
 * sentence, or nothing when all hold. On a new screen, resolve looks up the controllers and keeps
 * pointers to their fields, so later checks read live values without searching by name. Both entry
 * points run the flag and view checks; afterFrame then times the wait cover and compares saved
 * fields with the store. The kept pointers belong to the current screen, so screenChanged must be
 * called when it is replaced.
 */
#include "tests/stress/invariants.h"

#include <algorithm>
#include <utility>

#include "game/navigation/view_catalogue.h"
#include "platform/scene_object.h"

namespace tr::stress {
namespace {

// MoveManager stays first: view() reads the first entry of views_, which resolve fills in this
// order.
constexpr const char* kControllers[] = {"MoveManager", "ItemManager", "ButtonPassManager"};

struct Range {
  const char* field;  // "Controller.field"
  int32_t low;
  int32_t high;
};

// Integers whose values go beyond 0 and 1, with the values the game gives them. Every other
// public integer of the three controllers is a state flag.
constexpr Range kWiderRanges[] = {
    {"MoveManager.t1open", 0, 6},           // the test draw stores the number drawn
    {"ItemManager.item_Flame_Set", 0, 10},  // the selected slot of the item bar, 0 for none
    {"ButtonPassManager.buttonNo", 0, 6},   // the puzzle result
    {"ButtonPassManager.buttonNo2", 0, 4},  // the lamp puzzle's second counter
};

// The name includes the controller, so a wider range for one leaves a like-named field of another
// at 0 to 1. Array elements share the range of their field, looked up without an index.
std::pair<int32_t, int32_t> allowedRange(const std::string& name) {
  for (const Range& r : kWiderRanges) {
    if (name == r.field) return {r.low, r.high};
  }
  return {0, 1};
}

std::string outOfRange(const std::string& name, int32_t value, std::pair<int32_t, int32_t> range) {
  return name + " is " + std::to_string(value) + ", outside " + std::to_string(range.first) +
         " to " + std::to_string(range.second);
}

const FieldInfo* fieldOf(const Component& c, std::string_view name) {
  const TypeInfo* type = c.type();
  return type ? type->field(name) : nullptr;
}

}  // namespace

Component* controller(const Engine& engine, const std::string& type) {
  SceneObject* o = engine.findAny(type);
  if (o == nullptr) return nullptr;
  for (const auto& c : o->components()) {
    if (c->type() != nullptr && c->type()->name() == type) return c.get();
  }
  return nullptr;
}

// The flags that raise the wait cover, and where the player is, for the failure's message.
static std::string describeCover(const Engine& engine) {
  std::string text;
  const std::pair<const char*, const char*> shown[] = {
      {"MoveManager", "NoBack_In"},
      {"MoveManager", "NoBack2_In"},
      {"ItemManager", "NoBack_In"},
      {"MoveManager", "wallNo"},
  };
  for (const auto& [owner, name] : shown) {
    Component* c = controller(engine, owner);
    const FieldInfo* f = c ? fieldOf(*c, name) : nullptr;
    // A missing controller or field is left out, so the failure message can still be built from
    // the rest.
    if (f == nullptr) continue;
    std::string value;
    if (const auto* i = f->get<int32_t>(*c)) value = std::to_string(*i);
    if (const auto* v = f->get<std::string>(*c)) value = "\"" + *v + "\"";
    text += (text.empty() ? "" : ", ") + std::string(owner) + "." + name + " " + value;
  }
  return text;
}

// savedWatched_ points into saved_, so saved_ must not change after construction.
Invariants::Invariants(const Registry& registry, const PersistentStore& store)
    : store_(store), saved_(savedFields(registry)) {}

void Invariants::resolve(const Engine& engine) {
  // Screens are compared by address, and a new one may reuse the address of the old; screenChanged
  // clears resolvedFor_ to force a fresh search. With no screen, the search runs each time.
  if (resolvedFor_ == engine.currentScreen() && resolvedFor_ != nullptr) return;
  resolvedFor_ = engine.currentScreen();
  watched_.clear();
  savedWatched_.clear();
  views_.clear();
  cover_ = nullptr;
  for (const char* name : kControllers) {
    Component* c = controller(engine, name);
    if (c == nullptr) continue;
    for (const FieldInfo& f : c->type()->fields()) {
      const bool integer = f.kind == FieldKind::Int || f.kind == FieldKind::IntArray;
      if (f.access != Access::Public || !integer) continue;
      const std::string full = std::string(name) + "." + f.name;
      const auto [low, high] = allowedRange(full);
      watched_.push_back(Watched{full, c, &f, low, high});
    }
    if (const FieldInfo* wall = fieldOf(*c, "wallNo")) {
      if (const auto* view = wall->get<std::string>(*c)) views_.emplace_back(c, view);
    }
  }
  if (Component* move = controller(engine, "MoveManager")) {
    // Keeps the address of the reference, not of the object it names, so a reference changed
    // during play is followed.
    if (const FieldInfo* cover = fieldOf(*move, "No_Back")) cover_ = cover->get<ObjectRef>(*move);
  }
  for (const SavedField& s : saved_) {
    Component* c = controller(engine, s.owner);
    const FieldInfo* f = c ? fieldOf(*c, s.field) : nullptr;
    if (f != nullptr) savedWatched_.push_back(SavedWatch{&s, c, f->get<int32_t>(*c)});
  }
}

std::optional<std::string> Invariants::afterInput(const Engine& engine) {
  return flags(engine);
}

std::optional<std::string> Invariants::afterFrame(const Engine& engine) {
  // Must come first: it calls resolve, which sets cover_ and the saved fields used below.
  if (auto broken = flags(engine)) return broken;
  const bool up = cover_ != nullptr && *cover_ && cover_->get()->activeInHierarchy();
  coverShownFor_ = up ? coverShownFor_ + engine.frameTime() : 0;
  coverLongestFrame_ = up ? std::max<double>(coverLongestFrame_, engine.frameTime()) : 0;
  // The cover follows its flags at the frame update, so it may show one frame more.
  const double limit = std::max(kLongestTimedSequence, kMostSequenceSteps * coverLongestFrame_) +
                       coverLongestFrame_ + 1e-6;
  // With frames of 0.1 s, 26 steps take 2.6 s, so 3.6 s rules and the limit is 3.7 s. With frames
  // of 0.2 s the steps take 5.2 s and the limit is 5.4 s. The extra 1e-6 absorbs rounding in the
  // summed frame times.
  if (coverShownFor_ > limit) {
    return "the wait cover No_Back has been up for " + std::to_string(coverShownFor_) +
           " s, longer than the longest timed sequence (" + describeCover(engine) + ")";
  }
  return savedKeys();
}

std::optional<std::string> Invariants::flags(const Engine& engine) {
  resolve(engine);
  for (const Watched& w : watched_) {
    // A field yields a pointer only for the type it holds, so these two attempts tell single
    // integers from arrays. An empty array passes.
    if (const auto* value = w.field->get<int32_t>(*w.owner)) {
      if (*value < w.low || *value > w.high) return outOfRange(w.name, *value, {w.low, w.high});
    } else if (const auto* values = w.field->get<std::vector<int32_t>>(*w.owner)) {
      for (size_t i = 0; i < values->size(); ++i) {
        const int32_t v = (*values)[i];
        if (v < w.low || v > w.high) {
          return outOfRange(w.name + "[" + std::to_string(i) + "]", v, {w.low, w.high});
        }
      }
    }
  }
  for (const auto& [owner, view] : views_) {
    // Before its start-up the controller shows nothing yet.
    if (owner->started() && findView(*view) == nullptr) {
      return owner->type()->name() + ".wallNo is \"" + *view + "\", which is not a view";
    }
  }
  return std::nullopt;
}

std::optional<std::string> Invariants::savedKeys() const {
  // Checked first because the store answers from its cache even after a failed commit, so the
  // comparison below could pass with nothing written.
  if (store_.hasPendingChanges()) return "the store could not commit the frame";
  for (const SavedWatch& w : savedWatched_) {
    if (!w.owner->started()) continue;
    // A key never written counts as 0: a field at 0 matches it, a field at 1 is reported.
    const int32_t stored = store_.getInt(w.saved->key, 0);
    if (*w.value != stored) {
      return w.saved->owner + "." + w.saved->field + " is " + std::to_string(*w.value) +
             " but the store holds " + w.saved->key + " = " + std::to_string(stored);
    }
  }
  return std::nullopt;
}

}  // namespace tr::stress
