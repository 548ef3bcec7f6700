#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/offscreen.h"
#include "backends/sdl/picture_files.h"
#include "backends/sdl/session.h"
#include "platform/log.h"

namespace tr {
class Engine;
}

namespace tr::app {

// Draws what an engine shows into PNG files without a display: SDL and the canvas start at
// the first picture (or at ready()), so a run that draws nothing also runs where SDL cannot.
class OffscreenShots {
 public:
  OffscreenShots(int width, int height, sdl::PictureFiles pictures, Log& log);

  // Starts SDL and the canvas now; false, with the reason in `error`, when they cannot.
  bool ready(std::string& error);
  bool save(const Engine& engine, const std::filesystem::path& file, std::string& error);
  // What drawing met: a picture that could not be read, a text that could not be drawn.
  std::vector<std::string> problems() const;

 private:
  int width_;
  int height_;
  sdl::PictureFiles pictures_;
  Log& log_;
  std::unique_ptr<sdl::Session> session_;
  std::unique_ptr<sdl::OffscreenCanvas> canvas_;
};

}  // namespace tr::app
