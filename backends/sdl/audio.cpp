#include "backends/sdl/audio.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "backends/sdl/gain_ramp.h"
#include "backends/sdl/limiter.h"
#include "backends/sdl/mixer_library.h"
#include "backends/synth/recipe_book.h"
#include "platform/elements.h"
#include "platform/scene_object.h"
#include "platform/screen.h"

namespace tr::sdl {

namespace {

constexpr int kSampleRate = 44100;
// Music tracks get channels of their own; a screen has at most a few tracks at once.
constexpr int kMusicChannels = 4;
// Enough for every one-shot of a busy moment (a dial spun fast) to ring out over the others.
constexpr int kOneShotChannels = 28;
constexpr int kOneShotGroup = 1;
// A click heard later than this no longer belongs to what the player did.
constexpr Uint64 kLatestOneShotMs = 500;
constexpr int kFadeSamples = kSampleRate * SdlAudio::kFadeMs / 1000;
// A pause waits this long at most for the mix to ramp down (a buffer or two and the ramp).
constexpr Uint64 kLongestPauseWaitMs = 150;
// Under a fanfare the music steps back this far (-9 dB), going down and coming back up over
// this long.
constexpr float kDuckedGain = 0.35f;
constexpr int kDuckSamples = kSampleRate / 8;

int mixerVolume(double share) {
  return static_cast<int>(share * MIX_MAX_VOLUME + 0.5);
}

// What the sound thread does to a music channel: its fade in or out, and the ducking under
// fanfares.
struct TrackGain {
  GainRamp fade{kFadeSamples, 0};
  GainRamp duck{kDuckSamples, 1};
};
void applyTrackGain(int /*channel*/, void* stream, int length, void* udata) {
  auto* gain = static_cast<TrackGain*>(udata);
  auto* samples = static_cast<float*>(stream);
  const size_t count = static_cast<size_t>(length) / sizeof(float);
  gain->fade.apply(samples, count);
  gain->duck.apply(samples, count);
}

// The whole mix, after every channel is summed (in floating point, so nothing has clipped
// yet): the pause ramp, then the limiter that keeps it under full scale.
struct MixOutput {
  GainRamp pause{kFadeSamples, 1};
  Limiter limiter{kSampleRate};
};
void applyMixOutput(void* udata, Uint8* stream, int length) {
  auto* mix = static_cast<MixOutput*>(udata);
  auto* samples = reinterpret_cast<float*>(stream);
  const size_t count = static_cast<size_t>(length) / sizeof(float);
  mix->pause.apply(samples, count);
  mix->limiter.process(samples, count);
}

struct Rendered {
  std::string recipe;
  std::optional<Pcm> pcm;
  std::string error;
};

// Renders recipes in the order asked, urgent ones first, on a thread of its own. The recipe
// book lives on that thread alone; what it renders comes back through take().
class RenderThread {
 public:
  explicit RenderThread(std::filesystem::path recipesFile)
      : file_(std::move(recipesFile)), thread_([this] { loop(); }) {}
  ~RenderThread() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
  }

  void ask(const std::string& recipe, bool urgent) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (urgent) {
        queue_.push_front(recipe);
      } else {
        queue_.push_back(recipe);
      }
    }
    wake_.notify_one();
  }

  std::vector<Rendered> take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Rendered> out;
    out.swap(done_);
    return out;
  }

  // The reason the recipes could not be read, once it is known; empty while all is well.
  std::string bookError() {
    std::lock_guard<std::mutex> lock(mutex_);
    return bookError_;
  }

 private:
  void loop() {
    std::string error;
    std::optional<RecipeBook> book = RecipeBook::load(file_, error);
    std::unique_lock<std::mutex> lock(mutex_);
    if (!book) bookError_ = error;
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      Rendered r;
      r.recipe = queue_.front();
      queue_.pop_front();
      lock.unlock();
      if (book) {
        r.pcm = book->render(r.recipe, kSampleRate, r.error);
#if defined(__GLIBC__)
        // A track's mix buffers are tens of megabytes, freed as soon as it is rendered; glibc
        // would keep them in this thread's arena for good.
        malloc_trim(0);
#endif
      } else {
        r.error = error;
      }
      lock.lock();
      done_.push_back(std::move(r));
    }
  }

  std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> queue_;
  std::vector<Rendered> done_;
  std::string bookError_;
  bool stop_ = false;
  std::thread thread_;  // last: it starts once everything above is in place
};

void collectTracks(const SceneObject& root, std::set<const Clip*>& tracks) {
  walkTree(root, [&](const SceneObject& o) {
    for (const auto& c : o.components()) {
      if (auto* music = dynamic_cast<const Music*>(c.get()); music && music->clip) {
        tracks.insert(music->clip.get());
      }
    }
    return Walk::Into;
  });
}

}  // namespace

