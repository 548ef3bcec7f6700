// What the synthesiser makes of small recipes: pitches, lengths, filters, loops, repeats,
// echoes, levels and noise seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "backends/synth/recipe_book.h"
#include "signal_measures.h"

namespace tr {
namespace {

// The rate that render and at both fall back on, so sample positions agree with the clip as long
// as neither is given another. A test that renders at another rate has to pass that rate to at as
// well, as pitchAround does with the clip's own.
constexpr int kRate = 44100;

// Renders the one recipe "x" of a file made of `recipe`.
Pcm render(const std::string& recipe, int rate = kRate, const std::string& name = "x") {
  // The name becomes the JSON key and recipe is pasted in as raw JSON. Failures are recorded with
  // ADD_FAILURE because the ASSERT macros return without a value and cannot be used in a function
  // that gives back a Pcm. The caller then goes on with an empty clip, so a test that indexes
  // samples checks the size first.
  std::string error;
  auto book = RecipeBook::fromText("{\"" + name + "\": " + recipe + "}", "test.json", error);
  if (!book) {
    ADD_FAILURE() << error;
    return Pcm{};
  }
  auto pcm = book->render(name, rate, error);
  if (!pcm) {
    ADD_FAILURE() << error;
    return Pcm{};
  }
  // The clip sits inside a local optional, so the return would copy its samples without the move.
  return std::move(*pcm);
}

// Wraps the fields of one voice in a recipe that holds its note at full level for the given
// seconds, then releases it over 0.01 s, which makes 0.51 s by default. The fields must bring no
// "length" or "envelope" of their own, because a key given twice is refused.
std::string held(const std::string& voiceFields, double seconds = 0.5) {
  return R"({"voices": [{)" + voiceFields + R"(, "length": )" + std::to_string(seconds) +
         R"(, "envelope": {"attack": 0.005, "sustain": 1, "release": 0.01}}]})";
}

// Turns a time into a sample index, dropping any fraction: 0.25 s at 44100 Hz is sample 11025.
size_t at(double seconds, int rate = kRate) {
  return static_cast<size_t>(seconds * rate);
}

// Measures the pitch over the 30 ms that start at seconds, not centred on it. The period is looked
// for between rate / 4000 and rate / 40 samples, which is 11 to 1102 at 44.1 kHz, so pitches from
// about 40 Hz to 4 kHz can be found. A period of 0 comes back as 0 Hz, which fails any of the
// comparisons below.
double pitchAround(const Pcm& pcm, double seconds) {
  const size_t window = at(0.03, pcm.sampleRate);
  double period = testing::periodOf(pcm.samples, at(seconds, pcm.sampleRate), window,
                                    static_cast<size_t>(pcm.sampleRate / 4000),
                                    static_cast<size_t>(pcm.sampleRate / 40));
  return period > 0 ? pcm.sampleRate / period : 0;
}

TEST(Synthesis, EverySourcePlaysThePitchAskedFor) {
  struct Case {
    const char* voice;
    double hz;
  };
  // The hz column is the pitch heard, which is not always the one written. With harmonics [0, 1]
  // the fundamental is silent and 150 Hz sounds as 300, and a transpose of 12 semitones doubles
  // 440 to 880. C4 lies nine semitones under A4, so it is 440 * 2^(-9/12) = 261.6256 Hz.
  const Case cases[] = {
      {R"("source": "sine", "pitch": 440)", 440},
      {R"("source": "sine", "pitch": "A4")", 440},
      {R"("source": "triangle", "pitch": 330)", 330},
      {R"("source": "square", "pitch": 220)", 220},
      {R"("source": "square", "pitch": 220, "width": 0.25)", 220},
      {R"("source": "saw", "pitch": "C4")", 261.6256},
      {R"("source": "sine", "pitch": 200, "harmonics": [1, 0.5, 0.3])", 200},
      {R"("source": "sine", "pitch": 150, "harmonics": [0, 1])", 300},
      {R"("source": "fm", "pitch": 300, "fm": {"ratio": 1, "index": 1.5})", 300},
      {R"("source": "fm", "pitch": 300, "fm": {"ratio": 2, "index": 2})", 300},
      {R"("source": "pluck", "pitch": 220)", 220},
      {R"("source": "pluck", "pitch": 587.33, "damping": 0.1)", 587.33},
      {R"("source": "sine", "pitch": 440, "transpose": 12)", 880},
  };
  for (const Case& c : cases) {
    // Two rates show up a pitch that hangs on the sample rate. At 22050 Hz the 587.33 Hz string
    // has a period of 37.54 samples; rounded to 38 it would sound at 580.3 Hz, 1.2% flat and
    // outside the 0.5% allowed.
    for (int rate : {22050, 48000}) {
      Pcm pcm = render(held(c.voice), rate);
      EXPECT_NEAR(pitchAround(pcm, 0.2), c.hz, c.hz * 0.005) << c.voice << " at " << rate;
    }
  }
}

TEST(Synthesis, AClipLastsUntilItsLastSoundHasDiedAway) {
  struct Case {
    const char* what;
    std::string recipe;
    double seconds;
  };
  // Each length is the end of the last sound. At tempo 120 a beat is 0.5 s, so start and length
  // take 0.5 s each, while the release stays 0.2 s because envelope times are in seconds: 1.2 s.
  // In "A4 . B4:2" the rest fills a step, so B4 starts at 0.5 s and its decay ends at 0.6 s. The
  // last of four repeats starts at 3 * 0.2 s and decays for 0.05 s: 0.65 s.
  const Case cases[] = {
      {"struck", R"({"voices": [{"source": "sine", "pitch": 440,
                     "envelope": {"attack": 0.01, "decay": 0.3}}]})",
       0.31},
      {"struck ignores its length", R"({"voices": [{"source": "sine", "pitch": 440, "length": 3,
                     "envelope": {"attack": 0.01, "decay": 0.3}}]})",
       0.31},
      {"held", R"({"voices": [{"source": "sine", "pitch": 440, "length": 0.5,
                     "envelope": {"attack": 0.01, "sustain": 0.5, "release": 0.2}}]})",
       0.7},
      {"tempo", R"({"tempo": 120, "voices": [{"source": "sine", "pitch": 440, "length": 1,
                     "start": 1, "envelope": {"sustain": 0.5, "release": 0.2}}]})",
       1.2},
      {"notes", R"({"voices": [{"source": "sine", "notes": "A4 . B4:2",  "step": 0.25,
                     "envelope": {"attack": 0, "decay": 0.1}}]})",
       0.6},
      {"repeat", R"({"voices": [{"source": "noise", "envelope": {"attack": 0, "decay": 0.05},
                     "repeat": {"count": 4, "every": 0.2}}]})",
       0.65},
      {"latest voice", R"({"voices": [{"source": "sine", "pitch": 440},
                     {"source": "saw", "pitch": 220, "start": 1,
                      "envelope": {"attack": 0.01, "decay": 0.2}}]})",
       1.21},
  };
  for (const Case& c : cases) {
    Pcm pcm = render(c.recipe);
    EXPECT_NEAR(pcm.seconds(), c.seconds, 0.001) << c.what;
    EXPECT_FALSE(pcm.loops) << c.what;
  }
}

