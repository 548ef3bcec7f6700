#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/settings_store.h"
#include "tests/stress/saved_fields.h"

namespace tr::stress {

// What must hold of the game screen's controllers at every step of any play, read through the
// registry so that every integer field a controller registers is checked as soon as it exists:
// - every public integer (and every element of an integer array) of MoveManager, ItemManager
//   and ButtonPassManager is 0 or 1, or within the wider range kWiderRanges gives it;
// - MoveManager's wallNo is a view of the catalogue;
// - the wait cover No_Back is never up longer than the longest timed sequence;
// - after a frame (whose end commits the store) every saved key equals its field.
class Invariants {
 public:
  Invariants(const Registry& registry, const PersistentStore& store);

  // After a tap or a call, between frames. Returns the first broken rule, in words.
  std::optional<std::string> afterInput(const Engine& engine);
  // After each frame: the above, the wait cover's time and the saved keys.
  std::optional<std::string> afterFrame(const Engine& engine);
  // MoveManager's wallNo as the last check saw it, or empty off the game screen.
  std::string view() const { return views_.empty() ? std::string() : *views_.front().second; }
  // When a screen is replaced the cover's time starts again and the fields are found anew.
  void screenChanged() {
    coverShownFor_ = 0;
    coverLongestFrame_ = 0;
    resolvedFor_ = nullptr;
  }

  // The longest any timed sequence keeps the wait cover up, in seconds of game time: the
  // third cauldron (its pictures until 1.60 s, then the two items handed back a second apart).
  // The others are shorter: the first two cauldrons 2.60 s, the clock lock 2 s, the pause
  // before the last key about 1 s, the fades 0.52 s. A sequence started while another runs
  // does not lengthen the cover: the first chain's end takes it down.
  static constexpr double kLongestTimedSequence = 3.6;
  // A delayed call runs at the first frame at or after its time, and a step asked for while
  // the due calls run waits for the next frame, so at a low frame rate a chain lasts at least a
  // frame per step: the fades have the most steps after their start.
  static constexpr int kMostSequenceSteps = 26;

 private:
  // An integer field of a controller on the current screen.
  struct Watched {
    std::string name;  // "Controller.field"
    Component* owner;
    const FieldInfo* field;
    int32_t low, high;
  };
  struct SavedWatch {
    const SavedField* saved;
    Component* owner;
    const int32_t* value;
  };
  void resolve(const Engine& engine);
  std::optional<std::string> flags(const Engine& engine);
  std::optional<std::string> savedKeys() const;

  const PersistentStore& store_;
  std::vector<SavedField> saved_;
  double coverShownFor_ = 0;
  double coverLongestFrame_ = 0;  // the longest frame since the cover went up
  // Found once per screen.
  const Screen* resolvedFor_ = nullptr;
  std::vector<Watched> watched_;
  std::vector<SavedWatch> savedWatched_;
  std::vector<std::pair<Component*, const std::string*>> views_;  // each wallNo
  const ObjectRef* cover_ = nullptr;
};

// The component registered as `type` on the object of that name, or nullptr.
Component* controller(const Engine& engine, const std::string& type);

}  // namespace tr::stress
