// Sound through SDL2_mixer, with SDL's dummy device (it mixes, but nothing is heard) and
// with no device at all.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "backends/sdl/audio.h"
#include "backends/sdl/browser.h"
#include "platform/elements.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/screen.h"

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
