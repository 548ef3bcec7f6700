// Where a layout's pictures really lie and how large they say they are, on an assets folder
// made for each case: a link must not lead a picture out of the folder, and no picture may
// declare a size that would take gigabytes to draw.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/layout/layout_loader.h"
#include "platform/registry.h"
#include "tests/layout/layout_test_support.h"
#include "tests/layout/test_types.h"
#include "tests/support/scratch_dir.h"

namespace tr::test {
namespace {

namespace fs = std::filesystem;

// The inner rect has a width and height of its own. They must not be taken for the picture's size,
// so with empty attributes the result counts as a picture without one.
std::string svg(std::string_view attributes) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + std::string(attributes) +
         "><rect width=\"10\" height=\"10\"/></svg>\n";
}

// The first bytes of a PNG of the given size: its signature and the header chunk.
std::string pngHeader(unsigned width, unsigned height) {
  // The length is passed because the literal holds zero bytes, at which a plain conversion would
  // stop. It is 8 bytes of signature, 4 of chunk length and 4 of chunk name.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (unsigned value : {width, height}) {
    // PNG stores numbers with the high byte first: 4096 is 0x1000 and becomes 00 00 10 00.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xff);
  }
  // Five bytes complete the 13 that the chunk announces, after 4 each for width and height. No
  // checksum or image data follows, so the size has to be read from the header alone.
  return bytes + std::string("\x08\x06\0\0\0", 5);
}

class LayoutPictures : public ::testing::Test {
 protected:
  LayoutPictures() {
    fs::create_directories(assets() / "pictures");
    fs::create_directories(outside());
    // A sound picture of allowed size, so that only the place where it lies can be the reason for
    // refusing it.
    write(outside() / "secret.svg", svg("width=\"10\" height=\"10\""));
    write(assets() / "pictures" / "box.svg", svg("width=\"10\" height=\"10\""));
    registerTestTypes(registry_);
  }
  fs::path assets() const { return dir_.path() / "assets"; }
  fs::path outside() const { return dir_.path() / "elsewhere"; }
  static void write(const fs::path& file, const std::string& text) {
    // Binary mode keeps the bytes as given; a translated line break would spoil the PNG signature.
    std::ofstream(file, std::ios::binary) << text;
  }
  // The problems of a layout whose one sprite is `source`.
  std::vector<std::string> problemsOf(const std::string& source) {
    // The source is pasted into the JSON as it is, so it must not hold quotes or backslashes.
    const auto file =
        writeLayout("Pictures", R"({"sprites": {"p": ")" + source + R"("}, "objects": []})");
    const LayoutLoader loader(registry_, assets());
    std::vector<std::string> problems;
    const bool loaded = loader.load(file, problems) != nullptr;
    // Holds for each case in this file: a screen comes back exactly when there are no problems.
    EXPECT_EQ(loaded, problems.empty());
    // Drops the file path in front. Each message must contain "sprites", since substr throws when
    // find comes back empty-handed.
    for (auto& p : problems) p = p.substr(p.find("sprites"));
    return problems;
  }

 private:
  ScratchDir dir_;
  Registry registry_;
};

