#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/synth/recipe.h"

namespace tr::synth {

// Reads and checks every recipe of a recipes file (the text of assets/sounds/recipes.json).
// On any fault returns nothing and puts into `error` one message that starts with `fileName`
// and names the recipe, the voice and the field at fault; anything checked here is safe to
// render.
std::optional<std::vector<Recipe>> parseRecipes(std::string_view text, std::string_view fileName,
                                                std::string& error);

// The longest clip a recipe may make, in seconds.
inline constexpr double kMaxClipSeconds = 120;

}  // namespace tr::synth
