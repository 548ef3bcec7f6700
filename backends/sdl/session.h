#pragma once

#include <string>

namespace tr::sdl {

// SDL and its picture and font libraries, open for as long as this lives. Everything else
// of the backend needs one. Sound opens its own part of SDL (see SdlAudio), so a machine
// without a sound device still draws.
class Session {
 public:
  enum class Video {
    Display,  // a window on the screen
    None,     // drawing into memory only: no display needed (a server, a test)
  };
  explicit Session(Video video);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // False, with the reason in error(), when SDL could not start.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // True when the failure is that no display could be found (see error() for what to do).
  bool noDisplay() const { return noDisplay_; }

 private:
  std::string error_;
  bool noDisplay_ = false;
  bool sdl_ = false;
  bool video_ = false;
  bool image_ = false;
  bool ttf_ = false;
};

}  // namespace tr::sdl
