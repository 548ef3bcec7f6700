// The decoders that read pictures ahead on threads of their own: every picture asked for
// comes out once, whole, whichever thread read it, and asking anew lets go of the rest.

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/picture_decoder.h"
#include "backends/sdl/pixels.h"
#include "backends/sdl/sdl_surface.h"
#include "backends/sdl/session.h"
#include "tests/support/scratch_dir.h"

namespace tr::sdl {
namespace {

namespace fs = std::filesystem;

class PictureDecoderTest : public ::testing::Test {
 protected:
  // Pictures 0..count-1 as PNGs in the assets folder, picture i being i + 1 pixels wide.
  std::vector<std::string> pictures(int count) {
    std::vector<std::string> sources;
    for (int i = 0; i < count; ++i) {
      Pixels p;
      p.width = i + 1;
      p.height = 2;
      p.rgba.assign(static_cast<size_t>(p.width) * 2 * 4, static_cast<uint8_t>(40 * i));
      std::string error;
      const std::string source = "pictures/p" + std::to_string(i) + ".png";
      fs::create_directories(dir.path() / "pictures");
      EXPECT_TRUE(writePng(dir.path() / source, p, error)) << error;
      sources.push_back(source);
    }
    return sources;
  }
  Session session{Session::Video::None};
  test::ScratchDir dir;
};

// Takes what the decoder has ready until it has nothing more on its way; the sources in the
// order they came out.
std::vector<std::string> drain(PictureDecoder& decoder, std::vector<SurfacePtr>& out) {
  std::vector<std::string> order;
  for (int spins = 0; decoder.busy() && spins < 20000; ++spins) {
    std::string source;
    SurfacePtr surface(decoder.takeReady(source));
    if (!surface) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      continue;
    }
    order.push_back(source);
    out.push_back(std::move(surface));
  }
  return order;
}

TEST_F(PictureDecoderTest, EveryPictureAskedForComesOutOnceWholeFromEitherThread) {
  const std::vector<std::string> sources = pictures(7);
  PictureDecoder decoder(PictureFiles(dir.path(), ""), 2);
  decoder.want(sources, 2);  // no more than two held at a time: taking lets the rest come
  std::vector<SurfacePtr> surfaces;
  const std::vector<std::string> order = drain(decoder, surfaces);
  ASSERT_EQ(std::set<std::string>(order.begin(), order.end()),
            std::set<std::string>(sources.begin(), sources.end()));
  ASSERT_EQ(order.size(), sources.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const int n = std::stoi(order[i].substr(std::string("pictures/p").size()));
    EXPECT_EQ(surfaces[i]->w, n + 1) << order[i];
    EXPECT_EQ(pixelsOf(surfaces[i].get()).at(n, 1)[0], 40 * n) << order[i];
  }
  // Asking again for what came out reads it again; what is already held is not read twice.
  decoder.want({sources[0], sources[0]}, 2);
  SurfacePtr again(decoder.take(sources[0]));
  if (again == nullptr) {  // not begun yet when asked: the caller reads it itself
    EXPECT_TRUE(drain(decoder, surfaces).empty());
  } else {
    EXPECT_EQ(again->w, 1);
    EXPECT_FALSE(decoder.busy());
  }
}

TEST_F(PictureDecoderTest, AskingAnewLetsGoOfWhatIsNoLongerWantedEvenMidDecode) {
  const std::vector<std::string> sources = pictures(5);
  PictureDecoder decoder(PictureFiles(dir.path(), ""), 2);
  for (int round = 0; round < 20; ++round) {
    decoder.want({sources[0], sources[1], sources[2], sources[3]}, 4);
    decoder.want({sources[4]}, 4);  // the view changed again at once
    std::vector<SurfacePtr> surfaces;
    EXPECT_EQ(drain(decoder, surfaces), std::vector<std::string>{sources[4]});
  }
}

}  // namespace
}  // namespace tr::sdl
