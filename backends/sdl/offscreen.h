#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/picture_files.h"
#include "backends/sdl/pixels.h"
#include "platform/log.h"
#include "platform/painter.h"

namespace tr {
class Engine;
}

namespace tr::sdl {

// Draws frames into memory with SDL's software renderer: no window and no display, so it
// works on a server and in tests. Needs an open Session (Video::None is enough).
class OffscreenCanvas final : public ScreenshotPainter {
 public:
  OffscreenCanvas(int width, int height, PictureFiles pictures, FontFiles fonts, Log& log,
                  size_t textureBudget = 0);  // 0: the build's default bound
  ~OffscreenCanvas() override;
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  // False, with the reason in error(), when the surface or its renderer could not be made.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Draws what the engine shows now, the canvas letterboxed into width x height, and
  // returns the picture.
  Pixels drawPixels(const Engine& engine);

  using Painter::draw;
  bool draw(const Engine& engine, const std::vector<Rect>& revealed) override;
  const Letterbox& letterbox() const override;
  size_t pictureBytes() const override;
  // The picture drawPixels() returns, saved as a PNG file.
  bool saveFrame(const Engine& engine, const std::filesystem::path& file,
                 std::string& error) override;
  // Files and fonts that were missing or broken.
  std::vector<std::string> problems() const override;
  // A fresh picture of that size to draw into, with its own textures.
  void resize(int width, int height) override;

 private:
  struct Impl;
  void make(int width, int height);

  PictureFiles pictures_;
  FontFiles fonts_;
  Log& log_;
  size_t textureBudget_;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

// The bound the build gives the texture cache, in bytes.
size_t defaultTextureBudget();

}  // namespace tr::sdl
