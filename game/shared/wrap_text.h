#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tr {

// Breaks a text into lines of at most `width` characters at spaces (a longer word stands
// alone), for a text element that breaks lines only where the text does.
std::string wrapText(std::string_view text, size_t width);

}  // namespace tr
