#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"

namespace tr {
class Screen;
}

namespace tr::sdl {

// The fonts the backend draws with.
struct FontFiles {
  std::filesystem::path text;   // every Text element
  std::filesystem::path emoji;  // sprites written "emoji:<glyphs>"

  // The fonts this build was configured with (DejaVu Sans and Noto Color Emoji).
  static FontFiles installed();
};

// Where the picture of a sprite comes from.
class PictureFiles {
 public:
  // `cookedDir` holds the PNGs cooked from the SVGs of assets/ at build time, at the same
  // relative paths; it may be empty or absent.
  PictureFiles(std::filesystem::path assetsDir, std::filesystem::path cookedDir);
  // The assets folder with the pictures cooked by this build.
  static PictureFiles forBuild(std::filesystem::path assetsDir);

  // The file to load for a sprite's source ("pictures/door.svg"): the cooked PNG of an SVG
  // when there is one no older than the SVG, else the source file itself.
  std::filesystem::path fileFor(std::string_view source) const;
  const std::filesystem::path& assetsDir() const { return assetsDir_; }

 private:
  std::filesystem::path assetsDir_;
  std::filesystem::path cookedDir_;
};

// One message for each file the screen needs that is not there: a sprite's picture, the emoji
// font when some sprite is drawn with it, the text font when the screen shows any text.
std::vector<std::string> missingFiles(const Screen& screen, const PictureFiles& pictures,
                                      const FontFiles& fonts);

}  // namespace tr::sdl
