// The real recipe file: every clip the layouts name is there, sounds right for its use, and
// differs from the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backends/synth/loudness.h"
#include "backends/synth/recipe_book.h"
#include "signal_measures.h"

namespace tr {
namespace {

constexpr int kRate = 44100;

struct GameClip {
  const char* name;
  double shortest;  // seconds
  double longest;
  bool loops;
};

// Every clip the title, game and music objects name, with the length its use allows.
constexpr GameClip kGameClips[] = {
    {"GAME", 0.5, 2.5, false},
    {"push2", 0.03, 0.3, false},
    {"song1", 2.5, 3.8, false},
    {"unlock", 0.4, 1.5, false},
    {"open", 0.2, 1.0, false},
    {"get", 0.3, 1.5, false},
    {"ItemGet", 0.5, 2.5, false},
    {"push1", 0.01, 0.15, false},
    {"refuse", 0.1, 0.4, false},
    {"wrong", 0.15, 0.6, false},
    {"steps", 0.6, 1.3, false},
    {"lastunlock", 1.5, 6, false},
    {"tetugousi_Oto", 0.6, 2.5, false},
    {"clearsong", 4, 6, false},
    {"book_Oto", 0.15, 0.8, false},
    {"Gi_Oto", 0.6, 2.5, false},
    {"Kusa_Oto", 0.2, 1.2, false},
    {"Kabotya_Oto", 0.15, 0.8, false},
    {"water", 0.4, 2, false},
    {"water_Oto", 0.6, 2.5, false},
    {"fire_Oto", 0.6, 2.5, false},
    {"tetu_Oto", 0.2, 1.2, false},
    {"tuti_Oto", 0.3, 1.5, false},
    {"Enpitu_Oto", 0.3, 1.5, false},
    {"yogore_Oto", 0.3, 1.5, false},
    {"wine_Oto", 0.6, 2.5, false},
    {"Kami_Oto", 0.2, 1.2, false},
    {"bgm1", 20, 40, true},
    {"bgm2", 20, 40, true},
};

std::optional<RecipeBook> loadGameBook(std::string& error) {
  return RecipeBook::load(std::string(TR_ASSETS_DIR) + "/sounds/recipes.json", error);
}

// A failed render is recorded as a non-fatal failure and yields an empty clip, so the calling test
// runs on. ASSERT_* would not compile here, since it needs a function returning void.
Pcm renderOrFail(const RecipeBook& book, const std::string& name, int rate = kRate) {
  std::string error;
  auto pcm = book.render(name, rate, error);
  if (!pcm) {
    ADD_FAILURE() << error;
    return Pcm{};
  }
  return std::move(*pcm);
}

// The vectors are compared element by element, so a missing, extra or repeated clip fails, and
// names() has to return its list in ascending order.
TEST(GameSounds, TheFileHoldsExactlyTheClipsTheGameNames) {
  std::string error;
  auto book = loadGameBook(error);
  ASSERT_TRUE(book) << error;
  std::vector<std::string> expected;
  for (const GameClip& clip : kGameClips) expected.emplace_back(clip.name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(book->names(), expected);
}

TEST(GameSounds, EveryClipRendersAtALengthFitForItsUseWithoutClipping) {
  std::string error;
  auto book = loadGameBook(error);
  ASSERT_TRUE(book) << error;
  for (const GameClip& clip : kGameClips) {
    SCOPED_TRACE(clip.name);
    Pcm pcm = renderOrFail(*book, clip.name);
    // The peak, front() and back() below all need at least one sample, so an empty clip ends the
    // test here.
    ASSERT_FALSE(pcm.samples.empty());
    EXPECT_EQ(pcm.sampleRate, kRate);
    EXPECT_EQ(pcm.loops, clip.loops);
    EXPECT_GE(pcm.seconds(), clip.shortest);
    EXPECT_LE(pcm.seconds(), clip.longest);
    int peak = 0;
    // Widened to int, a sample of -32768 counts as 32768, so reaching full scale on either side
    // fails the check below.
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767) << "the clip reaches full scale";
    // Integer division gives 8191, so the loudest sample has to reach at least 8192.
    EXPECT_GT(peak, 32767 / 4) << "the clip is nearly silent";
    if (!clip.loops) {
      // One-shots fade in and out, so starting or stopping one never clicks.
      EXPECT_LE(std::abs(pcm.samples.front()), 1);
      EXPECT_LE(std::abs(pcm.samples.back()), 1);
    }
  }
}

// Comparing a with b catches state left in a book by an earlier render; comparing a with c catches
// anything that differs between two loads of the file. Samples must match exactly, with no
// tolerance.
TEST(GameSounds, RenderingIsTheSameOnEveryRun) {
  std::string error;
  auto first = loadGameBook(error);
  ASSERT_TRUE(first) << error;
  auto second = loadGameBook(error);
  ASSERT_TRUE(second) << error;
  for (const GameClip& clip : kGameClips) {
    SCOPED_TRACE(clip.name);
    Pcm a = renderOrFail(*first, clip.name);
    Pcm b = renderOrFail(*first, clip.name);
    Pcm c = renderOrFail(*second, clip.name);
    EXPECT_TRUE(a.samples == b.samples);
    EXPECT_TRUE(a.samples == c.samples);
  }
}

// Played round, the last sample runs into the first: that step must look like any other step
// around it, not like a click.
TEST(GameSounds, MusicLoopsWithoutAClick) {
  std::string error;
  auto book = loadGameBook(error);
  ASSERT_TRUE(book) << error;
  for (const char* track : {"bgm1", "bgm2"}) {
    SCOPED_TRACE(track);
    for (int rate : {44100, 48000}) {
      Pcm pcm = renderOrFail(*book, track, rate);
      const std::vector<int16_t>& s = pcm.samples;
      ASSERT_GT(s.size(), 1000u);
      // For a clip of N samples, step(N) compares s[0] with s[N - 1], which is the loop joint.
      // Adding s.size() before subtracting 1 keeps the unsigned index from wrapping when i is 0.
      auto step = [&](size_t i) {  // from sample i - 1 to sample i, round the loop
        return std::abs(s[i % s.size()] - s[(i + s.size() - 1) % s.size()]);
      };
      std::vector<int> steps;
      // Stops at step(N - 1), so the joint is not part of the figures it is judged against.
      for (size_t i = 1; i < s.size(); ++i) steps.push_back(step(i));
      // Finds the 99th percentile without a full sort: with 1,000,000 steps, the element at index
      // 990,000 lands in its sorted place, and no more than 9,999 steps can be larger.
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
      const int typical = steps[steps.size() * 99 / 100];
      int nearby = 0;
      // Takes the largest of the 32 steps after the joint and the 32 before it. Starting i at 1
      // leaves out the joint itself, and the size check above keeps the two windows from
      // overlapping.
      for (size_t i = 1; i <= 32; ++i) nearby = std::max({nearby, step(i), step(s.size() - i)});
      const int joint = step(s.size());
      EXPECT_LE(joint, typical) << "at " << rate << " Hz";
      // The percentile covers the whole track, so a joint in a quiet passage could pass it and
      // still stand out; this limit is local. A nearby step of 10 allows 10 * 3 / 2 + 8 = 23, and
      // the 8 leaves room for small steps where the surroundings are nearly flat.
      EXPECT_LE(joint, nearby * 3 / 2 + 8) << "at " << rate << " Hz";
    }
  }
}

// Each kind of clip keeps to its own loudness, so none is lost under the music or shouts over
// the rest, and a fanfare is what ducks the music.
TEST(GameSounds, EveryClipSitsInItsKindsLoudnessBand) {
  std::string error;
  auto book = loadGameBook(error);
  ASSERT_TRUE(book) << error;
  const std::set<std::string> fanfares = {"GAME", "song1", "clearsong", "lastunlock"};
  const std::set<std::string> clicks = {"push1", "push2"};
  for (const GameClip& clip : kGameClips) {
    SCOPED_TRACE(clip.name);
    Pcm pcm = renderOrFail(*book, clip.name);
    const synth::Kind expected = clip.loops                  ? synth::Kind::Music
                                 : fanfares.count(clip.name) ? synth::Kind::Fanfare
                                 : clicks.count(clip.name)   ? synth::Kind::Click
                                                             : synth::Kind::Feedback;
    EXPECT_EQ(pcm.kind, expected);
    const double lufs = synth::measureLoudness(pcm.samples, pcm.sampleRate).lufs;
    EXPECT_NEAR(lufs, synth::kindInfo(pcm.kind).targetLufs, synth::kLoudnessTolerance);
  }
}

// Nothing is spent where it is not heard: no clip sits off centre, rumbles under 30 Hz or
// hisses over 16 kHz.
TEST(GameSounds, EveryClipIsCentredAndKeepsToTheHeardBand) {
  std::string error;
  auto book = loadGameBook(error);
  ASSERT_TRUE(book) << error;
  for (const GameClip& clip : kGameClips) {
    SCOPED_TRACE(clip.name);
    Pcm pcm = renderOrFail(*book, clip.name);
    double mean = 0;
    for (int16_t s : pcm.samples) mean += s / 32768.0;
    mean /= static_cast<double>(pcm.samples.size());
    EXPECT_LT(std::abs(mean), 0.001) << "off centre";
    const double rumble = testing::powerShare(pcm.samples, pcm.sampleRate, 0, 30);
    const double hiss = testing::powerShare(pcm.samples, pcm.sampleRate, 16000, 1e9);
    EXPECT_LT(rumble, 0.05) << "of its power under 30 Hz";
    EXPECT_LT(hiss, 0.05) << "of its power over 16 kHz";
  }
}

// Two clips count as near copies when their spectra, their loudness over time and their
// lengths all match closely.
TEST(GameSounds, NoTwoClipsAreNearCopies) {
  std::string error;
  auto book = loadGameBook(error);
  ASSERT_TRUE(book) << error;
  // What is compared of a clip. Each clip gets the same number of bands and contour points
  // whatever its length, so the lists can be correlated one to one.
  struct Print {
    std::string name;
    std::vector<double> bands;
    std::vector<double> contour;
    double seconds;
  };
  std::vector<Print> prints;
  for (const GameClip& clip : kGameClips) {
    Pcm pcm = renderOrFail(*book, clip.name, 22050);
    prints.push_back({clip.name, testing::bandProfile(pcm.samples, pcm.sampleRate, 24),
                      testing::loudnessContour(pcm.samples, 16), pcm.seconds()});
  }
  for (size_t i = 0; i < prints.size(); ++i) {
    // Starting at i + 1 takes each pair once and never a clip with itself; 26 clips give 325
    // pairs.
    for (size_t j = i + 1; j < prints.size(); ++j) {
      const Print& a = prints[i];
      const Print& b = prints[j];
      double spectrum = testing::correlation(a.bands, b.bands);
      double shape = testing::correlation(a.contour, b.contour);
      // The absolute log of the ratio is the same whichever clip is longer. Lengths of 1.0 s and
      // 1.1 s give about 0.095, under the 0.1 limit; 1.0 s and 1.2 s give about 0.18, enough to
      // tell the clips apart.
      double lengths = std::abs(std::log(a.seconds / b.seconds));
      bool nearCopy = spectrum > 0.97 && shape > 0.97 && lengths < 0.1;
      EXPECT_FALSE(nearCopy) << a.name << " and " << b.name << ": spectra " << spectrum
                             << ", loudness " << shape << ", lengths " << a.seconds << " s and "
                             << b.seconds << " s";
    }
  }
}

}  // namespace
}  // namespace tr
