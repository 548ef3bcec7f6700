#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/layout/layout_json.h"

namespace tr::layout {

// The problems of one file. Each is filed under the position of its object in the file, so
// the list reads in file order although the checks run in several passes.
class Problems {
 public:
  void add(std::size_t order, std::string message);
  bool empty() const { return items_.empty(); }
  // Appends them to `out` in file order, one line each.
  void moveInto(std::vector<std::string>& out);

 private:
  std::vector<std::pair<std::size_t, std::string>> items_;
};

// Where a problem lies, as its message begins: "file: Root/Door: Button: onTap[0]".
class Where {
 public:
  Where(Problems& problems, std::size_t order, std::string text)
      : problems_(&problems), order_(order), text_(std::move(text)) {}

  // One step further in: "... : part".
  Where then(std::string_view part) const;
  // An element of the array here: "...[index]".
  Where at(std::size_t index) const;
  // The same place with something added to its text: "... \"Door.Open\"".
  Where with(std::string_view suffix) const;
  Where withOrder(std::size_t order) const { return Where(*problems_, order, text_); }

  void fail(std::string_view what) const;
  // "expected <what>, found <describe(value)>".
  void expected(std::string_view what, const Json& value) const;

  const std::string& text() const { return text_; }
  std::size_t order() const { return order_; }

 private:
  Problems* problems_;
  std::size_t order_;
  std::string text_;
};

// A value from the file, as a message shows it: in double quotes, with control characters
// escaped (so a message stays one line) and cut short when long.
std::string quoteValue(std::string_view text);

// What a JSON value is, for "expected ..., found ...": "a string", "null", "1.5".
std::string describe(const Json& value);

// " (did you mean "x"?)" for the candidate closest to a misspelt word, or "".
std::string didYouMean(std::string_view word, const std::vector<std::string_view>& candidates);

// Calls `visit(key, value)` for each key of a JSON object in file order; a key written twice
// is reported at `where` and its later values are skipped.
template <class Visit>
void forEachKey(const Json& object, const Where& where, Visit&& visit) {
  std::unordered_set<std::string_view> seen;
  for (const auto& [key, value] : object.items()) {
    if (!seen.insert(key).second) {
      where.fail(quoteValue(key) + " is given more than once");
      continue;
    }
    visit(key, value);
  }
}

}  // namespace tr::layout
