#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/json/json_reader.h"

namespace tr::synth {

// The program's one reading of JSON (keys in the file's order).
using json = tr::json::Json;

// A place in a JSON document: the object keys and array indices leading to it from the top.
using JsonPath = std::vector<std::variant<std::string, size_t>>;

// Parses a whole document with the program's JSON reader (which names the line and column of
// text that is not UTF-8, not JSON or nested too deep) and refuses objects that give one key
// twice, which would otherwise leave one of them unread without a word; `describe` names such
// a key's place for the message. On failure returns nothing and puts a message starting with
// `fileName` into `error`.
std::optional<json> parseJsonText(std::string_view text, std::string_view fileName,
                                  const std::function<std::string(const JsonPath&)>& describe,
                                  std::string& error);

}  // namespace tr::synth
