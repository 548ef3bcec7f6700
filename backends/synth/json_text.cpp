#include "backends/synth/json_text.h"

#include <set>

namespace tr::synth {

namespace {

// The first key an object of the document gives twice, in the order of the file; its place
// goes into `path`.
bool findRepeatedKey(const json& value, JsonPath& path) {
  if (value.is_object()) {
    std::set<std::string_view> seen;
    for (const auto& item : value.items()) {
      path.emplace_back(item.key());
      if (!seen.insert(item.key()).second) return true;
      if (findRepeatedKey(item.value(), path)) return true;
      path.pop_back();
    }
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      path.emplace_back(i);
      if (findRepeatedKey(value[i], path)) return true;
      path.pop_back();
    }
  }
  return false;
}

}  // namespace

std::optional<json> parseJsonText(std::string_view text, std::string_view fileName,
                                  const std::function<std::string(const JsonPath&)>& describe,
                                  std::string& error) {
  const std::string file(fileName);
  json document;
  if (!tr::json::parseJson(text, file, document, error)) return std::nullopt;
  JsonPath repeated;
  if (findRepeatedKey(document, repeated)) {
    error = file + ": " + describe(repeated) + ": given twice";
    return std::nullopt;
  }
  return document;
}

}  // namespace tr::synth
