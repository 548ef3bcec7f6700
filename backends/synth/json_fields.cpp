/*
 * Reads the fields of one JSON object with type and range checks, throwing a FieldError that
 * carries the path and a message saying what was found instead. Fields notes each key that a
 * reader asks for and finds, so that rejectUnknown can report the leftovers; it therefore has to
 * run after the last read.
 */
#include "backends/synth/json_fields.h"

#include <sstream>
#include <utility>

namespace tr::synth {

std::string formatNumber(double value) {
  // A default stream keeps six significant digits, so 0.12345678 comes out as 0.123457.
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string describeValue(const json& value) {
  switch (value.type()) {
    case json::value_t::object:
      return "an object";
    case json::value_t::array:
      return "an array";
    case json::value_t::string: {
      // Long texts are cut at a character boundary; the file is known to be UTF-8.
      std::string text = value.get<std::string>();
      if (text.size() > 40) {
        // Byte 40 is the first one dropped. If a two-byte character fills bytes 39 and 40, the cut
        // steps back to 39 and leaves out the whole character.
        size_t cut = 40;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut) + "...";
      }
      return "the text \"" + text + "\"";
    }
    case json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case json::value_t::null:
      return "null";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return formatNumber(value.get<double>());
    default:
      return "nothing";
  }
}

std::string rangeText(Range r) {
  return formatNumber(r.low) + " to " + formatNumber(r.high);
}

JsonPath child(JsonPath path, std::string key) {
  path.emplace_back(std::move(key));
  return path;
}

JsonPath child(JsonPath path, size_t index) {
  path.emplace_back(index);
  return path;
}

double readNumber(const json& value, const JsonPath& path, Range r) {
  if (value.is_number()) {
    double v = value.get<double>();
    // A NaN fails both comparisons, so it ends in the throw below along with the non-numbers.
    if (v >= r.low && v <= r.high) return v;
  }
  throw FieldError{path, "must be a number from " + rangeText(r) + ", got " + describeValue(value)};
}

Fields::Fields(const json& value, JsonPath path, const char* expected) : path_(std::move(path)) {
  if (!value.is_object()) {
    throw FieldError{path_, std::string("must be ") + expected + ", got " + describeValue(value)};
  }
  // Only the address is kept, so the JSON value must outlive this object.
  object_ = &value;
}

const json* Fields::find(const std::string& key) {
  auto it = object_->find(key);
  if (it == object_->end()) return nullptr;
  // The key counts as read before its value is checked; has() leaves no such mark.
  read_.insert(key);
  return &*it;
}

const json& Fields::require(const std::string& key) {
  const json* value = find(key);
  if (!value) throw FieldError{at(key), "missing"};
  return *value;
}

double Fields::number(const std::string& key, double fallback, Range r) {
  const json* value = find(key);
  return value ? readNumber(*value, at(key), r) : fallback;
}

void Fields::rejectUnknown() const {
  for (const auto& item : object_->items()) {
    if (!read_.count(item.key())) throw FieldError{at(item.key()), "unknown field"};
  }
}

}  // namespace tr::synth
