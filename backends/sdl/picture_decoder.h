#pragma once

// Inside the SDL backend only: its public headers do not include SDL.

#include <SDL.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/picture_files.h"

namespace tr::sdl {

// Decodes pictures on a thread of its own, so that the first frame's pictures are read while
// the window is still being made. Decoding needs no renderer; making the texture, which does,
// stays on the main thread.
class PictureDecoder {
 public:
  explicit PictureDecoder(PictureFiles pictures) : pictures_(std::move(pictures)) {}
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Starts decoding these sprite sources, in order. Once only.
  void start(std::vector<std::string> sources);
  // The decoded picture of `source`, waiting for it if it is on its way; the caller owns it.
  // nullptr when it was never asked for, or could not be read (the caller then reads it
  // itself and says why).
  SDL_Surface* take(const std::string& source);

 private:
  void run();

  PictureFiles pictures_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<std::string> sources_;  // still to come, in order
  std::map<std::string, SDL_Surface*> decoded_;
  std::string working_;  // being decoded now
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace tr::sdl
