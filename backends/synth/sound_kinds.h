#pragma once

#include <optional>
#include <span>
#include <string_view>

// What a clip is for, and how loud that kind of clip is meant to be. Loudness is integrated
// loudness (LUFS, see loudness.h) of the clip as rendered, before the players' volumes; each
// kind's clips stay within kLoudnessTolerance of its target, so that no click shouts over
// a fanfare and no answer to a tap hides under the music.
namespace tr::synth {

enum class Kind { Click, Feedback, Fanfare, Music };

struct KindInfo {
  Kind kind;
  const char* name;   // as recipes write it
  double targetLufs;  // where its clips sit
  bool ducksMusic;    // the music steps back while one plays
};

inline constexpr double kLoudnessTolerance = 2;

std::span<const KindInfo> soundKinds();
const KindInfo& kindInfo(Kind kind);
std::optional<Kind> kindNamed(std::string_view name);

}  // namespace tr::synth