struct SdlAudio::Impl {
  std::filesystem::path recipesFile;
  Log& log;
  MixerLibrary mix;
  bool audioSubsystem = false;
  bool open = false;
  bool paused = false;
  std::unique_ptr<RenderThread> renderer;

  // The samples must stay where they are while the chunk that points at them lives.
  struct Sound {
    std::vector<float> samples;
    Mix_Chunk* chunk = nullptr;
    bool ducksMusic = false;
  };
  std::map<std::string, std::unique_ptr<Sound>, std::less<>> sounds;  // by recipe name
  std::set<std::string, std::less<>> asked;                           // rendering or rendered
  std::set<std::string, std::less<>> failed;                          // said once, not asked again
  struct Waiting {
    std::string recipe;
    Uint64 askedAt;
  };
  std::vector<Waiting> oneShots;                   // asked for before they were rendered
  std::set<std::string, std::less<>> wantedMusic;  // the tracks that should play now
  std::map<std::string, int, std::less<>> music;   // the tracks playing, by their channel
  std::set<int> fadingOut;                         // music channels on their way to silence
  // The gains of each music channel, and the whole mix's pause ramp and limiter. The mixer
  // reads them on its own thread for as long as the device is open.
  std::vector<std::unique_ptr<TrackGain>> trackGains;
  MixOutput output;
  // The music is ducked until then (SDL ticks), while a fanfare plays.
  std::optional<Uint64> duckedUntil;
  size_t bytes = 0;
  std::set<std::string, std::less<>> said;

  void sayOnce(const std::string& text) {
    if (said.insert(text).second) log.message(text);
  }

  Impl(std::filesystem::path file, Log& l) : recipesFile(std::move(file)), log(l) {}

  // Until the device is opened: what the game asked for meanwhile, done once it is.
  bool tried = false;  // to open the device
  struct Early {
    std::vector<Waiting> oneShots;
    std::optional<std::set<std::string, std::less<>>> music;
    std::optional<std::pair<float, float>> volumes;
    std::vector<std::string> prepared;
  };
  Early early;

