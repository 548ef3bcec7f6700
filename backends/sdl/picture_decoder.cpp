/*
 * Worker threads take sources from queue_, read the files with the mutex released and leave the
 * surfaces in decoded_, from where take() and takeReady() hand them over, ownership included. One
 * mutex guards the queue, the sets, hold_ and stop_. wake_ tells workers that there is work or
 * room for it; done_ tells take() that a picture in working_ is finished.
 */
#include "backends/sdl/picture_decoder.h"

#include <algorithm>

#include "backends/sdl/picture_reader.h"

namespace tr::sdl {

size_t PictureDecoder::defaultThreads() {
  // hardware_concurrency() may answer 0 when the number is unknown; that gives one thread.
  return std::thread::hardware_concurrency() >= 3 ? 2 : 1;
}

PictureDecoder::PictureDecoder(PictureFiles pictures, size_t threads)
    : pictures_(std::move(pictures)), threadCount_(std::max<size_t>(threads, 1)) {}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  // Joined with the mutex free, since a worker needs it to finish. After that no one else touches
  // decoded_, so it is freed without a lock.
  for (std::thread& thread : threads_) thread.join();
  for (auto& [source, surface] : decoded_) SDL_FreeSurface(surface);
}

void PictureDecoder::want(const std::vector<std::string>& sources, size_t hold) {
  std::vector<SDL_Surface*> unwanted;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // At least one place a thread: a hold of 1 with two threads becomes 2, or one of them would
    // stand idle.
    hold_ = std::max(hold, threadCount_);
    const auto wanted = [&](const std::string& source) {
      return std::find(sources.begin(), sources.end(), source) != sources.end();
    };
    for (auto it = decoded_.begin(); it != decoded_.end();) {
      if (wanted(it->first)) {
        ++it;
      } else {
        unwanted.push_back(it->second);
        it = decoded_.erase(it);
      }
    }
    queue_.clear();
    wanted_ = std::set<std::string>(sources.begin(), sources.end());
    for (const std::string& source : sources) {
      if (working_.count(source) || decoded_.count(source) ||
          std::find(queue_.begin(), queue_.end(), source) != queue_.end()) {
        continue;
      }
      queue_.push_back(source);
    }
    if (threads_.empty() && !queue_.empty()) {
      for (size_t i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { run(); });
    }
  }
  wake_.notify_all();
  for (SDL_Surface* surface : unwanted) SDL_FreeSurface(surface);
}

void PictureDecoder::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] {
      // With hold_ at 3, two pictures decoded and one in work, 3 < 3 fails and the worker sleeps
      // until a picture is taken or let go.
      return stop_ || (!queue_.empty() && decoded_.size() + working_.size() < hold_);
    });
    if (stop_) return;
    const std::string source = queue_.front();
    queue_.pop_front();
    working_.insert(source);
    const std::filesystem::path file = pictures_.fileFor(source);
    lock.unlock();
    SDL_Surface* surface = readPicture(file);
    lock.lock();
    if (surface) {
      // Asked for anew while it was being decoded, and not among what is wanted now: it
      // would only take memory, and a place among those held, until the next ask.
      if (stop_ || !wanted_.count(source)) {
        SDL_FreeSurface(surface);
      } else {
        decoded_[source] = surface;
      }
    }
    // Done for a failed read too, or take() would wait for ever. The lock is held since the result
    // was stored, so take() cannot find the source in neither place.
    working_.erase(source);
    done_.notify_all();
  }
}

SDL_Surface* PictureDecoder::take(const std::string& source) {
  SDL_Surface* surface = nullptr;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return working_.count(source) == 0; });
    if (auto queued = std::find(queue_.begin(), queue_.end(), source); queued != queue_.end()) {
      queue_.erase(queued);
    }
    auto it = decoded_.find(source);
    if (it == decoded_.end()) return nullptr;
    surface = it->second;
    decoded_.erase(it);
  }
  wake_.notify_all();  // room for the next one
  return surface;
}

SDL_Surface* PictureDecoder::takeReady(std::string& source) {
  SDL_Surface* surface = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (decoded_.empty()) return nullptr;
    // The first by the map's string order, not the order of asking.
    auto it = decoded_.begin();
    source = it->first;
    surface = it->second;
    decoded_.erase(it);
  }
  wake_.notify_all();
  return surface;
}

bool PictureDecoder::busy() {
  std::lock_guard<std::mutex> lock(mutex_);
  return !queue_.empty() || !working_.empty() || !decoded_.empty();
}

}  // namespace tr::sdl