TEST_F(LayoutPictures, ALinkMayNotLeadAPictureOutOfTheAssetsFolder) {
  const fs::path pictures = assets() / "pictures";
  fs::create_symlink(outside() / "secret.svg", pictures / "file_link.svg");
  // A relative link is followed from the folder it lies in, so two steps up from assets/pictures
  // reach the folder that holds both assets and elsewhere.
  fs::create_symlink("../../elsewhere/secret.svg", pictures / "relative_link.svg");
  // Here the link is a folder in the middle of the path and the last part is an ordinary file, so
  // looking at the last part alone would miss it.
  fs::create_directory_symlink(outside(), pictures / "folder_link");
  fs::create_symlink("box.svg", pictures / "inner_link.svg");
  fs::create_directory_symlink(pictures, assets() / "also_pictures");
  // Messages name the place with links resolved, and the scratch folder may itself be reached
  // through a link, so the expected path is resolved too.
  const std::string secret = (fs::canonical(outside()) / "secret.svg").string();
  struct Case {
    std::string source;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"pictures/file_link.svg",
       {"sprites \"p\": \"pictures/file_link.svg\" leads outside the assets folder, to " + secret}},
      {"pictures/relative_link.svg",
       {"sprites \"p\": \"pictures/relative_link.svg\" leads outside the assets folder, to " +
        secret}},
      {"pictures/folder_link/secret.svg",
       {"sprites \"p\": \"pictures/folder_link/secret.svg\" leads outside the assets folder, "
        "to " +
        secret}},
      // Links that stay inside are as good as the file they lead to.
      {"pictures/inner_link.svg", {}},
      {"also_pictures/box.svg", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(problemsOf(c.source), c.problems);
  }
}

TEST_F(LayoutPictures, APictureMayNotDeclareASizeTooLargeToDraw) {
  struct Case {
    std::string what;
    std::string contents;
    std::string problem;  // "" when the picture is good
  };
  const std::string tooLarge = " pixels; a picture may be at most 4096 on a side";
  // The bound is inclusive: 4096 passes and 4097 fails. Units are converted at 96 pixels to the
  // inch, so 2000mm gives 2000 / 25.4 × 96 = 7559 and 10mm rounds to 38. A width of 4000 with a
  // viewBox of 1 by 2 gives a height of 8000, and percentages fall back on the viewBox. In the
  // preamble case the svg tag inside the comment must be skipped, and the ">" inside a quoted
  // attribute must not end the real tag.
  const Case cases[] = {
      {"huge.svg", svg("width=\"20000\" height=\"20000\" viewBox=\"0 0 20000 20000\""),
       "declares 20000 × 20000" + tooLarge},
      {"tall.svg", svg("width=\"100\" height=\"4097px\""), "declares 100 × 4097" + tooLarge},
      {"millimetres.svg", svg("width=\"2000mm\" height=\"10mm\""), "declares 7559 × 38" + tooLarge},
      {"viewbox_only.svg", svg("viewBox=\"0 0 5000 10\""), "declares 5000 × 10" + tooLarge},
      // A side left out follows the viewBox's proportions.
      {"proportions.svg", svg("width=\"4000\" viewBox=\"0,0,1,2\""),
       "declares 4000 × 8000" + tooLarge},
      {"offset_viewbox.svg", svg("viewBox=\"-10 -10 5000 20\""), "declares 5000 × 20" + tooLarge},
      {"percent.svg", svg("width=\"100%\" height=\"100%\" viewBox=\"0 0 9000 10\""),
       "declares 9000 × 10" + tooLarge},
      {"huge.png", pngHeader(20000, 20000), "is 20000 × 20000" + tooLarge},
      {"sizeless.svg", svg(""),
       "declares no size of its own (width and height, or a viewBox, on its <svg> element)"},
      {"not_a_picture.svg", "hello\n", "is neither an SVG nor a PNG picture"},
      {"at_the_bound.svg", svg("width=\"4096\" height=\"4096\""), ""},
      {"at_the_bound.png", pngHeader(4096, 4096), ""},
      {"preamble.svg",
       "<?xml version=\"1.0\"?>\n<!-- <svg width=\"99999\"> -->\n<!DOCTYPE svg>\n" +
           svg("viewBox='0 0 700 600' data-note='a > b' width='700' height='600'"),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(assets() / "pictures" / c.what, c.contents);
    const std::string source = "pictures/" + c.what;
    std::vector<std::string> expected;
    // The table holds only the end of each message; the part naming the sprite and its source is
    // the same for each case and is added here.
    if (!c.problem.empty()) expected.push_back("sprites \"p\": \"" + source + "\" " + c.problem);
    EXPECT_EQ(problemsOf(source), expected);
  }
}

}  // namespace
}  // namespace tr::test
