/*
 * Puts off starting SDL and the canvas until something is to be drawn: draw() and saveFrame() both
 * go through ready(), which makes the session first and then the canvas. Until then the getters
 * answer from unstarted_ or with nothing, and resize() only notes the size the canvas will be made
 * with.
 */
#include "backends/sdl/offscreen_shots.h"

namespace tr::sdl {

OffscreenShots::OffscreenShots(int width, int height, PictureFiles pictures, Log& log)
    : width_(width),
      height_(height),
      pictures_(std::move(pictures)),
      log_(log),
      unstarted_(Vec2{720, 1280}, width, height) {}

bool OffscreenShots::ready(std::string& error) {
  // A session that failed is kept, so later calls give its error again without another try.
  // canvas_ stays null then, which is why the session is tested before the canvas is touched.
  if (!session_) {
    session_ = std::make_unique<Session>(Session::Video::None);
    if (session_->ok()) {
      canvas_ = std::make_unique<OffscreenCanvas>(width_, height_, pictures_,
                                                  FontFiles::installed(), log_);
    }
  }
  if (!session_->ok()) {
    error = session_->error();
    return false;
  }
  if (!canvas_->ok()) {
    error = canvas_->error();
    return false;
  }
  return true;
}

bool OffscreenShots::draw(const Engine& engine, const std::vector<Rect>& revealed) {
  std::string error;
  return ready(error) && canvas_->draw(engine, revealed);
}

const Letterbox& OffscreenShots::letterbox() const {
  return canvas_ ? canvas_->letterbox() : unstarted_;
}

size_t OffscreenShots::pictureBytes() const {
  return canvas_ ? canvas_->pictureBytes() : 0;
}

bool OffscreenShots::saveFrame(const Engine& engine, const std::filesystem::path& file,
                               std::string& error) {
  return ready(error) && canvas_->saveFrame(engine, file, error);
}

void OffscreenShots::resize(int width, int height) {
  // The same size keeps the canvas and its textures, which a resize would throw away.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  unstarted_ = Letterbox(Vec2{720, 1280}, width, height);
  if (canvas_) canvas_->resize(width, height);
}

std::vector<std::string> OffscreenShots::problems() const {
  return canvas_ ? canvas_->problems() : std::vector<std::string>();
}

}  // namespace tr::sdl
