/*
 * Starts SDL and the canvas once, on first need, and reuses them for later pictures. Since save
 * goes through ready, calling ready first is optional and serves to learn of a failure early.
 */
#include "app/offscreen_shots.h"

namespace tr::app {

OffscreenShots::OffscreenShots(int width, int height, sdl::PictureFiles pictures, Log& log)
    : width_(width), height_(height), pictures_(std::move(pictures)), log_(log) {}

bool OffscreenShots::ready(std::string& error) {
  // A failed start is kept: session_ stays set, so later calls report its error instead of trying
  // again.
  if (!session_) {
    session_ = std::make_unique<sdl::Session>(sdl::Session::Video::None);
    if (session_->ok()) {
      canvas_ = std::make_unique<sdl::OffscreenCanvas>(width_, height_, pictures_,
                                                       sdl::FontFiles::installed(), log_);
    }
  }
  if (!session_->ok()) {
    error = session_->error();
    return false;
  }
  // canvas_ exists only when the session started, so the session has to be checked first.
  if (!canvas_->ok()) {
    error = canvas_->error();
    return false;
  }
  return true;
}

bool OffscreenShots::save(const Engine& engine, const std::filesystem::path& file,
                          std::string& error) {
  return ready(error) && canvas_->save(engine, file, error);
}

std::vector<std::string> OffscreenShots::problems() const {
  return canvas_ ? canvas_->problems() : std::vector<std::string>();
}

}  // namespace tr::app
