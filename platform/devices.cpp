#include "platform/devices.h"

#include <cctype>

namespace tr {

bool isWebAddress(std::string_view url) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  size_t rest = 0;
  if (startsWithNoCase("https://")) {
    rest = 8;
  } else if (startsWithNoCase("http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (rest >= url.size() || url[rest] == '/') return false;  // no host
  for (char c : url) {
    // Control characters and spaces have no place in an address and could confuse the
    // program that opens it.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

int32_t SeededRandom::range(int32_t low, int32_t high) {
  if (high <= low) return low;
  // Reduce by hand instead of through std::uniform_int_distribution, whose results differ
  // between standard libraries; a replayed run must draw the same numbers everywhere.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low);
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v;
  do {
    v = engine_();
  } while (v >= limit);
  return static_cast<int32_t>(low + static_cast<int64_t>(v % span));
}

}  // namespace tr
