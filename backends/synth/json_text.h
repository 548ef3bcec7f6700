#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace tr::synth {

// A place in a JSON document: the object keys and array indices leading to it from the top.
using JsonPath = std::vector<std::variant<std::string, size_t>>;

// Where byte `offset` of `text` sits, as "LINE:COLUMN", both from 1, columns in characters.
std::string textPosition(std::string_view text, size_t offset);

// The offset of the first byte that does not belong to well-formed UTF-8, if any.
std::optional<size_t> firstBadUtf8(std::string_view text);

// Parses a whole document. Refuses text that is not UTF-8, malformed JSON (with line and
// column) and objects that give one key twice, which would otherwise drop one of them without
// a word; `describe` names such a key's place for the message. On failure returns nothing and
// puts a message starting with `fileName` into `error`.
std::optional<nlohmann::json> parseJsonText(
    std::string_view text, std::string_view fileName,
    const std::function<std::string(const JsonPath&)>& describe, std::string& error);

}  // namespace tr::synth
