#pragma once

#include <string_view>

#include "platform/devices.h"
#include "platform/log.h"

namespace tr::sdl {

// Opens web pages in the desktop's browser (SDL_OpenURL). Only http: and https: addresses
// are handed on, so a setting can never make the program open a local file or start another
// program.
class SdlBrowser final : public Browser {
 public:
  explicit SdlBrowser(Log& log) : log_(log) {}
  bool open(std::string_view url) override;

 private:
  Log& log_;
};

}  // namespace tr::sdl
