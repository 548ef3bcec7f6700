#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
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
  // relative paths, and below its 2x/ the same cooked at twice the size; it may be empty or
  // absent.
  PictureFiles(std::filesystem::path assetsDir, std::filesystem::path cookedDir);
  // The assets folder with the pictures cooked by this build.
  static PictureFiles forBuild(std::filesystem::path assetsDir);

  // The file to load for a sprite's source ("pictures/door.svg"): the cooked PNG of an SVG
  // when there is one no older than the SVG (of the set in use, else of the layout's size),
  // else the source file itself.
  std::filesystem::path fileFor(std::string_view source) const;
  // The set of cooked pictures in use: 1 (the layout's size) or 2 (twice it). Every copy of
  // these files follows the one choice, so the painter and those reading pictures ahead for
  // it on other threads read the same set.
  int pictureSet() const { return *set_; }
  // Whether pictures were cooked at twice the size: without them the set stays 1.
  bool hasSharpSet() const { return hasSharpSet_; }
  void usePictureSet(int set) { *set_ = set; }
  // The set to draw from where the layout is drawn at `scale` pixels a unit: larger than
  // 1.25, the pictures cooked at twice the layout's size are sharper than the others scaled
  // up.
  int setFor(float scale) const { return scale > 1.25f && hasSharpSet_ ? 2 : 1; }
  const std::filesystem::path& assetsDir() const { return assetsDir_; }

 private:
  std::filesystem::path cookedIn(const std::filesystem::path& dir, std::string_view source) const;

  std::filesystem::path assetsDir_;
  std::filesystem::path cookedDir_;
  bool hasSharpSet_ = false;
  std::shared_ptr<std::atomic<int>> set_ = std::make_shared<std::atomic<int>>(1);
};

// One message for each file the screen needs that is not there: a sprite's picture, the emoji
// font when some sprite is drawn with it, the text font when the screen shows any text.
std::vector<std::string> missingFiles(const Screen& screen, const PictureFiles& pictures,
                                      const FontFiles& fonts);

}  // namespace tr::sdl
