#include "platform/layout/layout_problems.h"

#include <algorithm>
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

// Names longer than this get no hint: they are not a slip of the pen, and comparing them
// would cost time in proportion to their length for every candidate.
constexpr std::size_t kMaxHintedLength = 48;
// A hint compares against this many candidates of a near length at most, so a layout with
// thousands of names and as many misspelt references still checks quickly.
constexpr std::size_t kMaxHintCandidates = 256;

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Edits (a letter added, dropped, changed, or two neighbours swapped) from one word to the
// other, ignoring case; limit + 1 as soon as it is surely more than `limit`. Only the cells
// within `limit` of the table's diagonal can stay within the limit, so only they are worked
// out, and the work stops once two whole rows are past it.
std::size_t distance(std::string_view a, std::string_view b, std::size_t limit) {
  const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  const std::size_t over = limit + 1;
  if (gap > limit) return over;
  const auto same = [&](std::size_t i, std::size_t j) { return lower(a[i]) == lower(b[j]); };
  std::vector<std::size_t> before(b.size() + 2, over), previous(b.size() + 2, over),
      row(b.size() + 2, over);
  for (std::size_t j = 0; j <= std::min(b.size(), limit); ++j) row[j] = j;
  bool previousOver = false;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    before.swap(previous);
    previous.swap(row);
    const std::size_t lo = i > limit ? i - limit : 1;
    const std::size_t hi = std::min(b.size(), i + limit);
    // The cells just outside the band stand for "too far".
    row[lo - 1] = lo == 1 ? std::min(i, over) : over;
    row[hi + 1] = over;
    std::size_t best = row[lo - 1];
    for (std::size_t j = lo; j <= hi; ++j) {
      std::size_t d = previous[j - 1] + (same(i - 1, j - 1) ? 0 : 1);
      d = std::min(d, std::min(previous[j], row[j - 1]) + 1);
      if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1)) {
        d = std::min(d, before[j - 2] + 1);
      }
      row[j] = std::min(d, over);
      best = std::min(best, row[j]);
    }
    const bool rowOver = best > limit;
    if (rowOver && previousOver) return over;
    previousOver = rowOver;
  }
  return row[b.size()];
}

}  // namespace

std::string didYouMean(std::string_view word, const std::vector<std::string_view>& candidates) {
  if (word.size() > kMaxHintedLength) return "";
  // One slip in a short name, two in a longer one; more is a different word.
  const std::size_t limit = word.size() <= 4 ? 1 : 2;
  std::string_view best;
  std::size_t bestDistance = limit + 1;
  std::size_t compared = 0;
  for (std::string_view c : candidates) {
    if (c == word) continue;
    const std::size_t gap =
        c.size() > word.size() ? c.size() - word.size() : word.size() - c.size();
    if (gap > limit) continue;
    if (++compared > kMaxHintCandidates) break;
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
