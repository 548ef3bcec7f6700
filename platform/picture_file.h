#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tr {

// The largest width or height, in pixels, a picture may declare: three times the tallest
// picture the game draws (a 720 × 1280 screen), and a 4096 × 4096 picture already takes 64 MB
// once decoded. An SVG declaring more would be drawn at that size (20000 × 20000 takes
// gigabytes) before any renderer refused it.
inline constexpr double kMaxPictureSide = 4096;

// What is wrong with `relative` (a path written under the assets folder, with no ".." and no
// root) as a picture to draw, or "" when it is good. The file must exist, and its real place,
// symlinks followed, must be inside the assets folder: a link there does not make any file of
// the machine a picture. An SVG must declare its size (width and height, or a viewBox) within
// kMaxPictureSide. Messages name the picture as `relative` writes it.
std::string checkPictureFile(const std::filesystem::path& assetsDir,
                             const std::filesystem::path& relative);

// The width and height, in pixels, the <svg> element at the start of `text` declares: from
// its width and height (px, pt, pc, in, cm, mm or none), else from its viewBox. Empty when it
// declares none that can be read.
struct PictureSize {
  double width = 0;
  double height = 0;
};
std::optional<PictureSize> svgDeclaredSize(std::string_view text);

}  // namespace tr
