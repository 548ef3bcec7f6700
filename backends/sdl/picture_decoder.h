#pragma once

// Inside the SDL backend only: its public headers do not include SDL.

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/picture_files.h"

namespace tr::sdl {

// Decodes pictures on a few threads of their own: the first frame's while the window's
// renderer is still being made, and later the pictures of what may be shown next, so that a
// new view finds its pictures ready. Decoding needs no renderer; making the texture, which
// does, stays on the main thread. Pictures come out as the file holds them (three bytes a
// pixel for an opaque one): the texture is filled from that in bands, so no whole second
// copy of a picture is ever made.
//
// Decoded pictures wait to be taken. While `hold` of them wait or are being decoded (at
// least one a thread), no more is begun: what is read ahead takes memory only as fast as
// someone takes it.
class PictureDecoder {
 public:
  // `threads` decode at once (at least one); started with the first want().
  explicit PictureDecoder(PictureFiles pictures, size_t threads = defaultThreads());
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Decodes these sprite sources, in order, in place of those still waiting to be decoded;
  // decoded pictures not among them are let go. Asking for what is already decoded or on
  // its way costs nothing.
  void want(const std::vector<std::string>& sources, size_t hold);
  // The decoded picture of `source`, the caller's to own; waits for it while it is being
  // decoded. nullptr when it is not decoded yet (it is no longer waited for then: the
  // caller reads it at once, sooner than after the others queued before it), was never
  // asked for, or could not be read (the caller then reads it itself and says why).
  SDL_Surface* take(const std::string& source);
  // Any decoded picture not taken yet, with its source; nullptr when none is ready. Never
  // waits.
  SDL_Surface* takeReady(std::string& source);
  // Whether pictures are being decoded or wait to be taken: a window asleep between frames
  // keeps taking them meanwhile.
  bool busy();

  // Two, where the machine has cores to spare beside the main thread's; else one. A view's
  // large picture takes a thread a frame or more to decode, and a step may bring several.
  static size_t defaultThreads();

 private:
  void run();

  PictureFiles pictures_;
  size_t threadCount_;
  size_t hold_ = 1;
  std::mutex mutex_;
  std::condition_variable wake_;   // for the thread: something to decode, or stop
  std::condition_variable done_;   // for take(): a picture being decoded is done
  std::deque<std::string> queue_;  // still to come, in order
  std::map<std::string, SDL_Surface*> decoded_;
  std::set<std::string> working_;  // being decoded now
  std::set<std::string> wanted_;   // asked for by the last want()
  bool stop_ = false;
  std::vector<std::thread> threads_;  // started by the first want()
};

}  // namespace tr::sdl
