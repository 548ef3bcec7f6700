#pragma once

// The layout loader's own view of JSON: the program's one JSON reader. Only the loader's
// sources include this: nlohmann stays out of the public header.

#include <string>
#include <string_view>

#include "platform/json/json_reader.h"

namespace tr::layout {

using json::Json;
using json::kMaxNesting;
using json::positionOf;
using json::TextPosition;

// Parses the text of `file` (see json::parseJson): an object keeps a key written twice as
// two entries, so the checks can report the repeat.
inline bool parseLayoutJson(std::string_view text, const std::string& file, Json& out,
                            std::string& problem) {
  return json::parseJson(text, file, out, problem);
}

}  // namespace tr::layout
