/*
 * Renders engine frames into an ARGB surface in main memory through SDL's software renderer.
 * Everything tied to one size (surface, renderer, painter) sits in an Impl that make() replaces
 * whole, from the constructor and again from resize(). When make() fails it leaves error_ set and
 * the painter null: draw() and saveFrame() then refuse, and the getters answer with empty values.
 */
#include "backends/sdl/offscreen.h"

#include <SDL.h>

#include "backends/sdl/sdl_painter.h"
#include "backends/sdl/sdl_surface.h"

namespace tr::sdl {

size_t defaultTextureBudget() {
  return TR_TEXTURE_BUDGET;
}

struct OffscreenCanvas::Impl {
  SurfacePtr surface;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlPainter> painter;
  Letterbox none{Vec2{720, 1280}, 720, 1280};

  // The renderer draws into `surface`, so it is destroyed here in the body, before the member
  // destructors free the surface.
  ~Impl() {
    painter.reset();  // its textures belong to the renderer
    if (renderer) SDL_DestroyRenderer(renderer);
  }
};

OffscreenCanvas::OffscreenCanvas(int width, int height, PictureFiles pictures, FontFiles fonts,
                                 Log& log, size_t textureBudget)
    : pictures_(std::move(pictures)),
      fonts_(std::move(fonts)),
      log_(log),
      textureBudget_(textureBudget ? textureBudget : defaultTextureBudget()) {
  make(width, height);
}

void OffscreenCanvas::resize(int width, int height) {
  make(width, height);
}

void OffscreenCanvas::make(int width, int height) {
  // Set before any check can return, so impl_ is not null even after a failure and the getters
  // need to test only the painter.
  impl_ = std::make_unique<Impl>();
  error_.clear();
  if (width <= 0 || height <= 0) {
    error_ = "cannot draw into " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
    return;
  }
  impl_->surface.reset(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!impl_->surface) {
    error_ = std::string("cannot make a picture to draw into: ") + SDL_GetError();
    return;
  }
  impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface.get());
  if (impl_->renderer == nullptr) {
    error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
    return;
  }
  impl_->painter =
      std::make_unique<SdlPainter>(impl_->renderer, pictures_, fonts_, textureBudget_, log_);
}

OffscreenCanvas::~OffscreenCanvas() = default;

Pixels OffscreenCanvas::drawPixels(const Engine& engine) {
  if (!draw(engine)) return Pixels{};
  return pixelsOf(impl_->surface.get());
}

bool OffscreenCanvas::draw(const Engine& engine, const std::vector<Rect>& revealed) {
  if (!ok()) return false;
  impl_->painter->draw(engine, revealed);
  // SDL may batch drawing commands; presenting carries them out, so the surface holds the whole
  // frame before drawPixels() reads it.
  SDL_RenderPresent(impl_->renderer);
  return true;
}

const Letterbox& OffscreenCanvas::letterbox() const {
  return impl_->painter ? impl_->painter->letterbox() : impl_->none;
}

size_t OffscreenCanvas::pictureBytes() const {
  return impl_->painter ? impl_->painter->pictureBytes() : 0;
}

bool OffscreenCanvas::saveFrame(const Engine& engine, const std::filesystem::path& file,
                                std::string& error) {
  if (!ok()) {
    error = error_;
    return false;
  }
  // Draws the frame anew instead of saving whatever was drawn last.
  return writePng(file, drawPixels(engine), error);
}

std::vector<std::string> OffscreenCanvas::problems() const {
  return impl_->painter ? impl_->painter->problems() : std::vector<std::string>();
}

}  // namespace tr::sdl
