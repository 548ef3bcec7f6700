#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/synth/recipe.h"

namespace tr {

// A rendered clip: mono, signed 16-bit.
struct Pcm {
  int sampleRate = 0;
  bool loops = false;  // a music track: its last sample runs on into its first
  synth::Kind kind = synth::Kind::Feedback;
  std::vector<int16_t> samples;

  double seconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0;
  }
};

// The game's sounds, made from the recipes of assets/sounds/recipes.json (the format is
// described in assets/sounds/README.md). Every recipe is checked when the file is read, so
// rendering a recipe that loaded cannot fail. Rendering is deterministic: a recipe gives the
// same samples on every run, its noise included.
class RecipeBook {
 public:
  // Reads the file. On failure returns nothing and puts into `error` a message that names the
  // file and, as far as they are known, the recipe, the voice and the field at fault, or the
  // line and column of a JSON mistake.
  static std::optional<RecipeBook> load(const std::filesystem::path& file, std::string& error);
  // The same from text already in memory; `fileName` names it in messages.
  static std::optional<RecipeBook> fromText(std::string_view text, std::string_view fileName,
                                            std::string& error);

  // Every recipe name, sorted.
  std::vector<std::string> names() const;
  bool contains(std::string_view name) const;
  // The named recipe's level and kind as the file gives them; nothing for an unknown name.
  std::optional<double> level(std::string_view name) const;
  std::optional<synth::Kind> kind(std::string_view name) const;

  // The named recipe at `sampleRate` Hz (8000 to 192000), normalised so its peak stays under
  // full scale. On an unknown name or rate returns nothing and says so in `error`.
  std::optional<Pcm> render(std::string_view name, int sampleRate, std::string& error) const;

  static constexpr int kMinSampleRate = 8000;
  static constexpr int kMaxSampleRate = 192000;

 private:
  RecipeBook(std::string fileName, std::vector<synth::Recipe> recipes);
  const synth::Recipe* find(std::string_view name) const;

  std::string fileName_;
  std::vector<synth::Recipe> recipes_;  // sorted by name
};

}  // namespace tr
