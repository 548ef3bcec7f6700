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
class SdlAudio final : public Audio {
 public:
  // When the sound device opens: at once, or at open() (a program that shows its first
  // frame before it spends time on sound). Until then everything asked for is remembered
  // and done once the device is open: music starts, one-shots play (if still in time).
  enum class Opening { Now, Later };
  // Opens the sound device, or leaves it for open(); the rendering thread reads the recipes
  // file.
  SdlAudio(std::filesystem::path recipesFile, Log& log, Opening opening = Opening::Now);
  // Opens the sound device, if not done yet.
  void open();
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

  // Renders, ahead of need, the one-shots a screen just shown may play. Its music tracks are
  // left to the moment they are shown: a track takes a second to render and megabytes to
  // keep, and some (the ending's) are heard once at most.
  void prepare(const Screen& screen);
  // Once a frame: starts what has been rendered since, and says what could not be.
  void update();
  // Whether update() has something to do soon: a sound or a track waiting to be rendered,
  // ducked music to bring back, a track fading out. A window that sleeps between frames
  // keeps calling update() while this holds.
  bool busy() const;

  // Holds every sound where it is (the app went to the background), and lets them go on.
  void pause();
  void resume();

  // True when there is no sound device and nothing is heard.
  bool silent() const;
  // Bytes of rendered sound held.
  size_t soundBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tr::sdl
