/*
 * Renders each recipe of a sound book, measures the clip and reports those whose loudness or DC
 * offset is out of bounds. runCheckSounds picks the file, loads the book and adds up what
 * checkClip returns for each name. Measurements and the closing summary go to stdout, problems to
 * stderr. The exit status is 0 without problems, 1 with any, and 2 for a bad command line.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "backends/synth/loudness.h"
#include "backends/synth/recipe_book.h"

namespace tr::app {

namespace {

// The rate the game renders at; loudness hardly moves with it.
constexpr int kSampleRate = 44100;
// A mean this far from zero is a voice that sits off centre: it wastes headroom and thumps
// when the clip starts and stops.
constexpr double kMostDc = 0.001;

// Zero has no finite value in decibels, so it is caught before the conversion and printed as a
// word.
std::string decibels(double share) {
  if (share <= 0) return "silent";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", synth::toDecibels(share));
  return text;
}

// One clip's line of the report, and the problems found with it (said on stderr).
int checkClip(const RecipeBook& book, const std::string& name, const std::string& file) {
  std::string error;
  // A recipe that cannot be rendered counts as one problem and gets no line of measurements.
  const std::optional<Pcm> pcm = book.render(name, kSampleRate, error);
  if (!pcm) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const synth::KindInfo& kind = synth::kindInfo(pcm->kind);
  const synth::LoudnessMeasure m = synth::measureLoudness(pcm->samples, kSampleRate);
  const double low = kind.targetLufs - synth::kLoudnessTolerance;
  const double high = kind.targetLufs + synth::kLoudnessTolerance;
  std::printf("%-14s %-9s %6.1f LUFS (%.0f to %.0f)  peak %5s dBFS  DC %+.4f\n", name.c_str(),
              kind.name, m.lufs, low, high, decibels(m.peak).c_str(), m.dc);
  int problems = 0;
  // Written as a negated "inside the band" so that a NaN, for which both comparisons are false, is
  // counted as a problem too.
  if (!(m.lufs >= low && m.lufs <= high)) {
    ++problems;
    const double level = *book.level(name);
    // Every 20 dB is a factor of ten in level. A clip at level 0.5 that measures -26 LUFS against
    // a target of -20 needs 0.5 * 10^(6/20), about 1.00.
    const double toTarget = level * std::pow(10.0, (kind.targetLufs - m.lufs) / 20);
    // The level scales the whole clip, so its loudness moves by as many decibels.
    const double atFullLevel = m.lufs + synth::toDecibels(1 / level);
    char advice[200];
    // This test comes first because an infinite loudness would make the figures of the other
    // branches meaningless.
    if (!std::isfinite(m.lufs)) {
      std::snprintf(advice, sizeof advice, "it is silent");
    } else if (toTarget <= 1) {
      std::snprintf(advice, sizeof advice, "a level of %.2f brings it to %.0f LUFS", toTarget,
                    kind.targetLufs);
    } else if (atFullLevel >= low + 0.5) {
      // Into the band with a little to spare, though not up to the target.
      const double toBand = level * std::pow(10.0, (low + 0.5 - m.lufs) / 20);
      std::snprintf(advice, sizeof advice,
                    "a level of %.2f brings it into the band, at %.1f LUFS; its peaks keep it "
                    "from %.0f",
                    toBand, low + 0.5, kind.targetLufs);
    } else {
      std::snprintf(advice, sizeof advice,
                    "even at level 1 it reaches only %.1f LUFS: its peaks stand far above the "
                    "rest, so lower its sharpest voice or lengthen what sustains",
                    atFullLevel);
    }
    std::fprintf(stderr, "%s: recipe '%s': %.1f LUFS is %s the %s band of %.0f to %.0f LUFS; %s\n",
                 file.c_str(), name.c_str(), m.lufs, m.lufs > high ? "over" : "under", kind.name,
                 low, high, advice);
  }
  // Either sign counts, and a clip already out of its loudness band can add a second problem here.
  if (std::abs(m.dc) > kMostDc) {
    ++problems;
    std::fprintf(stderr, "%s: recipe '%s': a DC offset of %+.4f of full scale (at most %.4f)\n",
                 file.c_str(), name.c_str(), m.dc, kMostDc);
  }
  return problems;
}

}  // namespace

int runCheckSounds(const CommandContext& ctx) {
  std::filesystem::path file = ctx.assetsDir / "sounds" / "recipes.json";
  bool optionsEnded = false;
  bool named = false;
  for (const std::string& arg : ctx.args) {
    // After "--" a name that starts with a dash is taken as the file. A lone "-" is taken as one
    // even without it.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if ((!optionsEnded && arg.size() > 1 && arg[0] == '-') || named) {
      std::fprintf(stderr, "threerooms check-sounds: %s \"%s\" (see threerooms --help)\n",
                   named ? "one recipe file at a time, not also" : "unknown option", arg.c_str());
      return 2;
    }
    file = arg;
    named = true;
  }
  std::string error;
  const std::optional<RecipeBook> book = RecipeBook::load(file, error);
  if (!book) {
    std::fprintf(stderr, "%s\n", error.c_str());
    // The summary is printed here too, so stdout ends with a count even when no recipe could be
    // read.
    std::printf("sound recipes checked, 1 problem\n");
    return 1;
  }
  const std::vector<std::string> names = book->names();
  int problems = 0;
  // A faulty clip does not stop the loop, so one run lists the problems of the whole book.
  for (const std::string& name : names) problems += checkClip(*book, name, file.string());
  std::printf("%zu sound %s checked, ", names.size(), names.size() == 1 ? "recipe" : "recipes");
  if (problems == 0) {
    std::printf("no problems\n");
  } else {
    std::printf("%d %s\n", problems, problems == 1 ? "problem" : "problems");
  }
  return problems == 0 ? 0 : 1;
}

}  // namespace tr::app
