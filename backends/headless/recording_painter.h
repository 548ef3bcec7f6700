#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/painter.h"

namespace tr {

// A painter without a surface, for tests and headless runs: each frame it remembers what a
// real painter would draw, and each picture it is asked to save it remembers instead of
// writing. The surface it letterboxes into has the given size in pixels.
class RecordingPainter final : public ScreenshotPainter {
 public:
  explicit RecordingPainter(int width = 720, int height = 1280);

  using Painter::draw;
  bool draw(const Engine& engine, const std::vector<Rect>& revealed) override;
  const Letterbox& letterbox() const override { return letterbox_; }
  size_t pictureBytes() const override { return 0; }
  // Draws the frame, then remembers "SCREEN FILE FRAME" in `saved`; a file listed in
  // `unwritable` fails with the reason given there instead (a full disk, a missing folder).
  bool saveFrame(const Engine& engine, const std::filesystem::path& file,
                 std::string& error) override;
  std::vector<std::string> problems() const override { return {}; }
  void resize(int width, int height) override {
    width_ = width;
    height_ = height;
  }

  // The last frame, in drawing order: each shown picture's source and each shown text.
  std::vector<std::string> shown;
  // How many of the last frame's places were lit by the reveal.
  size_t revealed = 0;
  uint64_t framesDrawn = 0;
  std::vector<std::string> saved;
  std::map<std::filesystem::path, std::string> unwritable;

 private:
  int width_;
  int height_;
  Letterbox letterbox_;
};

}  // namespace tr
