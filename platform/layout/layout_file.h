#pragma once

#include <filesystem>
#include <string>

namespace tr::layout {

// Reads a whole layout file (a screen or one of its parts) into `text`. On failure returns
// false with `problem` saying why in a few words ("no such file", "too large for a layout").
bool readLayoutFile(const std::filesystem::path& file, std::string& text, std::string& problem);

}  // namespace tr::layout
