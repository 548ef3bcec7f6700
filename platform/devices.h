#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"

namespace tr {

class Screen;

// Sound output. Main thread only.
class Audio {
 public:
  // The share of full volume each kind of sound is mixed at, on every device. Recipes bring
  // music to a peak of 0.7 and one-shots to at most 0.85 of full scale; at these volumes a
  // track and the loudest one-shot together peak under full scale, so they never clip.
  static constexpr double kMusicVolume = 0.5;
  static constexpr double kOneShotVolume = 0.7;

  virtual ~Audio() = default;
  // Plays once, on top of whatever already plays.
  virtual void playClip(const Clip& clip) = 0;
  // The music tracks whose objects are shown now, in scene order; called only when the set
  // changes. A track that stays in the set keeps playing where it is.
  virtual void setMusic(const std::vector<const Clip*>& tracks) = 0;
  // The player's volumes, each a share from 0 (silent) to 1 (as mixed), for the music and
  // for every other sound; what already plays follows at once. A device without a way to
  // turn its sound down keeps playing as mixed.
  virtual void setVolumes(float music, float sound) {
    (void)music;
    (void)sound;
  }
};

// The sound device as a frontend drives it: what the engine asks of Audio, and the frame
// loop's side of it. Main thread only.
class AudioDevice : public Audio {
 public:
  // Renders, ahead of need, the one-shots a screen just shown may play; its music tracks
  // are left to the moment they are shown.
  virtual void prepare(const Screen& screen) = 0;
  // Once a frame: starts what has been rendered since, and says what could not be.
  virtual void update() = 0;
  // Holds every sound where it is (the app in the background, the page hidden), and lets
  // them go on.
  virtual void pause() = 0;
  virtual void resume() = 0;
  // Opens a device that waits to be opened (a program that shows its first frame before
  // it spends time on sound); one open from the start does nothing.
  virtual void open() {}
  // True when there is no sound device and nothing is heard.
  virtual bool silent() const = 0;
  // Whether update() has something to do soon (a sound waiting to be rendered, music to
  // bring back up or fade out): a frontend that sleeps between frames keeps calling update()
  // while this holds.
  virtual bool busy() const { return false; }
};

// The device's web browser.
class Browser {
 public:
  virtual ~Browser() = default;
  // Opens an http: or https: address; anything else is refused and reported, and opens
  // nothing. Returns whether the address was handed on.
  virtual bool open(std::string_view url) = 0;
};

// True for the addresses a browser may be asked for: http: and https: with a host.
bool isWebAddress(std::string_view url);

// What an advert's event hands its handler besides the sender. The game registers for no
// advert event, so none ever reaches it.
struct AdvertEventArgs {};

// The advertising service, reduced to the calls the game makes.
class Adverts {
 public:
  using Handle = int32_t;
  static constexpr Handle kNoAdvert = 0;
  virtual ~Adverts() = default;
  virtual Handle createBanner(std::string_view unitId, std::string_view size,
                              std::string_view position) = 0;
  virtual Handle buildRequest(std::string_view testDevice) = 0;
  virtual void loadBanner(Handle banner, Handle request) = 0;
  virtual void showBanner(Handle banner) = 0;
  virtual void destroyBanner(Handle banner) = 0;
  virtual Handle createInterstitial(std::string_view unitId) = 0;
  virtual void loadInterstitial(Handle interstitial, Handle request) = 0;
  virtual void showInterstitial(Handle interstitial) = 0;
  virtual void destroyInterstitial(Handle interstitial) = 0;
  // Whether that full-screen advert is on screen now: shown and not yet closed. A question,
  // not an event: the service never calls into the game.
  virtual bool interstitialShowing(Handle interstitial) const {
    (void)interstitial;
    return false;
  }
};

class Random {
 public:
  virtual ~Random() = default;
  // An integer in [low, high); `low` when the range is empty.
  virtual int32_t range(int32_t low, int32_t high) = 0;
};

// A reproducible generator: the same seed gives the same draws on every machine.
class SeededRandom final : public Random {
 public:
  explicit SeededRandom(uint64_t seed) : engine_(seed) {}
  int32_t range(int32_t low, int32_t high) override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace tr