  void openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log.message(std::string("no sound: ") + SDL_GetError() + "; playing silently");
      return;
    }
    audioSubsystem = true;
    std::string error;
    if (!mix.load(error)) {
      log.message("no sound: " + error + "; playing silently");
      return;
    }
    // Mono at the synthesiser's rate, exactly, in floating point: the mixer sums every
    // channel without clipping, the limiter brings the sum under full scale, and SDL converts
    // that for the device.
    if (mix.OpenAudioDevice(kSampleRate, AUDIO_F32SYS, 1, 1024, nullptr, 0) != 0) {
      log.message(std::string("no sound: ") + SDL_GetError() + "; playing silently");
      return;
    }
    open = true;
    mix.AllocateChannels(kMusicChannels + kOneShotChannels);
    mix.ReserveChannels(kMusicChannels);
    mix.GroupChannels(kMusicChannels, kMusicChannels + kOneShotChannels - 1, kOneShotGroup);
    mix.Volume(-1, mixerVolume(kOneShotVolume));
    for (int c = 0; c < kMusicChannels; ++c) {
      mix.Volume(c, mixerVolume(kMusicVolume));
      trackGains.push_back(std::make_unique<TrackGain>());
    }
    mix.SetPostMix(applyMixOutput, &output);
    renderer = std::make_unique<RenderThread>(recipesFile);
  }

  void closeDevice() {
    renderer.reset();
    if (open) {
      mix.SetPostMix(nullptr, nullptr);
      mix.HaltChannel(-1);
      for (auto& [name, sound] : sounds) mix.FreeChunk(sound->chunk);
      sounds.clear();
      mix.CloseAudio();
    }
    if (audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const Sound* ready(std::string_view recipe) const {
    auto it = sounds.find(recipe);
    return it == sounds.end() ? nullptr : it->second.get();
  }

  void ask(const std::string& recipe, bool urgent) {
    if (asked.count(recipe) || failed.count(recipe)) return;
    asked.insert(recipe);
    renderer->ask(recipe, urgent);
  }

  void keep(Rendered& r) {
    if (!r.pcm || r.pcm->samples.empty()) {
      failed.insert(r.recipe);
      const std::string bookError = renderer->bookError();
      if (r.pcm) {
        sayOnce("cannot play the clip \"" + r.recipe + "\": it is silent");
      } else if (!bookError.empty() && r.error == bookError) {
        sayOnce("no sound: " + bookError);  // one problem, however many clips it takes down
      } else {
        sayOnce("cannot play the clip \"" + r.recipe + "\": " + r.error);
      }
      return;
    }
    auto sound = std::make_unique<Sound>();
    sound->samples.reserve(r.pcm->samples.size());
    for (int16_t s : r.pcm->samples) sound->samples.push_back(static_cast<float>(s) / 32768.0f);
    sound->ducksMusic = synth::kindInfo(r.pcm->kind).ducksMusic;
    const auto length = static_cast<Uint32>(sound->samples.size() * sizeof(float));
    sound->chunk = mix.QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()), length);
    if (sound->chunk == nullptr) {
      failed.insert(r.recipe);
      log.message("cannot play the clip \"" + r.recipe + "\": " + SDL_GetError());
      return;
    }
    bytes += length;
    sounds.emplace(r.recipe, std::move(sound));
  }

  void playOnce(const Sound& sound) {
    if (sound.ducksMusic) duckFor(sound);
    if (mix.PlayChannel(-1, sound.chunk, 0) >= 0) return;
    // Every one-shot channel is busy: the sound that has rung longest gives way.
    const int oldest = mix.GroupOldest(kOneShotGroup);
    if (oldest >= 0) mix.PlayChannel(oldest, sound.chunk, 0);
  }

  // The music steps back while the fanfare plays, and comes back once the last one is over.
  void duckFor(const Sound& fanfare) {
    const Uint64 until = SDL_GetTicks64() + fanfare.samples.size() * 1000 / kSampleRate;
    duckedUntil = std::max(duckedUntil.value_or(0), until);
    for (auto& gain : trackGains) gain->duck.setTarget(kDuckedGain);
  }
  void endDucking() {
    if (!duckedUntil || SDL_GetTicks64() < *duckedUntil) return;
    duckedUntil.reset();
    for (auto& gain : trackGains) gain->duck.setTarget(1);
  }

  int freeMusicChannel() const {
    for (int c = 0; c < kMusicChannels; ++c) {
      bool used = fadingOut.count(c) > 0;
      for (const auto& [name, channel] : music) used = used || channel == c;
      if (!used) return c;
    }
    return -1;
  }

  // A channel that has faded all the way out is stopped; stopped at once, it would click.
  void stopFadedTracks() {
    for (auto it = fadingOut.begin(); it != fadingOut.end();) {
      if (!trackGains[static_cast<size_t>(*it)]->fade.settledAt(0) && mix.Playing(*it)) {
        ++it;
        continue;
      }
      mix.HaltChannel(*it);
      it = fadingOut.erase(it);
    }
  }

  // Starts every wanted track that is rendered and not playing yet.
  void startMusic() {
    for (const std::string& recipe : wantedMusic) {
      if (music.count(recipe)) continue;
      const Sound* sound = ready(recipe);
      if (sound == nullptr) continue;
      const int channel = freeMusicChannel();
      if (channel < 0) {
        sayOnce("more than " + std::to_string(kMusicChannels) + " music tracks at once; \"" +
                recipe + "\" is not played");
        continue;
      }
      // The channel is idle: the mixer does not read its fade until the track is on it.
      // (A channel that stops drops its effects, so the fade is put on again each time.)
      TrackGain& gain = *trackGains[static_cast<size_t>(channel)];
      gain.fade.reset(0);
      gain.fade.setTarget(1);
      gain.duck.reset(duckedUntil ? kDuckedGain : 1);
      mix.RegisterEffect(channel, applyTrackGain, nullptr, &gain);
      if (mix.PlayChannel(channel, sound->chunk, -1) < 0) {
        log.message("cannot play the track \"" + recipe + "\": " + SDL_GetError());
        mix.UnregisterAllEffects(channel);
        continue;
      }
      if (paused) mix.Pause(channel);
      music[recipe] = channel;
    }
  }

  void follow(std::set<std::string, std::less<>> tracks) {
    // Tracks are known by their recipe: the same tune on the next screen is the same track
    // and plays on where it is.
    wantedMusic = std::move(tracks);
    for (auto it = music.begin(); it != music.end();) {
      if (wantedMusic.count(it->first)) {
        ++it;
        continue;
      }
      trackGains[static_cast<size_t>(it->second)]->fade.setTarget(0);
      fadingOut.insert(it->second);
      it = music.erase(it);
    }
    for (const std::string& recipe : wantedMusic) ask(recipe, true);
    startMusic();
  }

  void update() {
    for (Rendered& r : renderer->take()) keep(r);
    const Uint64 now = SDL_GetTicks64();
    std::vector<Waiting> still;
    for (const Waiting& w : oneShots) {
      if (const Sound* sound = ready(w.recipe)) {
        if (now - w.askedAt <= kLatestOneShotMs) playOnce(*sound);
      } else if (!failed.count(w.recipe)) {
        still.push_back(w);
      }
    }
    oneShots.swap(still);
    endDucking();
    stopFadedTracks();
    startMusic();
  }
};

