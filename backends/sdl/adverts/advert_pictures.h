#pragma once

// Inside the SDL backend only: its public headers do not include SDL.

#include <SDL.h>

#include <filesystem>
#include <future>
#include <string>

#include "backends/sdl/picture_files.h"

namespace tr::sdl {

// One advert picture read off the main thread: the surface (none when it was only checked), or
// why it may not be read.
struct AdvertRead {
  SDL_Surface* surface = nullptr;
  std::string error;
};

// How far a read goes: whether the picture may be read at all (a picture inside the assets
// folder, of a size that may be drawn: checkPictureFile), or that and its pixels too.
enum class AdvertReading { Check, Decode };

// Reads the picture `source` names on a thread of its own, once it is found to be a picture
// inside the assets folder (checkPictureFile); with Check, only finds that out (the read
// holds no surface then, and an error if it may not be read).
std::future<AdvertRead> readAdvertPicture(const PictureFiles& pictures, const std::string& source,
                                          AdvertReading reading = AdvertReading::Decode);

// Lets go of a read still on its way or never taken, and of what it read.
void discardRead(std::future<AdvertRead>& reading);

// A picture read, and the texture made of it the first time it is drawn.
struct AdvertPicture {
  SDL_Surface* surface = nullptr;
  SDL_Texture* texture = nullptr;

  // The renderer lost its textures (or goes): the surface makes the texture again.
  void dropTexture();
  void free();
  SDL_Texture* on(SDL_Renderer* renderer);
};

// `picture` scaled to fit `into`, centred, its shape kept.
SDL_Rect fittedInto(int pictureW, int pictureH, const SDL_Rect& into);

}  // namespace tr::sdl
