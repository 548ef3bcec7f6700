// Sound through SDL2_mixer, with SDL's dummy device (it mixes, but nothing is heard), with
// its disk device (what it mixes is written to a file, at the pace of a sound card) and with
// no device at all.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "backends/headless/recording_devices.h"
#include "backends/sdl/audio.h"
#include "backends/sdl/browser.h"
#include "backends/sdl/limiter.h"
#include "backends/synth/recipe_book.h"
#include "game/register_game.h"
#include "platform/app_config.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/layout/layout_loader.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "platform/scene_object.h"
#include "platform/scene_walk.h"
#include "platform/screen.h"
#include "tests/support/scratch_dir.h"

namespace tr::sdl {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const std::filesystem::path kRecipes = std::filesystem::path(TR_ASSETS_DIR) / "sounds/recipes.json";

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Runs update() until `done` holds or a few seconds have passed.
template <class F>
bool settle(SdlAudio& audio, F done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    audio.update();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST(SdlAudioTest, RendersEachClipOnceAndKeepsIt) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  RecordingLog log;
  SdlAudio audio(kRecipes, log);
  ASSERT_FALSE(audio.silent()) << ::testing::PrintToString(log.messages);
  const Clip click{"push", "push1"};
  audio.playClip(click);
  ASSERT_TRUE(settle(audio, [&] { return audio.soundBytes() > 0; }));
  const size_t once = audio.soundBytes();
  for (int i = 0; i < 40; ++i) audio.playClip(click);  // more than there are channels
  audio.update();
  EXPECT_EQ(audio.soundBytes(), once);
  // A screen's one-shots are rendered ahead when it is shown; its tracks wait until they are
  // asked for.
  Screen screen("Game");
  screen.clips["unlock"] = std::make_shared<const Clip>(Clip{"unlock", "unlock"});
  screen.clips["bgm"] = std::make_shared<const Clip>(Clip{"bgm", "bgm1"});
  screen.addRoot("BGM").add<Music>().clip = screen.clips["bgm"];
  audio.prepare(screen);
  ASSERT_TRUE(settle(audio, [&] { return audio.soundBytes() > once; }));
  const size_t withOneShot = audio.soundBytes();
  EXPECT_LT(withOneShot - once, 200'000u) << "one second of sound, not a track";
  audio.setMusic({screen.clips["bgm"].get()});
  ASSERT_TRUE(settle(audio, [&] { return audio.soundBytes() > withOneShot + 1'000'000; }));
  audio.pause();
  audio.resume();
  audio.setMusic({});
  EXPECT_THAT(log.messages, IsEmpty());
}

TEST(SdlAudioTest, WhatIsAskedForBeforeTheDeviceOpensIsDoneOnceItIs) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  RecordingLog log;
  SdlAudio audio(kRecipes, log, SdlAudio::Opening::Later);
  EXPECT_FALSE(audio.silent()) << "not known to be silent before it has tried";
  Screen screen("Game");
  screen.clips["bgm"] = std::make_shared<const Clip>(Clip{"bgm", "bgm1"});
  const Clip click{"push", "push1"};
  audio.setVolumes(1, 1);
  audio.setMusic({screen.clips["bgm"].get()});
  audio.playClip(click);
  audio.update();
  EXPECT_EQ(audio.soundBytes(), 0u) << "nothing is rendered before the device opens";
  audio.open();
  ASSERT_FALSE(audio.silent()) << ::testing::PrintToString(log.messages);
  // The one-shot and the track, both rendered: neither was dropped while the device waited.
  ASSERT_TRUE(settle(audio, [&] { return audio.soundBytes() > 1'000'000; }));
  EXPECT_THAT(log.messages, IsEmpty());
}

// What the mixer wrote, through SDL's disk driver: mono samples in floating point, as the
// device is opened, and as 16-bit samples (rounded and clamped) for the measures below.
std::vector<float> readFloats(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

std::vector<int16_t> readSamples(const std::filesystem::path& file) {
  std::vector<int16_t> samples;
  for (float x : readFloats(file)) {
    samples.push_back(static_cast<int16_t>(std::clamp(std::lround(x * 32768.0f), -32768L, 32767L)));
  }
  return samples;
}

size_t samplesWritten(const std::filesystem::path& file) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(file, ec);
  return ec ? 0 : static_cast<size_t>(bytes / sizeof(float));
}

// The largest step into or out of silence (a run of zero samples) in [from, to), or -1 when
// the sound neither falls silent nor rises from silence there. A hard cut shows as a step as
// large as the signal was at that moment; a fade, as a step of a few units.
int silenceEdge(const std::vector<int16_t>& s, size_t from, size_t to) {
  constexpr size_t kRun = 64;
  const auto silentFrom = [&](size_t i) {
    if (i + kRun > s.size()) return false;
    for (size_t k = i; k < i + kRun; ++k) {
      if (s[k] != 0) return false;
    }
    return true;
  };
  int step = -1;
  to = std::min(to, s.size());
  for (size_t i = std::max<size_t>(from, kRun); i + 1 < to; ++i) {
    if (s[i] == 0) continue;
    if (s[i - 1] == 0 && silentFrom(i - kRun)) step = std::max(step, std::abs(int{s[i]}));
    if (s[i + 1] == 0 && silentFrom(i + 1)) step = std::max(step, std::abs(int{s[i]}));
  }
  return step;
}

// A track starts and stops, and the sound pauses and resumes, without a click: the sound
// rises from silence and falls back into it in ramps, never in a step. Measured on what the
// mixer writes through SDL's disk driver.
TEST(SdlAudioTest, MusicStartsStopsPausesAndResumesWithoutAClick) {
  test::ScratchDir dir;
  const std::filesystem::path out = dir.path() / "mix.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.c_str());
  size_t pausedAt = 0;
  size_t resumedAt = 0;
  size_t stoppedAt = 0;
  {
    RecordingLog log;
    SdlAudio audio(kRecipes, log);
    ASSERT_FALSE(audio.silent()) << ::testing::PrintToString(log.messages);
    const Clip bgm{"bgm", "bgm1"};
    audio.setMusic({&bgm});
    ASSERT_TRUE(settle(audio, [&] { return audio.soundBytes() > 0; }));
    audio.update();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pausedAt = samplesWritten(out);
    audio.pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    resumedAt = samplesWritten(out);
    audio.resume();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stoppedAt = samplesWritten(out);
    audio.setMusic({});
    for (int i = 0; i < 20; ++i) {
      audio.update();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_THAT(log.messages, IsEmpty());
  }
  const std::vector<int16_t> mix = readSamples(out);
  size_t startedAt = 0;
  while (startedAt < mix.size() && mix[startedAt] == 0) ++startedAt;
  ASSERT_LT(startedAt, pausedAt) << "the track never started";
  // The mixer works a buffer or two ahead of what has reached the file.
  constexpr size_t kBefore = 2048;
  constexpr size_t kAfter = 8192;
  // A 20 ms ramp to a peak of 0.7 rises by less than 30 a sample.
  constexpr int kGentle = 64;
  const struct {
    const char* event;
    size_t at;
  } events[] = {
      {"start", startedAt}, {"pause", pausedAt}, {"resume", resumedAt}, {"stop", stoppedAt}};
  for (const auto& e : events) {
    const int step = silenceEdge(mix, e.at > kBefore ? e.at - kBefore : 0, e.at + kAfter);
    EXPECT_GE(step, 0) << e.event << ": the sound did not go silent or rise from silence";
    EXPECT_LE(step, kGentle) << e.event << ": a step of " << step << " (" << 100.0 * step / 32768
                             << "% of full scale)";
    std::printf("%s: step at the edge of silence %d (%.2f%% of full scale)\n", e.event, step,
                100.0 * step / 32768);
  }
}

// Mixed at their volumes, the loudest track and the loudest one-shot together stay under
// full scale: nothing the game plays at once clips. (Worked out from the peaks of every
// clip as rendered, so a louder recipe added later is caught here.)
TEST(SdlAudioTest, MusicAndTheLoudestOneShotsLeaveHeadroom) {
  std::string error;
  const auto book = RecipeBook::load(kRecipes, error);
  ASSERT_TRUE(book) << error;
  double musicPeak = 0;
  double oneShotPeak = 0;
  for (const std::string& name : book->names()) {
    const auto pcm = book->render(name, 44100, error);
    ASSERT_TRUE(pcm) << error;
    int peak = 0;
    for (int16_t s : pcm->samples) peak = std::max(peak, std::abs(int{s}));
    double& loudest = pcm->loops ? musicPeak : oneShotPeak;
    loudest = std::max(loudest, peak / 32768.0);
  }
  const double together =
      musicPeak * SdlAudio::kMusicVolume + oneShotPeak * SdlAudio::kOneShotVolume;
  std::printf("music peak %.3f, one-shot peak %.3f, mixed together at most %.3f\n", musicPeak,
              oneShotPeak, together);
  EXPECT_GT(musicPeak, 0.3);
  EXPECT_GT(oneShotPeak, 0.3);
  EXPECT_LT(together, 0.98);
}

// The loudest one-shots at once, at full sound volume: together their peaks are well over full
// scale, and the mix still never reaches it.
TEST(SdlAudioTest, LoudClipsTogetherNeverClip) {
  std::string error;
  const auto book = RecipeBook::load(kRecipes, error);
  ASSERT_TRUE(book) << error;
  const std::vector<std::string> loudest = {"GAME", "clearsong", "lastunlock", "song1"};
  double together = 0;
  for (const std::string& name : loudest) {
    const auto pcm = book->render(name, 44100, error);
    ASSERT_TRUE(pcm) << error;
    int peak = 0;
    for (int16_t s : pcm->samples) peak = std::max(peak, std::abs(int{s}));
    together += peak / 32768.0 * SdlAudio::kOneShotVolume;
  }
  ASSERT_GT(together, 2) << "not loud enough together to show the limiter";

  test::ScratchDir dir;
  const std::filesystem::path out = dir.path() / "mix.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.c_str());
  {
    RecordingLog log;
    SdlAudio audio(kRecipes, log);
    ASSERT_FALSE(audio.silent()) << ::testing::PrintToString(log.messages);
    audio.setVolumes(1, 1);
    std::vector<Clip> clips;
    for (const std::string& name : loudest) clips.push_back(Clip{name, name});
    Screen screen("Game");
    for (const Clip& c : clips) screen.clips[c.id] = std::make_shared<const Clip>(c);
    audio.prepare(screen);
    ASSERT_TRUE(settle(audio, [&] { return audio.soundBytes() > 4 * 44100 * sizeof(float); }));
    for (int round = 0; round < 3; ++round) {
      for (const Clip& c : clips) audio.playClip(c);
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    for (int i = 0; i < 100; ++i) {
      audio.update();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_THAT(log.messages, IsEmpty());
  }
  float peak = 0;
  for (float x : readFloats(out)) peak = std::max(peak, std::abs(x));
  std::printf("clips whose peaks add up to %.2f of full scale mix to a peak of %.3f\n", together,
              peak);
  EXPECT_GT(peak, 0.8f) << "the clips were not heard";
  EXPECT_LE(peak, Limiter::kCeiling);
}

// While a fanfare plays the music steps back, and comes back after it. Heard with the other
// sounds turned off, so only the music is in what the mixer writes.
TEST(SdlAudioTest, TheMusicDucksUnderAFanfare) {
  test::ScratchDir dir;
  const std::filesystem::path out = dir.path() / "mix.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.c_str());
  size_t playedAt = 0;
  double fanfareSeconds = 0;
  {
    RecordingLog log;
    SdlAudio audio(kRecipes, log);
    ASSERT_FALSE(audio.silent()) << ::testing::PrintToString(log.messages);
    audio.setVolumes(1, 0);
    const Clip bgm{"bgm", "bgm2"};
    const Clip fanfare{"fanfare", "lastunlock"};
    Screen screen("Game");
    screen.clips["fanfare"] = std::make_shared<const Clip>(fanfare);
    audio.prepare(screen);
    audio.setMusic({&bgm});
    // Both rendered (the track is the larger by far), and the track playing.
    ASSERT_TRUE(settle(audio, [&] { return audio.soundBytes() > 4'000'000; }));
    ASSERT_TRUE(settle(audio, [] { return Mix_Playing(-1) > 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    playedAt = samplesWritten(out);
    audio.playClip(fanfare);
    std::string error;
    fanfareSeconds =
        RecipeBook::load(kRecipes, error)->render("lastunlock", 44100, error)->seconds();
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(fanfareSeconds + 1.5);
    while (std::chrono::steady_clock::now() < until) {
      audio.update();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    audio.setMusic({});
    EXPECT_THAT(log.messages, IsEmpty());
  }
  const std::vector<float> mix = readFloats(out);
  auto rms = [&](double fromSeconds, double toSeconds) {
    const auto at = [&](double seconds) {
      const auto i = static_cast<long long>(playedAt) + std::llround(seconds * 44100);
      return std::min(mix.size(), static_cast<size_t>(std::max(0LL, i)));
    };
    const size_t from = at(fromSeconds);
    const size_t to = at(toSeconds);
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(mix[i]) * mix[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
  };
  const double before = rms(-1.2, 0);
  const double under = rms(0.3, fanfareSeconds - 0.2);
  const double after = rms(fanfareSeconds + 0.4, fanfareSeconds + 1.3);
  std::printf("music before the fanfare %.4f, under it %.4f, after it %.4f\n", before, under,
              after);
  ASSERT_GT(before, 0.01) << "the music was not heard";
  EXPECT_LT(under / before, 0.55);
  EXPECT_GT(after / before, 0.7);
}

// The settings panel of the title screen, loaded from its layout, with the real sound for
// its audio: what the panel's controls set is what SDL_mixer plays.
class SettingsPanelOnTheMixer : public ::testing::Test {
 protected:
  SettingsPanelOnTheMixer() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
  }

  // Lets the game and the sound run `seconds` of real time, at about 60 frames a second.
  void run(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      engine.runFrame(1.0f / 60);
      audio.update();
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  // Taps a control of the panel, as a finger would.
  void tap(const std::string& name) {
    SceneObject* object = engine.find(name);
    ASSERT_NE(object, nullptr) << name << " is not shown";
    const Rect r = canvasRectOf(*object);
    ASSERT_NE(engine.tap(Vec2{r.x, r.y}), nullptr) << name << " took no tap";
  }
  void taps(const std::string& name, int times) {
    for (int i = 0; i < times; ++i) tap(name);
  }
  // The volume of the channels playing now, each one the mixer's own setting for it.
  static std::set<int> playingVolumes() {
    std::set<int> volumes;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
      if (Mix_Playing(c)) volumes.insert(Mix_Volume(c, -1));
    }
    return volumes;
  }
  static int mixerVolume(double share) { return static_cast<int>(share * MIX_MAX_VOLUME + 0.5); }

  test::ScratchDir dir;
  const std::filesystem::path out = dir.path() / "mix.raw";
  ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
  ScopedEnv file{"SDL_DISKAUDIOFILE", out.c_str()};
  Registry registry;
  MemoryStore store;
  RecordingLog log;
  SdlAudio audio{kRecipes, log};
  RecordingBrowser browser{log};
  RecordingAdverts adverts;
  SeededRandom random{1};
  AppConfig config;
  LayoutLoader loader{registry, TR_ASSETS_DIR};
  Engine engine{registry, EngineServices{store, audio, browser, adverts, random, log, config},
                loader.source()};
};

TEST_F(SettingsPanelOnTheMixer, MusicAndSoundVolumesAndMuteChangeWhatIsPlayed) {
  ASSERT_FALSE(audio.silent()) << ::testing::PrintToString(log.messages);
  ASSERT_TRUE(engine.showScreen("TitleScene")) << ::testing::PrintToString(log.messages);
  // Past the loading picture and the fade, the panel open.
  for (int i = 0; i < 100; ++i) engine.runFrame(0.1f);
  tap("SettingsButton");
  engine.runFrame(0.1f);
  ASSERT_NE(engine.find("SettingsPanel"), nullptr);

  // Music: the level of the channel the track plays on.
  const Clip bgm{"bgm", "bgm1"};
  audio.setMusic({&bgm});
  ASSERT_TRUE(settle(audio, [] { return Mix_Playing(-1) > 0; }));
  const auto musicAt = [](int level) { return mixerVolume(SdlAudio::kMusicVolume * level / 10); };
  EXPECT_THAT(playingVolumes(), ElementsAre(musicAt(10)));
  taps("SettingsMusic_Down", 4);
  EXPECT_THAT(playingVolumes(), ElementsAre(musicAt(6)));
  tap("SettingsMute");
  EXPECT_THAT(playingVolumes(), ElementsAre(0));
  tap("SettingsMute");
  EXPECT_THAT(playingVolumes(), ElementsAre(musicAt(6)));
  // Down to nothing, so that only the one-shots below are heard.
  taps("SettingsMusic_Down", 8);
  EXPECT_THAT(playingVolumes(), ElementsAre(0));
  EXPECT_EQ(engine.find("MusicValue")->getComponent<TextElement>()->text, "off");

  // Sound: the same click played at each setting, measured in what the mixer wrote. Each
  // window begins after the taps' own sounds have rung out.
  const Clip click{"click", "push1"};
  audio.playClip(click);  // rendered now, so the clicks below start at once
  ASSERT_TRUE(settle(audio, [&] { return audio.soundBytes() > 0 && Mix_Playing(-1) > 1; }));
  struct Setting {
    const char* what;
    std::vector<std::string> taps;
    size_t from = 0;
    size_t to = 0;
  };
  std::vector<Setting> settings = {
      {"sound at 10", {}},
      {"sound at 5",
       {"SettingsSound_Down", "SettingsSound_Down", "SettingsSound_Down", "SettingsSound_Down",
        "SettingsSound_Down"}},
      {"muted", {"SettingsMute"}},
      {"unmuted", {"SettingsMute"}},
  };
  for (Setting& setting : settings) {
    for (const std::string& name : setting.taps) tap(name);
    run(0.5);
    setting.from = samplesWritten(out);
    audio.playClip(click);
    run(0.5);
    setting.to = samplesWritten(out);
  }
  EXPECT_EQ(store.getInt("SETTING_SOUND_VOLUME", -1), 5);
  EXPECT_EQ(store.getInt("SETTING_MUTE", -1), 0);
  audio.setMusic({});
  run(0.1);
  EXPECT_THAT(log.messages, IsEmpty());

  const std::vector<int16_t> mix = readSamples(out);
  std::vector<int> peaks;
  for (const Setting& setting : settings) {
    int peak = 0;
    for (size_t i = setting.from; i < std::min(setting.to, mix.size()); ++i) {
      peak = std::max(peak, std::abs(int{mix[i]}));
    }
    std::printf("%s: the click peaks at %d\n", setting.what, peak);
    peaks.push_back(peak);
  }
  ASSERT_GT(peaks[0], 1000) << "the click was not heard";
  EXPECT_NEAR(static_cast<double>(peaks[1]) / peaks[0], 0.5, 0.03) << "half the volume";
  EXPECT_EQ(peaks[2], 0) << "muted, nothing at all is heard";
  EXPECT_NEAR(peaks[3], peaks[1], peaks[1] / 50) << "unmuted, the level it had";
}

TEST(SdlAudioTest, AnUnknownRecipeIsSaidOnce) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  RecordingLog log;
  SdlAudio audio(kRecipes, log);
  const Clip wrong{"wrong", "no_such_recipe"};
  audio.playClip(wrong);
  ASSERT_TRUE(settle(audio, [&] { return !log.messages.empty(); }));
  audio.playClip(wrong);
  audio.setMusic({&wrong});
  audio.update();
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_THAT(log.messages[0], HasSubstr("no_such_recipe"));
}

TEST(SdlAudioTest, ABrokenRecipesFileIsOneProblem) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  RecordingLog log;
  SdlAudio audio("/no/such/recipes.json", log);
  const Clip a{"a", "push1"};
  const Clip b{"b", "push2"};
  audio.playClip(a);
  audio.playClip(b);
  ASSERT_TRUE(settle(audio, [&] { return !log.messages.empty(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  audio.update();
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_THAT(log.messages[0], HasSubstr("/no/such/recipes.json"));
}

TEST(SdlAudioTest, WithoutASoundDeviceTheGamePlaysSilentlyAndSaysSoOnce) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  RecordingLog log;
  SdlAudio audio(kRecipes, log);
  EXPECT_TRUE(audio.silent());
  const Clip click{"push", "push1"};
  for (int i = 0; i < 3; ++i) {
    audio.playClip(click);
    audio.setMusic({&click});
    Screen screen("Title");
    screen.clips["push"] = std::make_shared<const Clip>(click);
    audio.prepare(screen);
    audio.update();
  }
  audio.pause();
  audio.resume();
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_THAT(log.messages[0], HasSubstr("no sound"));
  EXPECT_EQ(audio.soundBytes(), 0u);
}

TEST(SdlBrowserTest, RefusesEverythingButWebAddresses) {
  RecordingLog log;
  SdlBrowser browser(log);
  // Only refusals are tried here: a web address would start the desktop's browser.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/",
                          "https://", "https://example.org/a b", ""}) {
    EXPECT_FALSE(browser.open(url)) << url;
  }
  ASSERT_EQ(log.messages.size(), 6u);
  EXPECT_THAT(log.messages[0], HasSubstr("file:///etc/passwd"));
}

}  // namespace
}  // namespace tr::sdl
