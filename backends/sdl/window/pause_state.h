#pragma once

namespace tr::sdl {

// Why the game stands still: its window minimised or hidden, the app in the background, a
// full-screen advert over it. Any one reason is enough, and it goes on only once every reason
// is gone.
class PauseState {
 public:
  enum Reason : unsigned { kMinimised = 1, kBackground = 2, kAdvert = 4 };
  enum class Change { None, Paused, Resumed };

  // Sets or clears one reason, and says whether the game has just stopped or gone on.
  Change set(Reason reason, bool on) {
    const unsigned before = reasons_;
    reasons_ = on ? (reasons_ | reason) : (reasons_ & ~static_cast<unsigned>(reason));
    if (!before && reasons_) return Change::Paused;
    if (before && !reasons_) return Change::Resumed;
    return Change::None;
  }
  bool paused() const { return reasons_ != 0; }
  bool has(Reason reason) const { return (reasons_ & reason) != 0; }
  bool pausedApartFrom(Reason reason) const {
    return (reasons_ & ~static_cast<unsigned>(reason)) != 0;
  }

 private:
  unsigned reasons_ = 0;
};

}  // namespace tr::sdl
