#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "platform/log.h"

namespace tr {

// Devices that only remember what they were asked, for tests and headless runs.

class RecordingAudio final : public AudioDevice {
 public:
  void playClip(const Clip& clip) override { played.push_back(clip.id); }
  void prepare(const Screen& screen) override;
  void update() override { ++updates; }
  void pause() override { paused = true; }
  void resume() override { paused = false; }
  bool silent() const override { return false; }
  void setMusic(const std::vector<const Clip*>& tracks) override;
  void setVolumes(float music, float sound) override {
    musicVolume = music;
    soundVolume = sound;
  }

  std::vector<std::string> played;  // clip ids, in order, never cleared by the device
  std::vector<std::string> music;   // ids of the tracks playing now
  float musicVolume = 1;            // the last volumes asked for
  float soundVolume = 1;
  std::vector<std::string> prepared;  // names of the screens prepared for, in order
  uint64_t updates = 0;
  bool paused = false;
};

class RecordingBrowser final : public Browser {
 public:
  explicit RecordingBrowser(Log& log) : log_(log) {}
  bool open(std::string_view url) override;

  std::vector<std::string> opened;   // addresses handed on
  std::vector<std::string> refused;  // addresses turned down

 private:
  Log& log_;
};

class RecordingAdverts final : public Adverts {
 public:
  Handle createBanner(std::string_view unitId, std::string_view size,
                      std::string_view position) override;
  Handle buildRequest(std::string_view testDevice) override;
  void loadBanner(Handle banner, Handle request) override;
  void showBanner(Handle banner) override;
  void destroyBanner(Handle banner) override;
  Handle createInterstitial(std::string_view unitId) override;
  void loadInterstitial(Handle interstitial, Handle request) override;
  void showInterstitial(Handle interstitial) override;
  void destroyInterstitial(Handle interstitial) override;
  // A full-screen advert is on screen from its show until it is closed or destroyed; the
  // recording service loads at once, so a show after a load always shows.
  bool interstitialShowing(Handle interstitial) const override;
  // As the player's close control would.
  void closeInterstitial(Handle interstitial);

  // One line per call, in order: "createBanner 1 ca-app-pub-... SMART_BANNER top".
  std::vector<std::string> calls;
  // The same calls by their operation only, in order: "banner.create", "request.build",
  // "banner.load", "banner.show", "banner.destroy", "interstitial.create",
  // "interstitial.load", "interstitial.show", "interstitial.destroy".
  std::vector<std::string> operations;

 private:
  void note(std::string_view operation, std::string line);

  Handle next_ = 1;
  std::set<Handle> loaded_;   // full-screen adverts loaded and not destroyed
  std::set<Handle> showing_;  // full-screen adverts on screen
};

}  // namespace tr
