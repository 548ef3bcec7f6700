#pragma once

#include <string_view>

namespace tr {

// What the desktop window (or the web page) and the settings panel share through the
// settings store. Only a window that can go full screen writes the key, so its presence says
// the choice exists.
// 1 full screen, 0 in a window.
inline constexpr std::string_view kFullscreenKey = "SETTING_FULLSCREEN";

}  // namespace tr
