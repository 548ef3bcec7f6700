#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/offscreen.h"
#include "backends/sdl/picture_files.h"
#include "backends/sdl/session.h"
#include "platform/log.h"
#include "platform/painter.h"

namespace tr::sdl {

// Draws what an engine shows into PNG files without a display: SDL and the canvas start at
// the first picture (or at ready()), so a run that draws nothing also runs where SDL cannot.
class OffscreenShots final : public ScreenshotPainter {
 public:
  OffscreenShots(int width, int height, PictureFiles pictures, Log& log);

  // Starts SDL and the canvas now; false, with the reason in `error`, when they cannot.
  bool ready(std::string& error);

  using Painter::draw;
  // Draws nothing, and answers false, when SDL or the canvas cannot start.
  bool draw(const Engine& engine, const std::vector<Rect>& revealed) override;
  const Letterbox& letterbox() const override;
  size_t pictureBytes() const override;
  bool saveFrame(const Engine& engine, const std::filesystem::path& file,
                 std::string& error) override;
  std::vector<std::string> problems() const override;
  void resize(int width, int height) override;

 private:
  int width_;
  int height_;
  PictureFiles pictures_;
  Log& log_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<OffscreenCanvas> canvas_;
  Letterbox unstarted_;
};

}  // namespace tr::sdl
