/*
 * Reads advert pictures on threads of their own and turns the resulting surfaces into textures
 * when they are first drawn. The surface stays after that, so a dropped texture can be made again
 * without reading the file.
 */
#include "backends/sdl/adverts/advert_pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/picture_file.h"

namespace tr::sdl {

std::future<AdvertRead> readAdvertPicture(const PictureFiles& pictures, const std::string& source,
                                          AdvertReading reading) {
  // The paths are worked out before the thread starts and captured by value, so the task never
  // touches `pictures`.
  return std::async(std::launch::async, [file = pictures.fileFor(source), source,
                                         assetsDir = pictures.assetsDir(), reading] {
    const std::string problem = checkPictureFile(assetsDir, source);
    if (!problem.empty()) return AdvertRead{nullptr, "the picture " + problem};
    AdvertRead r;
    if (reading == AdvertReading::Check) return r;
    r.surface = IMG_Load(file.string().c_str());
    if (r.surface == nullptr) {
      r.error = IMG_GetError();
      if (r.error.empty()) r.error = "it cannot be decoded";
    }
    return r;
  });
}

void discardRead(std::future<AdvertRead>& reading) {
  if (!reading.valid()) return;
  // Waits for the thread to finish; get() also leaves the future invalid, so a second call returns
  // above.
  AdvertRead r = reading.get();
  if (r.surface) SDL_FreeSurface(r.surface);
}

void AdvertPicture::dropTexture() {
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
}

void AdvertPicture::free() {
  dropTexture();
  if (surface) SDL_FreeSurface(surface);
  surface = nullptr;
}

SDL_Texture* AdvertPicture::on(SDL_Renderer* renderer) {
  if (texture == nullptr && surface != nullptr) {
    texture = SDL_CreateTextureFromSurface(renderer, surface);
  }
  return texture;
}

SDL_Rect fittedInto(int pictureW, int pictureH, const SDL_Rect& into) {
  // The smaller ratio wins: 100 by 200 into 300 by 300 gives 1.5, so 150 by 300, set 75 in from
  // the left.
  const double scale = std::min(static_cast<double>(into.w) / std::max(pictureW, 1),
                                static_cast<double>(into.h) / std::max(pictureH, 1));
  const int w = static_cast<int>(std::lround(pictureW * scale));
  const int h = static_cast<int>(std::lround(pictureH * scale));
  return SDL_Rect{into.x + (into.w - w) / 2, into.y + (into.h - h) / 2, w, h};
}

}  // namespace tr::sdl