SdlAudio::SdlAudio(std::filesystem::path recipesFile, Log& log, Opening opening)
    : impl_(std::make_unique<Impl>(std::move(recipesFile), log)) {
  if (opening == Opening::Now) open();
}

void SdlAudio::open() {
  Impl& a = *impl_;
  if (a.tried) return;
  a.tried = true;
  a.openDevice();
  if (!a.open) {
    a.early = {};
    return;
  }
  // What the game asked for before: in the order it asked, one-shots still counted from
  // when they were asked.
  Impl::Early early = std::move(a.early);
  a.early = {};
  if (early.volumes) setVolumes(early.volumes->first, early.volumes->second);
  for (const std::string& recipe : early.prepared) a.ask(recipe, false);
  if (early.music) a.follow(*early.music);
  for (const Impl::Waiting& w : early.oneShots) {
    a.ask(w.recipe, true);
    a.oneShots.push_back(w);
  }
  if (a.paused) {
    a.paused = false;
    pause();
  }
}

SdlAudio::~SdlAudio() {
  impl_->closeDevice();
}

void SdlAudio::playClip(const Clip& clip) {
  if (!impl_->tried && !impl_->paused) {
    impl_->early.oneShots.push_back(Impl::Waiting{clip.source, SDL_GetTicks64()});
    return;
  }
  if (!impl_->open || impl_->paused) return;
  if (const Impl::Sound* sound = impl_->ready(clip.source)) {
    impl_->playOnce(*sound);
    return;
  }
  if (impl_->failed.count(clip.source)) return;
  impl_->ask(clip.source, true);
  impl_->oneShots.push_back(Impl::Waiting{clip.source, SDL_GetTicks64()});
}

void SdlAudio::setMusic(const std::vector<const Clip*>& tracks) {
  std::set<std::string, std::less<>> recipes;
  for (const Clip* c : tracks) {
    if (c) recipes.insert(c->source);
  }
  if (!impl_->tried) {
    impl_->early.music = std::move(recipes);
  } else if (impl_->open) {
    impl_->follow(recipes);
  }
}

void SdlAudio::setVolumes(float music, float sound) {
  if (!impl_->tried) impl_->early.volumes.emplace(music, sound);
  if (!impl_->open) return;
  const double m = std::clamp(static_cast<double>(music), 0.0, 1.0);
  const double s = std::clamp(static_cast<double>(sound), 0.0, 1.0);
  for (int c = 0; c < kMusicChannels; ++c) impl_->mix.Volume(c, mixerVolume(kMusicVolume * m));
  for (int c = kMusicChannels; c < kMusicChannels + kOneShotChannels; ++c) {
    impl_->mix.Volume(c, mixerVolume(kOneShotVolume * s));
  }
}

void SdlAudio::prepare(const Screen& screen) {
  if (impl_->tried && !impl_->open) return;
  std::set<const Clip*> tracks;
  for (const auto& root : screen.roots) collectTracks(*root, tracks);
  for (const auto& [id, clip] : screen.clips) {
    if (!clip || tracks.count(clip.get())) continue;
    if (impl_->tried) {
      impl_->ask(clip->source, false);
    } else {
      impl_->early.prepared.push_back(clip->source);
    }
  }
}

void SdlAudio::update() {
  if (impl_->open) impl_->update();
}

bool SdlAudio::busy() const {
  const Impl& a = *impl_;
  if (!a.open) return false;
  if (!a.oneShots.empty() || a.duckedUntil || !a.fadingOut.empty()) return true;
  // A wanted track not yet playing waits for its rendering.
  for (const std::string& recipe : a.wantedMusic) {
    if (!a.music.count(recipe) && !a.failed.count(recipe)) return true;
  }
  return false;
}

void SdlAudio::pause() {
  if (impl_->paused) return;
  impl_->paused = true;
  if (!impl_->open) return;
  // Down to silence first, then held: the mixer is a buffer or two ahead, so this waits for
  // it to have mixed the ramp.
  impl_->output.pause.setTarget(0);
  const Uint64 until = SDL_GetTicks64() + kLongestPauseWaitMs;
  while (!impl_->output.pause.settledAt(0) && SDL_GetTicks64() < until) SDL_Delay(1);
  impl_->mix.Pause(-1);
}

void SdlAudio::resume() {
  if (!impl_->paused) return;
  impl_->paused = false;
  if (!impl_->open) return;
  impl_->mix.Resume(-1);
  impl_->output.pause.setTarget(1);
}

bool SdlAudio::silent() const {
  return impl_->tried && !impl_->open;
}

size_t SdlAudio::soundBytes() const {
  return impl_->bytes;
}

}  // namespace tr::sdl
