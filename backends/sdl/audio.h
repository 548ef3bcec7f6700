#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/devices.h"
#include "platform/log.h"

namespace tr {
class Screen;
}

namespace tr::sdl {

// Sound through SDL2_mixer. Each clip is rendered from its recipe (Clip::source names one
// in the recipes file) the first time it is needed, or ahead when asked (prepare), and kept.
// Rendering runs on a thread of its own, since a music track takes about a second: the
// frame goes on, and the sound starts in the first frame after it is ready (a one-shot that
// would come more than half a second late is left out). One-shots overlap, each on a
// channel of its own; music tracks loop on channels set aside for them, so one-shots never
// cut a track off. Tracks fade in and out, and a pause ramps the whole mix down before it
// holds it (and up again after), so nothing starts or stops with a click. The music ducks
// while a fanfare plays. Channels are summed in floating point and the sum goes through a
// limiter, so no number of clips at once ever clips. Without a sound device the game plays
// silently, which is said once.
// Everything but the rendering runs on the main thread.
class SdlAudio final : public AudioDevice {
 public:
  // When the sound device opens: at once, or at open() (a program that shows its first
  // frame before it spends time on sound). Until then everything asked for is remembered
  // and done once the device is open: music starts, one-shots play (if still in time).
  enum class Opening { Now, Later };
  // Opens the sound device, or leaves it for open(); the rendering thread reads the recipes
  // file.
  SdlAudio(std::filesystem::path recipesFile, Log& log, Opening opening = Opening::Now);
  // Opens the sound device, if not done yet.
  void open() override;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // How long a track takes to come in and to go, and the sound to stop for a pause and to
  // come back after it: long enough that no step is heard, short enough to feel at once.
  static constexpr int kFadeMs = 20;

  void playClip(const Clip& clip) override;
  void setMusic(const std::vector<const Clip*>& tracks) override;
  // Scales kMusicVolume and kOneShotVolume.
  void setVolumes(float music, float sound) override;

  // A screen's music tracks are left to the moment they are shown: a track takes a second
  // to render and megabytes to keep, and some (the ending's) are heard once at most.
  void prepare(const Screen& screen) override;
  void update() override;
  void pause() override;
  void resume() override;
  bool silent() const override;
  bool busy() const override;
  // Bytes of rendered sound held.
  size_t soundBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tr::sdl
