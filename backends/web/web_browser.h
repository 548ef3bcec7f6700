#pragma once

#include <string_view>

#include "platform/devices.h"
#include "platform/log.h"

namespace tr::web {

// Web pages open in a new tab of the browser the game runs in; http: and https: only.
class WebBrowser final : public Browser {
 public:
  explicit WebBrowser(Log& log) : log_(log) {}
  bool open(std::string_view url) override;

 private:
  Log& log_;
};

}  // namespace tr::web
