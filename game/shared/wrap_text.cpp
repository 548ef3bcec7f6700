/*
 * Rebuilds the text word by word, filling each line greedily, so runs of spaces shrink to one
 * break and outer spaces vanish.
 */
#include "game/shared/wrap_text.h"

namespace tr {

std::string wrapText(std::string_view text, size_t width) {
  std::string out;
  size_t lineLength = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    if (!word.empty()) {
      // The 1 is the joining space: at width 38, a 30-long line takes a 7-letter word, not 8.
      if (lineLength > 0 && lineLength + 1 + word.size() > width) {
        out += '\n';
        lineLength = 0;
      } else if (lineLength > 0) {
        out += ' ';
        ++lineLength;
      }
      out += word;
      lineLength += word.size();
    }
    start = end + 1;
  }
  return out;
}

}  // namespace tr