TEST(Synthesis, GlidesLandOnTheirTarget) {
  // pitchAround measures over 30 ms, so a moving pitch reads as the one 15 ms in.
  Pcm up = render(held(R"("source": "sine", "pitch": 440, "glide": {"to": 880, "time": 0.1})"));
  // The middle of the window is 0.035 s in, so 440 * 2^0.35, about 561 Hz, is expected. The glide
  // moves by equal intervals in equal times; one that moved evenly in Hz would read 594 here and
  // miss the tolerance of 10.
  EXPECT_NEAR(pitchAround(up, 0.02), 440 * std::exp2(0.035 / 0.1), 10);
  EXPECT_NEAR(pitchAround(up, 0.3), 880, 4);
  // Without a time the glide takes the whole note, release included: 1.01 s.
  Pcm down = render(held(R"("source": "saw", "pitch": 440, "glide": {"by": -12})", 1.0));
  for (double t : {0.05, 0.5, 0.9}) {
    // Halfway, at t = 0.5, the exponent is -0.515 / 1.01, which gives about 309 Hz.
    EXPECT_NEAR(pitchAround(down, t), 440 * std::exp2(-(t + 0.015) / 1.01), 4) << t;
  }
}

TEST(Synthesis, FiltersKeepTheirBand) {
  // Pink noise has the same energy in each of these bands until a filter takes some away.
  auto profile = [](const std::string& filter) {
    // The filter's fields follow the source in the same voice, and held closes the recipe after
    // them.
    Pcm pcm = render(held(R"("source": "pink", )" + filter, 1.0));
    return testing::bandProfile(pcm.samples, pcm.sampleRate, 10);  // 50 Hz .. 16 kHz
  };
  // Bands 0..9 each span 0.83 octave: band 2 is 160 to 280 Hz, band 6 is 1.6 to 2.8 kHz and
  // band 9 is 9 to 16 kHz.
  auto low = profile(R"("lowpass": 300)");
  EXPECT_GT(low[2], low[9] + 20);
  auto high = profile(R"("highpass": 6000)");
  EXPECT_GT(high[9], high[2] + 20);
  auto band = profile(R"("bandpass": {"freq": 2000, "q": 8})");
  // 2000 Hz falls in band 6, and at a q of 8 the pass band is about 250 Hz wide, so it fits inside
  // that band. The loudest band must therefore be this one and not a neighbour.
  EXPECT_EQ(std::max_element(band.begin(), band.end()) - band.begin(), 6);
  EXPECT_GT(band[6], band[2] + 15);
  EXPECT_GT(band[6], band[9] + 15);
  auto sweep = render(held(R"("source": "noise", "lowpass": {"freq": 200, "to": 8000})", 1.0));
  // Both windows last 0.2 s, so their energies compare directly. The filter opens from 200 Hz
  // towards 8000 Hz and lets more of the noise through later on.
  EXPECT_LT(testing::energy(sweep.samples, at(0.05), at(0.25)) * 3,
            testing::energy(sweep.samples, at(0.75), at(0.95)));
}

