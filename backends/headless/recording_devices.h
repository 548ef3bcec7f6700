#pragma once

#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/log.h"

namespace tr {

// Devices that only remember what they were asked, for tests and headless runs.

class RecordingAudio final : public Audio {
 public:
  void playClip(const Clip& clip) override { played.push_back(clip.id); }
  void setMusic(const std::vector<const Clip*>& tracks) override;

  std::vector<std::string> played;  // clip ids, in order, never cleared by the device
  std::vector<std::string> music;   // ids of the tracks playing now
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

  // One line per call, in order: "createBanner 1 ca-app-pub-... SMART_BANNER top".
  std::vector<std::string> calls;

 private:
  Handle next_ = 1;
};

}  // namespace tr
