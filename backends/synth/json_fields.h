#pragma once

#include <set>
#include <string>

#include "backends/synth/json_text.h"

// Checked reading of a parsed JSON document: each fault is thrown as a FieldError naming its
// place, so deep readers need not pass failures back by hand.
namespace tr::synth {

struct FieldError {
  JsonPath path;
  std::string problem;
};

struct Range {
  double low;
  double high;
};

// A number as a person would write it: "0.5", "440", "1e+06".
std::string formatNumber(double value);
// "an array", "the text \"loud\"", "3": what a wrong value was, for messages.
std::string describeValue(const json& value);
// "0 to 4".
std::string rangeText(Range r);

JsonPath child(JsonPath path, std::string key);
JsonPath child(JsonPath path, size_t index);

// A number within `r`, or a FieldError at `path`.
double readNumber(const json& value, const JsonPath& path, Range r);

// The members of one JSON object, each read at most once; anything left unread at the end is
// a field this format does not have (most often a misspelt one).
class Fields {
 public:
  // Throws unless `value` is an object; `expected` says what it should have been.
  Fields(const json& value, JsonPath path, const char* expected);

  const JsonPath& path() const { return path_; }
  JsonPath at(const std::string& key) const { return child(path_, key); }
  bool has(const std::string& key) const { return object_->contains(key); }

  // The member, marked as read; nullptr when there is none.
  const json* find(const std::string& key);
  // The member, or a FieldError calling it missing.
  const json& require(const std::string& key);
  // A number within `r`, or `fallback` when the member is absent.
  double number(const std::string& key, double fallback, Range r);

  // Throws for the first member that was never read.
  void rejectUnknown() const;

 private:
  const json* object_ = nullptr;
  JsonPath path_;
  std::set<std::string> read_;
};

}  // namespace tr::synth