TEST(Synthesis, ALoopCarriesWhatRingsPastItsEndRoundToItsStart) {
  // A two-second loop whose only note starts at 1.5 s and sounds for 1.4 s.
  Pcm pcm = render(R"({"loop": 2, "voices": [{"source": "sine", "pitch": 300, "start": 1.5,
                       "length": 0.4, "envelope": {"attack": 0.05, "sustain": 1, "release": 1}}]})");
  // The loop sets the length, not the note, which rings until 2.9 s. The 0.9 s past the end are
  // added at the start, so 0 to 0.9 s sounds and the stretch from there to 1.5 s stays silent.
  ASSERT_EQ(pcm.samples.size(), at(2.0));
  EXPECT_TRUE(pcm.loops);
  const double tail = testing::energy(pcm.samples, at(0.0), at(0.3));
  const double silence = testing::energy(pcm.samples, at(1.0), at(1.45));
  EXPECT_GT(tail, 1e9);
  EXPECT_EQ(silence, 0);
  // The note goes on across the joint: the step there is one step of a 300 Hz sine.
  const std::vector<int16_t>& s = pcm.samples;
  const int joint = std::abs(s.front() - s.back());
  const int before = std::abs(s[s.size() - 1] - s[s.size() - 2]);
  const int after = std::abs(s[1] - s[0]);
  EXPECT_LE(joint, std::max(before, after) + 40);
  // Guards the comparison above: if the clip were silent at the joint, a step of 0 would pass
  // without showing that the note goes on.
  EXPECT_GT(std::abs(s.front()) + std::abs(s.back()), 0);
}

