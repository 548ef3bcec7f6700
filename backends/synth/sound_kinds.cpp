#include "backends/synth/sound_kinds.h"

#include <array>

namespace tr::synth {

namespace {

// Clicks answer every tap and sit well under everything else; feedback (a lock giving, an
// item taken, a thing in the room) stands clear of the music; fanfares are the loudest and
// duck the music under them. A click is far shorter than one 400 ms block of the measure, so
// its figure counts the silence after it and reads lower than it sounds.
constexpr std::array<KindInfo, 4> kKinds{{
    {Kind::Click, "click", -28, false},
    {Kind::Feedback, "feedback", -19, false},
    {Kind::Fanfare, "fanfare", -16, true},
    {Kind::Music, "music", -22, false},
}};

}  // namespace

std::span<const KindInfo> soundKinds() {
  return kKinds;
}

const KindInfo& kindInfo(Kind kind) {
  for (const KindInfo& k : kKinds) {
    if (k.kind == kind) return k;
  }
  return kKinds[1];
}

std::optional<Kind> kindNamed(std::string_view name) {
  for (const KindInfo& k : kKinds) {
    if (name == k.name) return k.kind;
  }
  return std::nullopt;
}

}  // namespace tr::synth
