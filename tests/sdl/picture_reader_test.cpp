// Reading pictures straight into a renderer's four bytes a pixel: every kind of PNG a picture
// can be saved as comes out with the pixels it holds, and a broken one is named.

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "backends/sdl/picture_reader.h"
#include "backends/sdl/sdl_surface.h"
#include "backends/sdl/session.h"
#include "tests/support/scratch_dir.h"

namespace tr::sdl {
namespace {

namespace fs = std::filesystem;

// Five by three is also small enough for each pixel to be compared one by one.
constexpr int kWidth = 5;  // odd, so rows of fewer than eight bits a pixel end mid-byte
constexpr int kHeight = 3;

// The RGBA each kind of file below stands for at (x, y).
std::array<uint8_t, 4> expected(int colourType, int depth, int x, int y) {
  // Largest at (4, 2): 200 + 40 = 240, so neither v nor 255 - v wraps around in a byte.
  const auto v = static_cast<uint8_t>(x * 50 + y * 20);
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
      // One bit holds just 0 or 1, which must come out stretched to the full range, 0 or 255.
      return depth == 1 ? std::array<uint8_t, 4>{uint8_t((x + y) % 2 ? 255 : 0),
                                                 uint8_t((x + y) % 2 ? 255 : 0),
                                                 uint8_t((x + y) % 2 ? 255 : 0), 255}
                        : std::array<uint8_t, 4>{v, v, v, 255};
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return {v, v, v, static_cast<uint8_t>(255 - v)};
    case PNG_COLOR_TYPE_PALETTE:  // entry (x + y) % 3, the first one transparent
      // These colours repeat the palette in writeKind, so the two must change together. At (1, 1)
      // the entry is 2, opaque blue.
      return (x + y) % 3 == 0   ? std::array<uint8_t, 4>{10, 20, 30, 0}
             : (x + y) % 3 == 1 ? std::array<uint8_t, 4>{200, 100, 0, 255}
                                : std::array<uint8_t, 4>{0, 0, 255, 255};
    case PNG_COLOR_TYPE_RGB:
      return {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(x * 60), 255};
    default:
      // Alpha goes 100, 150, 200 down the rows, never 255, so a reader that dropped it would be
      // noticed.
      return {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(x * 60),
              static_cast<uint8_t>(100 + y * 50)};
  }
}

// Writes the file with libpng as a drawing program would save it.
void writeKind(const fs::path& file, int colourType, int depth, bool interlaced) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  // This leaves only the helper; the calling test still runs on and then fails at reading the
  // picture.
  ASSERT_NE(out, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, out);
  png_set_IHDR(png, info, kWidth, kHeight, depth, colourType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[3] = {{10, 20, 30}, {200, 100, 0}, {0, 0, 255}};
    // One alpha for three entries: PNG takes the entries past the end of the list as opaque.
    png_byte alpha[1] = {0};
    png_set_PLTE(png, info, palette, 3);
    png_set_tRNS(png, info, alpha, 1, nullptr);
  }
  // The header, palette and transparency have to be set by now, as they go into the file ahead of
  // the rows.
  png_write_info(png, info);
  if (depth == 16) png_set_swap(png);  // the rows below are written in this machine's order
  // The rows below hold a whole byte for each pixel; libpng squeezes them into bits.
  if (depth < 8) png_set_packing(png);
  // A palette picture has one channel, the entry's number, although it comes out as four.
  const int channels = png_get_channels(png, info);
  std::vector<uint8_t> row(static_cast<size_t>(kWidth) * channels * (depth == 16 ? 2 : 1));
  // Seven passes when interlaced, otherwise one. libpng picks out the pixels each pass needs, so
  // the full rows are handed over every time.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const auto want = expected(colourType, depth, x, y);
        for (int c = 0; c < channels; ++c) {
          // The sample as the file stores it: an entry's number for a palette, 255 / 255 = 1 for
          // white in one bit, and for gray with alpha the second channel comes from want[3], since
          // want[1] is the gray again.
          uint8_t value = colourType == PNG_COLOR_TYPE_PALETTE              ? uint8_t((x + y) % 3)
                          : colourType == PNG_COLOR_TYPE_GRAY && depth == 1 ? uint8_t(want[0] / 255)
                          : (colourType == PNG_COLOR_TYPE_GRAY_ALPHA && c == 1) ? want[3]
                                                                                : want[c];
          if (depth == 16) {
            // Times 257 puts the same byte in both halves: 200 becomes 51400, or 0xC8C8, which
            // comes back as 200 when cut to eight bits. 255 gives 65535, the most that fits.
            const uint16_t wide = static_cast<uint16_t>(value * 257);
            std::memcpy(&row[(static_cast<size_t>(x) * channels + c) * 2], &wide, 2);
          } else {
            row[static_cast<size_t>(x) * channels + c] = value;
          }
        }
      }
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing writes out what is still buffered; the tests read the file right afterwards.
  std::fclose(out);
}