TEST(Synthesis, LoopsWrapEchoesToo) {
  Pcm pcm = render(R"({"loop": 1, "voices": [{"source": "sine", "pitch": 500, "start": 0.8,
                       "envelope": {"attack": 0.001, "decay": 0.05},
                       "echo": {"delay": 0.3, "feedback": 0.3}}]})");
  ASSERT_EQ(pcm.samples.size(), at(1.0));
  // The blip at 0.8 s echoes six times, from 1.1 s to 2.6 s: round the loop at 0.1 s, 0.4 s,
  // 0.7 s, 0 s, 0.3 s and 0.6 s.
  const double blip = testing::energy(pcm.samples, at(0.8), at(0.86));
  // Feedback scales the amplitude and energy goes with its square, so the first echo has 0.3^2 =
  // 0.09 of the blip's energy and the second 0.3^4 = 0.0081. The blip lasts 0.051 s, so a window
  // of 0.06 s holds it whole.
  EXPECT_NEAR(testing::energy(pcm.samples, at(0.1), at(0.16)) / blip, 0.09, 0.01);
  EXPECT_NEAR(testing::energy(pcm.samples, at(0.4), at(0.46)) / blip, 0.0081, 0.001);
  EXPECT_EQ(testing::energy(pcm.samples, at(0.17), at(0.29)), 0);
  EXPECT_EQ(testing::energy(pcm.samples, at(0.47), at(0.59)), 0);
}

TEST(Synthesis, RepeatsPlaceAndChangeEachCopy) {
  Pcm pcm = render(R"({"voices": [{"source": "sine", "pitch": 220, "length": 0.2,
                       "envelope": {"attack": 0.005, "sustain": 1, "release": 0.01},
                       "repeat": {"count": 3, "every": 0.4, "rise": 12, "fade": 0.5}}]})");
  // Copies start at 0, 0.4 and 0.8 s, and each is read 0.05 s in, past its attack. A rise of 12
  // semitones for each copy doubles the pitch every time.
  EXPECT_NEAR(pitchAround(pcm, 0.05), 220, 2);
  EXPECT_NEAR(pitchAround(pcm, 0.45), 440, 3);
  EXPECT_NEAR(pitchAround(pcm, 0.85), 880, 6);
  const double first = testing::energy(pcm.samples, at(0.0), at(0.2));
  const double second = testing::energy(pcm.samples, at(0.4), at(0.6));
  // A fade of 0.5 halves the amplitude, so a quarter of the energy is left. The two windows are
  // equally long and the change of pitch does not alter the energy.
  EXPECT_NEAR(second / first, 0.25, 0.02);
  // Between the copies only the settling of the filter that centres a one-shot, far under
  // anything heard (-60 dB).
  EXPECT_LT(testing::energy(pcm.samples, at(0.25), at(0.38)) / first, 1e-6);
}

TEST(Synthesis, EchoesRepeatAfterTheirDelayFadingByTheFeedback) {
  Pcm pcm = render(R"({"voices": [{"source": "triangle", "pitch": 400,
                       "envelope": {"attack": 0.002, "decay": 0.05},
                       "echo": {"delay": 0.25, "feedback": 0.4}}]})");
  // Later windows are divided by this one, so the level the clip is scaled to cancels out. An
  // amplitude feedback of 0.4 leaves 0.4^2 = 0.16 of the energy, then 0.4^4 = 0.0256.
  const double dry = testing::energy(pcm.samples, at(0.0), at(0.06));
  EXPECT_NEAR(testing::energy(pcm.samples, at(0.25), at(0.31)) / dry, 0.16, 0.02);
  EXPECT_NEAR(testing::energy(pcm.samples, at(0.5), at(0.56)) / dry, 0.0256, 0.004);
  EXPECT_EQ(testing::energy(pcm.samples, at(0.1), at(0.24)), 0);
}

TEST(Synthesis, TheLoudestSampleSitsAtTheRecipesLevel) {
  for (double level : {0.3, 0.8, 1.0}) {
    // Gains of 3 and 4 would push the sum of the voices far past full scale. The peak still has to
    // land on the level, for instance 0.3 * 32767 = 9830, so the finished mix is scaled and not
    // cut off. The tolerance of 1 allows for rounding.
    Pcm pcm = render(R"({"level": )" + std::to_string(level) +
                     R"(, "voices": [{"source": "saw", "pitch": 100, "gain": 3, "length": 0.3,
                         "envelope": {"sustain": 1}}, {"source": "noise", "gain": 4}]})");
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(peak, level * 32767, 1) << level;
  }
}

