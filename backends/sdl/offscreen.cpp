/*
 * Draws engine frames into a surface in memory and returns them as pixels or writes them as PNG.
 * The constructor stops at the first step that fails and leaves the reason in error_, so the
 * painter exists only when ok() is true. Drawing and saving check that first, while the queries
 * answer with an empty list or zero.
 */
#include "backends/sdl/offscreen.h"

#include <SDL.h>

#include "backends/sdl/painter.h"
#include "backends/sdl/sdl_surface.h"

namespace tr::sdl {

size_t defaultTextureBudget() {
  return TR_TEXTURE_BUDGET;
}

struct OffscreenCanvas::Impl {
  SurfacePtr surface;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Painter> painter;
  std::vector<std::string> none;

  // The surface is a member, so it is freed after this body has run and outlives the renderer that
  // draws into it.
  ~Impl() {
    painter.reset();  // its textures belong to the renderer
    if (renderer) SDL_DestroyRenderer(renderer);
  }
};

OffscreenCanvas::OffscreenCanvas(int width, int height, PictureFiles pictures, FontFiles fonts,
                                 Log& log, size_t textureBudget)
    : impl_(std::make_unique<Impl>()) {
  // Stops a size such as 0x600 before SDL is asked for a surface.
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
  // No decoder is passed, so pictures are read while the frame is being drawn.
  impl_->painter =
      std::make_unique<Painter>(impl_->renderer, std::move(pictures), std::move(fonts),
                                textureBudget ? textureBudget : defaultTextureBudget(), log);
}

OffscreenCanvas::~OffscreenCanvas() = default;

Pixels OffscreenCanvas::draw(const Engine& engine) {
  if (!ok()) return Pixels{};
  impl_->painter->draw(engine);
  // SDL may queue drawing commands; presenting carries them out, so the surface holds the finished
  // frame before it is read.
  SDL_RenderPresent(impl_->renderer);
  return pixelsOf(impl_->surface.get());
}

bool OffscreenCanvas::save(const Engine& engine, const std::filesystem::path& file,
                           std::string& error) {
  if (!ok()) {
    error = error_;
    return false;
  }
  // A picture that could not be loaded does not fail the save; it shows up in problems() only.
  return writePng(file, draw(engine), error);
}

const std::vector<std::string>& OffscreenCanvas::problems() const {
  return impl_->painter ? impl_->painter->problems() : impl_->none;
}

size_t OffscreenCanvas::textureBytes() const {
  return impl_->painter ? impl_->painter->textureBytes() : 0;
}

}  // namespace tr::sdl
