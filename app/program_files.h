#pragma once

#include <filesystem>

namespace tr::app {

// Where the program's data lies.
struct ProgramFiles {
  std::filesystem::path assets;  // layouts, pictures, sounds, settings.json
  std::filesystem::path cooked;  // the PNGs cooked from the pictures' SVGs at build time
};

// An installed program (PREFIX/bin/threerooms) finds its data beside it, in
// PREFIX/share/threerooms/assets and .../cooked, wherever the prefix was moved; a program run
// from its build tree uses the checkout's assets and the build's cooked pictures. A non-empty
// `assetsOverride` (THREEROOMS_ASSETS) names the assets folder either way.
ProgramFiles findProgramFiles(const char* argv0, const char* assetsOverride);

}  // namespace tr::app
