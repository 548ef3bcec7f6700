/*
 * Turns recipe text into a book of sounds that can be looked up by name and rendered to 16-bit
 * clips. Text from a file or from memory goes through fromText, so both meet the same checks
 * before a book exists. The constructor sorts the recipes by name and the lookups rest on that
 * order through find. After that the public methods are const, and each render works from the
 * stored recipe afresh.
 */
#include "backends/synth/recipe_book.h"

#include <algorithm>
#include <cstdint>

#include "backends/synth/clip_renderer.h"
#include "backends/synth/recipe_parser.h"
#include "platform/file_text.h"

namespace tr {

namespace {

// Far more than any recipe file needs; a bigger file is a mistake, not sounds.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

// The reason from readFileText gets the file's name put in front here, since load passes `error`
// on untouched.
std::optional<std::string> readFile(const std::filesystem::path& file, std::string& error) {
  std::string text;
  std::string problem;
  if (!readFileText(file, kMaxFileBytes, "a recipe file", text, problem)) {
    error = file.string() + ": " + problem;
    return std::nullopt;
  }
  return text;
}

}  // namespace

RecipeBook::RecipeBook(std::string fileName, std::vector<synth::Recipe> recipes)
    : fileName_(std::move(fileName)), recipes_(std::move(recipes)) {
  // find searches by halves and names() promises sorted output, so both depend on this sort using
  // the same `<` on names.
  std::sort(recipes_.begin(), recipes_.end(),
            [](const synth::Recipe& a, const synth::Recipe& b) { return a.name < b.name; });
}

std::optional<RecipeBook> RecipeBook::load(const std::filesystem::path& file, std::string& error) {
  auto text = readFile(file, error);
  if (!text) return std::nullopt;
  return fromText(*text, file.string(), error);
}

std::optional<RecipeBook> RecipeBook::fromText(std::string_view text, std::string_view fileName,
                                               std::string& error) {
  auto recipes = synth::parseRecipes(text, fileName, error);
  if (!recipes) return std::nullopt;
  return RecipeBook(std::string(fileName), std::move(*recipes));
}

std::vector<std::string> RecipeBook::names() const {
  std::vector<std::string> names;
  for (const synth::Recipe& r : recipes_) names.push_back(r.name);
  return names;
}

bool RecipeBook::contains(std::string_view name) const {
  return find(name) != nullptr;
}

std::optional<double> RecipeBook::level(std::string_view name) const {
  const synth::Recipe* recipe = find(name);
  return recipe ? std::optional<double>(recipe->level) : std::nullopt;
}

std::optional<synth::Kind> RecipeBook::kind(std::string_view name) const {
  const synth::Recipe* recipe = find(name);
  return recipe ? std::optional<synth::Kind>(recipe->kind) : std::nullopt;
}

// The pointer leads into recipes_, so it holds only while the book stays alive and unmoved.
const synth::Recipe* RecipeBook::find(std::string_view name) const {
  auto it = std::lower_bound(recipes_.begin(), recipes_.end(), name,
                             [](const synth::Recipe& r, std::string_view n) { return r.name < n; });
  // lower_bound gives the first name not below the one asked for, which may be a later name or the
  // end, hence both tests.
  return it != recipes_.end() && it->name == name ? &*it : nullptr;
}

std::optional<Pcm> RecipeBook::render(std::string_view name, int sampleRate,
                                      std::string& error) const {
  const synth::Recipe* recipe = find(name);
  if (!recipe) {
    error = fileName_ + ": no sound recipe named '" + std::string(name) + "'";
    return std::nullopt;
  }
  // Both limits are themselves allowed: 8000 and 192000 pass, 7999 does not.
  if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) {
    error = "cannot render '" + std::string(name) + "' at " + std::to_string(sampleRate) +
            " Hz: the sample rate must be from " + std::to_string(kMinSampleRate) + " to " +
            std::to_string(kMaxSampleRate) + " Hz";
    return std::nullopt;
  }
  Pcm pcm;
  pcm.sampleRate = sampleRate;
  pcm.loops = recipe->loops();
  pcm.kind = recipe->kind;
  pcm.samples = synth::toPcm16(synth::renderMix(*recipe, sampleRate), recipe->level);
  return pcm;
}

}  // namespace tr
