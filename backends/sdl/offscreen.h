#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/picture_files.h"
#include "backends/sdl/pixels.h"
#include "platform/log.h"

namespace tr {
class Engine;
}

namespace tr::sdl {

// Draws frames into memory with SDL's software renderer: no window and no display, so it
// works on a server and in tests. Needs an open Session (Video::None is enough).
class OffscreenCanvas {
 public:
  OffscreenCanvas(int width, int height, PictureFiles pictures, FontFiles fonts, Log& log,
                  size_t textureBudget = 0);  // 0: the build's default bound
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  // False, with the reason in error(), when the surface or its renderer could not be made.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Draws what the engine shows now, the canvas letterboxed into width x height.
  Pixels draw(const Engine& engine);
  // The same, saved as a PNG file.
  bool save(const Engine& engine, const std::filesystem::path& file, std::string& error);

  // Files and fonts that were missing or broken, once each, in the order met.
  const std::vector<std::string>& problems() const;
  size_t textureBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

// The bound the build gives the texture cache, in bytes.
size_t defaultTextureBudget();

}  // namespace tr::sdl
