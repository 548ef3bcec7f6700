#pragma once

// The one way the program reads JSON text (layouts, the settings file). Only the readers'
// sources include this: nlohmann stays out of the public headers.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tr::json {

// Keys keep the file's order, so problems are listed in the order they are written. An
// object keeps a key written twice as two entries, which lets the checks report the repeat
// instead of one value silently winning.
using Json = nlohmann::ordered_json;

// Deeper JSON than any file of ours needs; the cap keeps hostile files from exhausting the
// stack of whatever walks the tree.
inline constexpr std::size_t kMaxNesting = 100;

// 1-based line and column (in characters) of the byte at `offset`.
struct TextPosition {
  std::size_t line = 1;
  std::size_t column = 1;
};
TextPosition positionOf(std::string_view text, std::size_t offset);

// Offset of the first byte that is not well-formed UTF-8, or npos.
std::size_t firstBadUtf8(std::string_view text);

// Parses the text of `file`. Never throws for anything in the text: on failure returns false
// and sets `problem` to one message "file:line:column: ..." (bad UTF-8, bad JSON, a number
// too large for a double, too deep) or "file: the file is empty".
bool parseJson(std::string_view text, const std::string& file, Json& out, std::string& problem);

}  // namespace tr::json