TEST(Synthesis, OneShotsFadeAtBothEnds) {
  // A square starts at full height: the fade takes the edge off.
  Pcm pcm = render(R"({"voices": [{"source": "square", "pitch": 100, "length": 0.2,
                       "envelope": {"attack": 0, "sustain": 1, "release": 0}}]})");
  ASSERT_GT(pcm.samples.size(), 100u);
  EXPECT_EQ(pcm.samples.front(), 0);
  EXPECT_EQ(pcm.samples.back(), 0);
  // Half a period of 100 Hz is about 220 samples, so samples 10 and 60 lie on the same flat
  // stretch of the square, and a difference between them comes from the fade.
  EXPECT_LT(std::abs(pcm.samples[10]), std::abs(pcm.samples[60]));
}

TEST(Synthesis, NoiseFollowsTheSeed) {
  // The same voice goes under different names and seeds. Without a seed the name decides the
  // noise, so "a" repeats itself and "b" differs. A seed in the recipe takes the place of the
  // name: seed 7 gives the same samples under both.
  const std::string noise = R"("voices": [{"source": "noise", "envelope": {"decay": 0.2}}])";
  Pcm a = render("{" + noise + "}", kRate, "a");
  Pcm again = render("{" + noise + "}", kRate, "a");
  Pcm b = render("{" + noise + "}", kRate, "b");
  Pcm seeded1 = render(R"({"seed": 7, )" + noise + "}", kRate, "a");
  Pcm seeded2 = render(R"({"seed": 7, )" + noise + "}", kRate, "b");
  Pcm seeded3 = render(R"({"seed": 8, )" + noise + "}", kRate, "a");
  EXPECT_TRUE(a.samples == again.samples);
  EXPECT_FALSE(a.samples == b.samples) << "each name brings its own noise";
  EXPECT_TRUE(seeded1.samples == seeded2.samples);
  EXPECT_FALSE(seeded1.samples == seeded3.samples);
  // Unequal samples could still be a scaled or inverted copy of the same noise. A correlation near
  // zero in either direction rules that out.
  EXPECT_LT(std::abs(testing::correlation(std::vector<double>(a.samples.begin(), a.samples.end()),
                                          std::vector<double>(b.samples.begin(), b.samples.end()))),
            0.1);
}

TEST(Synthesis, EnvelopesRiseAndFall) {
  Pcm pcm = render(R"({"voices": [{"source": "sine", "pitch": 1000, "length": 0.6,
                       "envelope": {"attack": 0.2, "decay": 0.2, "sustain": 0.5,
                                    "release": 0.2}}]})");
  // Root mean square in sample units. The windows below that compare with a set level span whole
  // cycles of the 1000 Hz tone, 20 and 100 of them, so no part cycle tilts the result.
  auto rms = [&](double from, double to) {
    return std::sqrt(testing::energy(pcm.samples, at(from), at(to)) /
                     static_cast<double>(at(to) - at(from)));
  };
  // The root mean square of a sine whose peak is at 0.8 of full scale, the level a recipe gets
  // when it names none: about 18536.
  const double full = 32767 * 0.8 / std::sqrt(2.0);
  EXPECT_NEAR(rms(0.09, 0.11), full * 0.5, full * 0.03);  // half way up the attack
  EXPECT_NEAR(rms(0.45, 0.55), full * 0.5, full * 0.02);  // sustaining
  // The last quarter of the release. Falling in a straight line from 0.5, the level would still
  // average about 7% of full here, so the limit of 2% asks for a release that drops faster at
  // first.
  EXPECT_LT(rms(0.75, 0.8), full * 0.02);                 // released
  EXPECT_NEAR(pcm.seconds(), 0.8, 0.001);
}

}  // namespace
}  // namespace tr
