#include "platform/layout/layout_problems.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace tr::layout {

void Problems::add(std::size_t order, std::string message) {
  items_.emplace_back(order, std::move(message));
}

void Problems::moveInto(std::vector<std::string>& out) {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& item : items_) out.push_back(std::move(item.second));
  items_.clear();
}

Where Where::then(std::string_view part) const {
  return Where(*problems_, order_, text_ + ": " + std::string(part));
}

Where Where::at(std::size_t index) const {
  return Where(*problems_, order_, text_ + "[" + std::to_string(index) + "]");
}

Where Where::with(std::string_view suffix) const {
  return Where(*problems_, order_, text_ + std::string(suffix));
}

void Where::fail(std::string_view what) const {
  problems_->add(order_, text_ + ": " + std::string(what));
}

void Where::expected(std::string_view what, const Json& value) const {
  fail("expected " + std::string(what) + ", found " + describe(value));
}

std::string quoteValue(std::string_view text) {
  constexpr std::size_t kMaxCharacters = 60;
  std::string out = "\"";
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool startsCharacter = (c & 0xC0) != 0x80;
    if (startsCharacter && ++characters > kMaxCharacters) {
      out += "...";
      break;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return value.dump();
    case Json::value_t::string:
      return value.get_ref<const std::string&>().empty() ? "an empty string" : "a string";
    case Json::value_t::array:
      if (value.empty()) return "an empty array";
      return "an array of " + std::to_string(value.size()) +
             (value.size() == 1 ? " value" : " values");
    case Json::value_t::object:
      return "an object";
    default:
      return "a value";
  }
}

namespace {

// Edits (a letter added, dropped, changed, or two neighbours swapped) from one word to the
// other, ignoring case; anything above `limit` when it is surely more.
std::size_t distance(std::string_view a, std::string_view b, std::size_t limit) {
  const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (gap > limit) return limit + 1;
  const auto same = [&](std::size_t i, std::size_t j) {
    return std::tolower(static_cast<unsigned char>(a[i])) ==
           std::tolower(static_cast<unsigned char>(b[j]));
  };
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    before.swap(previous);
    previous.swap(row);
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] = std::min(
          {previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (same(i - 1, j - 1) ? 0 : 1)});
      if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1)) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
    }
  }
  return row[b.size()];
}

}  // namespace

std::string didYouMean(std::string_view word, const std::vector<std::string_view>& candidates) {
  // One slip in a short name, two in a longer one; more is a different word.
  const std::size_t limit = word.size() <= 4 ? 1 : 2;
  std::string_view best;
  std::size_t bestDistance = limit + 1;
  for (std::string_view c : candidates) {
    if (c == word) continue;
    const std::size_t d = distance(word, c, limit);
    if (d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  if (bestDistance > limit) return "";
  return " (did you mean " + quoteValue(best) + "?)";
}

}  // namespace tr::layout
