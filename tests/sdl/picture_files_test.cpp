// Which file a sprite is drawn from, what is missing, and what the build cooked.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "backends/sdl/picture_files.h"
#include "backends/sdl/pixels.h"
#include "backends/sdl/session.h"
#include "platform/elements.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "tests/support/scratch_dir.h"

namespace tr::sdl {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Checks which file PictureFiles picks for a sprite's source, which files missingFiles() names for
// a screen, and whether the build's cooked PNGs match the game's SVGs. The first two tests work on
// scratch folders filled by touch(), whose files hold a single letter, so only their paths and
// times count there. touch() sets the time last, because writing the file would set it to the
// present again. The last test reads the real assets folder and decodes the PNGs cooked from it.
void touch(const fs::path& file, fs::file_time_type when) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
  fs::last_write_time(file, when);
}

TEST(PictureFilesTest, ACookedPictureIsUsedOnlyWhenItIsNoOlderThanItsSvg) {
  test::ScratchDir dir;
  const fs::path assets = dir.path() / "assets";
  const fs::path cooked = dir.path() / "cooked";
  const auto now = fs::file_time_type::clock::now();
  touch(assets / "pictures/fresh.svg", now - std::chrono::hours(1));
  touch(cooked / "pictures/fresh.png", now);
  touch(assets / "pictures/redrawn.svg", now);
  touch(cooked / "pictures/redrawn.png", now - std::chrono::hours(1));
  touch(assets / "pictures/uncooked.svg", now);
  touch(assets / "pictures/photo.png", now);
  const PictureFiles files(assets, cooked);
  struct Case {
    const char* source;
    fs::path expected;
  };
  // fresh.png is an hour newer than its SVG and is used; redrawn.png is an hour older, so the SVG
  // wins. A source that is already a PNG is taken from the assets folder.
  const Case cases[] = {
      {"pictures/fresh.svg", cooked / "pictures/fresh.png"},
      {"pictures/redrawn.svg", assets / "pictures/redrawn.svg"},
      {"pictures/uncooked.svg", assets / "pictures/uncooked.svg"},
      {"pictures/photo.png", assets / "pictures/photo.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(files.fileFor(c.source), c.expected) << c.source;
  // With no cooked folder the SVG is used, even though a newer PNG exists on disk.
  EXPECT_EQ(PictureFiles(assets, {}).fileFor("pictures/fresh.svg"), assets / "pictures/fresh.svg");
}

TEST(PictureFilesTest, EveryMissingFileOfAScreenIsNamed) {
  test::ScratchDir dir;
  touch(dir.path() / "pictures/here.svg", fs::file_time_type::clock::now());
  Screen screen("GameScene");
  auto add = [&](const std::string& id, const std::string& source) {
    screen.sprites[id] = std::make_shared<const Sprite>(Sprite{id, source});
  };
  add("here", "pictures/here.svg");
  add("gone", "pictures/gone.svg");
  add("key", "emoji:🔑");
  const PictureFiles files(dir.path(), {});
  // Neither font exists, so whether one is named depends only on whether the screen needs it.
  const FontFiles fonts{dir.path() / "NoSuchText.ttf", dir.path() / "NoSuchEmoji.ttf"};
  // The text font only counts once the screen shows some text.
  EXPECT_THAT(missingFiles(screen, files, fonts), ::testing::SizeIs(2));
  screen.addRoot("Panel").addChild("Label").add<TextElement>().text = "Hello";
  const std::vector<std::string> missing = missingFiles(screen, files, fonts);
  // Fatal, because the lines below index up to missing[2]. They also fix the order: pictures, then
  // the emoji font, then the text font.
  ASSERT_EQ(missing.size(), 3u);
  EXPECT_THAT(missing[0], HasSubstr((dir.path() / "pictures/gone.svg").string()));
  EXPECT_THAT(missing[0], HasSubstr("GameScene"));
  EXPECT_THAT(missing[1], HasSubstr("NoSuchEmoji.ttf"));
  EXPECT_THAT(missing[2], HasSubstr("NoSuchText.ttf"));
  EXPECT_THAT(missingFiles(screen, files, FontFiles::installed()), ::testing::SizeIs(1));
}

TEST(PictureFilesTest, TheInstalledFontsArePresent) {
  // The drawing tests take their fonts from here too, so a failure in this test explains failures
  // there.
  const FontFiles fonts = FontFiles::installed();
  EXPECT_TRUE(fs::is_regular_file(fonts.text)) << fonts.text << " (fonts-dejavu-core)";
  EXPECT_TRUE(fs::is_regular_file(fonts.emoji)) << fonts.emoji << " (fonts-noto-color-emoji)";
}

// The size an SVG asks for, from its width and height attributes.
bool svgSize(const fs::path& file, double& width, double& height) {
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Looks at the opening tag only, so that the width of a shape inside is not taken for the
  // picture's. [^>] also matches line breaks, so the tag may run over several lines.
  const std::regex tag("<svg[^>]*>");
  std::smatch m;
  if (!std::regex_search(text, m, tag)) return false;
  // A match refers into the string it searched, so the tag is kept in a variable that outlives w
  // and h.
  const std::string svg = m.str();
  std::smatch w;
  std::smatch h;
  // The closing quote must follow the digits, so sizes such as "100%" or "20px" count as none.
  // width and height are left untouched unless both are found.
  if (!std::regex_search(svg, w, std::regex("width=\"([0-9.]+)\"")) ||
      !std::regex_search(svg, h, std::regex("height=\"([0-9.]+)\""))) {
    return false;
  }
  width = std::stod(w[1]);
  height = std::stod(h[1]);
  return true;
}

TEST(CookedPicturesTest, EverySvgOfTheGameWasCookedIntoAPngOfItsSize) {
  Session session(Session::Video::None);
  ASSERT_TRUE(session.ok()) << session.error();
  const fs::path assets = TR_ASSETS_DIR;
  const PictureFiles files = PictureFiles::forBuild(assets);
  int cooked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(assets / "pictures")) {
    if (entry.path().extension() != ".svg") continue;
    const std::string source = fs::relative(entry.path(), assets).string();
    SCOPED_TRACE(source);
    const fs::path png = files.fileFor(source);
    // fileFor() falls back to the SVG when the PNG is missing or older than it, so this catches a
    // stale picture as well as one that was never cooked.
    ASSERT_EQ(png.extension(), ".png") << "not cooked: " << png;
    Pixels pixels;
    std::string error;
    ASSERT_TRUE(readPng(png, pixels, error)) << error;
    double w = 0;
    double h = 0;
    // An SVG without plain sizes skips only this comparison; it must still be cooked and not
    // empty.
    if (svgSize(entry.path(), w, h)) {
      // One pixel of slack, since the zoomed size need not be a whole number.
      EXPECT_NEAR(pixels.width, w * TR_PICTURE_ZOOM, 1);
      EXPECT_NEAR(pixels.height, h * TR_PICTURE_ZOOM, 1);
    }
    // Not an empty canvas: some pixel is drawn.
    bool drawn = false;
    // Starts at 3 and steps by 4 to read just the alpha bytes, and stops at the first that is not
    // zero.
    for (size_t i = 3; i < pixels.rgba.size() && !drawn; i += 4) drawn = pixels.rgba[i] > 0;
    EXPECT_TRUE(drawn);
    ++cooked;
  }
  // Without this the test would pass on a folder that holds no SVG at all.
  EXPECT_GT(cooked, 0);
}

}  // namespace
}  // namespace tr::sdl
