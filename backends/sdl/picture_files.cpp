/*
 * Finds the file to read a sprite source from, and lists what a screen lacks. fileFor() tries the
 * cooked 2x folder when picture set 2 is in use, then the plain cooked folder; cookedIn() falls
 * back to the original in the assets folder, which is also where sources other than SVG come from.
 * missingFiles() asks fileFor() as the decoder does, so both look at the same paths.
 */
#include "backends/sdl/picture_files.h"

#include <system_error>

#include "platform/elements.h"
#include "platform/scene_object.h"
#include "platform/screen.h"

namespace tr::sdl {

namespace fs = std::filesystem;

FontFiles FontFiles::installed() {
  return FontFiles{TR_TEXT_FONT, TR_EMOJI_FONT};
}

PictureFiles::PictureFiles(fs::path assetsDir, fs::path cookedDir)
    : assetsDir_(std::move(assetsDir)), cookedDir_(std::move(cookedDir)) {
  std::error_code error;
  // The error_code form does not throw: a folder that is absent or cannot be read counts as no
  // sharp set.
  hasSharpSet_ = !cookedDir_.empty() && fs::is_directory(cookedDir_ / "2x", error);
}

PictureFiles PictureFiles::forBuild(fs::path assetsDir) {
  return PictureFiles(std::move(assetsDir), TR_COOKED_DIR);
}

fs::path PictureFiles::fileFor(std::string_view source) const {
  if (pictureSet() == 2 && !cookedDir_.empty()) {
    fs::path sharp = cookedIn(cookedDir_ / "2x", source);
    // An .svg here means that cookedIn() fell back to the original, so the plain cooked folder
    // gets its turn. A source that is itself a .png comes back as its own file.
    if (sharp.extension() == ".png") return sharp;
  }
  return cookedIn(cookedDir_, source);
}

fs::path PictureFiles::cookedIn(const fs::path& dir, std::string_view source) const {
  fs::path original = assetsDir_ / fs::path(source);
  if (dir.empty() || original.extension() != ".svg") return original;
  // With dir "cooked/2x", the source "ui/coin.svg" becomes "cooked/2x/ui/coin.png".
  fs::path cooked = dir / fs::path(source);
  cooked.replace_extension(".png");
  // A cooked picture older than its SVG was made from an earlier drawing (or for another
  // assets folder): the SVG itself is the truth then.
  std::error_code e1;
  std::error_code e2;
  const auto cookedTime = fs::last_write_time(cooked, e1);
  const auto originalTime = fs::last_write_time(original, e2);
  if (e1) return original;
  // Equal times count as fresh, and so does a cooked picture whose SVG cannot be found.
  if (!e2 && cookedTime < originalTime) return original;
  return cooked;
}

namespace {

bool hasText(const Screen& screen) {
  for (const auto& root : screen.roots) {
    // The walk stops at the first text element, and the negation turns that stop into a find.
    const bool found = !walkTree(static_cast<const SceneObject&>(*root), [](const SceneObject& o) {
      return o.getComponent<TextElement>() ? Walk::Stop : Walk::Into;
    });
    if (found) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> missingFiles(const Screen& screen, const PictureFiles& pictures,
                                      const FontFiles& fonts) {
  std::vector<std::string> missing;
  bool needsEmoji = false;
  for (const auto& [id, sprite] : screen.sprites) {
    if (!sprite) continue;
    if (isEmoji(sprite->source)) {
      // Only noted here, so that a missing emoji font is reported once, however many sprites need
      // it.
      needsEmoji = true;
      continue;
    }
    const fs::path file = pictures.fileFor(sprite->source);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
      missing.push_back("screen " + screen.name() + ": sprite \"" + id + "\": picture " +
                        file.string() + " is missing");
    }
  }
  std::error_code ec;
  if (needsEmoji && !fs::is_regular_file(fonts.emoji, ec)) {
    missing.push_back("screen " + screen.name() + ": the emoji font " + fonts.emoji.string() +
                      " is missing (package fonts-noto-color-emoji)");
  }
  if (hasText(screen) && !fs::is_regular_file(fonts.text, ec)) {
    missing.push_back("screen " + screen.name() + ": the text font " + fonts.text.string() +
                      " is missing (package fonts-dejavu-core)");
  }
  return missing;
}

}  // namespace tr::sdl
