#pragma once

#include <string_view>

namespace tr {

// The title screen's marker: 1 once a game has been started.
inline constexpr std::string_view kDate2Key = "KEY_DATE2";

}  // namespace tr
