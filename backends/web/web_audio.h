#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/log.h"

namespace tr {
class Screen;
}

namespace tr::web {

// Sound through the browser's Web Audio. Each clip is rendered from its recipe (Clip::source
// names one in the recipes file) by the synthesiser in a worker of its own the first time it
// is needed, or ahead when asked (prepare), and kept as the browser's own buffer. A sound
// asked for before it is rendered starts in the first frame after it is (a one-shot that would
// come more than half a second late is left out). One-shots overlap; music tracks loop while
// shown and duck under fanfares; the page's mix ends in a limiter, so clips together never
// clip. Browsers hold sound back until the person first touches the page; until then the
// game plays silently. Main thread only.
class WebAudio final : public AudioDevice {
 public:
  // `workerScript` is the synthesiser worker's script, next to the page.
  WebAudio(const std::string& workerScript, Log& log);
  ~WebAudio() override;
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  void playClip(const Clip& clip) override;
  void setMusic(const std::vector<const Clip*>& tracks) override;
  // Sets the gains every track and every other sound go through.
  void setVolumes(float music, float sound) override;

  void prepare(const Screen& screen) override;
  void update() override;
  void pause() override;
  void resume() override;
  bool silent() const override { return !available_; }
  // Clips rendered and handed to the browser so far.
  size_t soundsReady() const;

 private:
  struct Sound {
    int id = 0;
    bool ready = false;
    bool failed = false;
    bool ducksMusic = false;
    double seconds = 0;
  };
  void play(const Sound& sound);
  void ask(const std::string& recipe, bool urgent);
  void sendNext();
  void received(const char* data, int size);
  void startMusic();
  static void onReply(char* data, int size, void* self);

  Log& log_;
  bool available_ = false;
  bool paused_ = false;
  int worker_ = 0;
  bool busy_ = false;  // a call is with the worker; one at a time, so urgent ones go first
  std::string inFlight_;
  std::deque<std::string> queue_;
  std::map<std::string, Sound, std::less<>> sounds_;  // by recipe: asked, rendered or failed
  int nextId_ = 1;
  struct Waiting {
    std::string recipe;
    double askedAt;
  };
  std::vector<Waiting> oneShots_;
  std::set<std::string, std::less<>> wantedMusic_;
  std::set<std::string, std::less<>> playingMusic_;
  std::set<std::string> said_;
};

}  // namespace tr::web
