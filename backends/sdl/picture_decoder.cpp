#include "backends/sdl/picture_decoder.h"

#include <SDL_image.h>

#include <algorithm>

namespace tr::sdl {

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    sources_.clear();
  }
  if (thread_.joinable()) thread_.join();
  for (auto& [source, surface] : decoded_) SDL_FreeSurface(surface);
}

void PictureDecoder::start(std::vector<std::string> sources) {
  if (thread_.joinable() || sources.empty()) return;
  std::reverse(sources.begin(), sources.end());  // taken from the back
  sources_ = std::move(sources);
  thread_ = std::thread([this] { run(); });
}

void PictureDecoder::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_ && !sources_.empty()) {
    working_ = sources_.back();
    sources_.pop_back();
    const std::filesystem::path file = pictures_.fileFor(working_);
    lock.unlock();
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
      // In the renderer's own format the texture is made by a plain copy.
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(surface);
      surface = converted;
    }
    lock.lock();
    if (surface) decoded_[working_] = surface;
    working_.clear();
    done_.notify_all();
  }
}

SDL_Surface* PictureDecoder::take(const std::string& source) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto waiting = [&] {
    return working_ == source ||
           std::find(sources_.begin(), sources_.end(), source) != sources_.end();
  };
  done_.wait(lock, [&] { return !waiting(); });
  auto it = decoded_.find(source);
  if (it == decoded_.end()) return nullptr;
  SDL_Surface* surface = it->second;
  decoded_.erase(it);
  return surface;
}

}  // namespace tr::sdl