// One row of the table below: how to write the file, and whether its surface must have alpha. The
// name also names the file and marks failures.
struct Kind {
  const char* name;
  int colourType;
  int depth;
  bool interlaced;
  bool transparent;  // comes out with an alpha channel
};

TEST(PictureReaderTest, EveryKindOfPngComesOutAsItsPixelsInFourBytes) {
  Session session(Session::Video::None);
  test::ScratchDir dir;
  const Kind kinds[] = {
      {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false},
      {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, true},
      {"rgb16", PNG_COLOR_TYPE_RGB, 16, false, false},
      {"rgba-interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, true},
      {"palette-with-transparency", PNG_COLOR_TYPE_PALETTE, 8, false, true},
      {"gray", PNG_COLOR_TYPE_GRAY, 8, false, false},
      {"gray-1bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
      {"gray-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, true},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const fs::path file = dir.path() / (std::string(kind.name) + ".png");
    writeKind(file, kind.colourType, kind.depth, kind.interlaced);
    SurfacePtr surface(readPicture(file));
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    // A wrong size ends the test here, before the loops below index pixels by the expected size.
    ASSERT_EQ(surface->w, kWidth);
    ASSERT_EQ(surface->h, kHeight);
    EXPECT_EQ(surface->format->BytesPerPixel, 4);
    // Opaque kinds still take four bytes a pixel, but their format must not claim an alpha
    // channel.
    EXPECT_EQ(SDL_ISPIXELFORMAT_ALPHA(surface->format->format), kind.transparent);
    const Pixels pixels = pixelsOf(surface.get());
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        EXPECT_EQ(pixels.at(x, y), expected(kind.colourType, kind.depth, x, y))
            << "at " << x << "," << y;
      }
    }
  }
}

TEST(PictureReaderTest, ABrokenPngIsNamedAndAnyOtherFileGoesToSdlImage) {
  Session session(Session::Video::None);
  test::ScratchDir dir;
  const fs::path whole = dir.path() / "whole.png";
  writeKind(whole, PNG_COLOR_TYPE_RGB, 8, false);
  std::ifstream in(whole, std::ios::binary);
  // The extra parentheses keep this from being parsed as the declaration of a function.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const fs::path cut = dir.path() / "cut.png";
  // Half the file still starts with the PNG signature but lacks its end. The temporary stream
  // closes at the end of this statement, so the file is complete on disk before it is read.
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  EXPECT_EQ(readPicture(cut), nullptr);
  EXPECT_NE(std::string(SDL_GetError()).find("cut.png"), std::string::npos) << SDL_GetError();

  // Not a PNG: SDL_image's own reader answers, here with a picture it can draw.
  const fs::path svg = dir.path() / "square.svg";
  std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2">)"
                     << R"(<rect width="4" height="2" fill="#ff0000"/></svg>)";
  SurfacePtr drawn(readPicture(svg));
  ASSERT_NE(drawn, nullptr) << SDL_GetError();
  EXPECT_EQ(drawn->w, 4);
  EXPECT_EQ(pixelsOf(drawn.get()).at(1, 1), (std::array<uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(readPicture(dir.path() / "missing.png"), nullptr);
}

}  // namespace
}  // namespace tr::sdl
