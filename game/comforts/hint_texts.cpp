/*
 * Turns JSON text into the list of lock hints and holds the list made from the built-in text. The
 * parser checks the overall shape first and stops there on failure; after that it goes through the
 * entries one by one and gathers their problems, so a single run reports faults in several
 * entries. The built-in list goes through the same parser on first use and is then shared by later
 * callers.
 */
#include "game/comforts/hint_texts.h"

#include <set>

#include "platform/json/json_reader.h"

namespace tr {

// Passed on as a plain pointer, so its length is found by the terminating zero, which the
// definition must keep.
extern const char kBuiltInHints[];  // hint_texts_data.cpp, made from the data file

namespace {

using json::Json;

// False for a missing key, a non-string or an empty string, with `out` left untouched.
bool readText(const Json& from, const char* key, std::string& out) {
  auto it = from.find(key);
  if (it == from.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::vector<LockHint> parseLockHints(std::string_view text, const std::string& file,
                                     std::vector<std::string>& problems) {
  // The caller's list may already hold problems from elsewhere; only growth past this count
  // discards the result.
  const size_t before = problems.size();
  Json root;
  std::string problem;
  if (!json::parseJson(text, file, root, problem)) {
    problems.push_back(problem);
    return {};
  }
  auto locks = root.is_object() ? root.find("locks") : root.end();
  if (!root.is_object() || locks == root.end() || !locks->is_array() || locks->empty()) {
    problems.push_back(file + ": expected an object with a list \"locks\"");
    return {};
  }
  std::vector<LockHint> hints;
  std::set<std::string> seen;
  for (size_t i = 0; i < locks->size(); ++i) {
    const Json& entry = (*locks)[i];
    const std::string where = file + ": locks[" + std::to_string(i) + "]";
    LockHint hint;
    if (!entry.is_object() || !readText(entry, "lock", hint.lock) ||
        !readText(entry, "title", hint.title)) {
      problems.push_back(where + ": expected \"lock\" and \"title\" texts");
      continue;
    }
    if (!seen.insert(hint.lock).second) {
      problems.push_back(where + ": lock \"" + hint.lock + "\" is written twice");
    }
    auto views = entry.find("views");
    if (views != entry.end() && views->is_array()) {
      for (const Json& v : *views) {
        if (v.is_string()) hint.views.push_back(v.get<std::string>());
      }
    }
    // Non-strings were skipped above, so three entries with one number among them give 2 against 3
    // and are reported. An empty list passes.
    if (views == entry.end() || !views->is_array() || hint.views.size() != views->size()) {
      problems.push_back(where + ": expected \"views\", a list of view names");
    }
    auto tiers = entry.find("tiers");
    // The size test comes before any indexing, and the first bad tier ends the loop.
    bool tiersOk = tiers != entry.end() && tiers->is_array() && tiers->size() == 3;
    for (size_t t = 0; tiersOk && t < 3; ++t) {
      const Json& tier = (*tiers)[t];
      tiersOk = tier.is_string() && !tier.get_ref<const std::string&>().empty();
      if (tiersOk) hint.tiers[t] = tier.get<std::string>();
    }
    if (auto nothing = entry.find("opensNothing"); nothing != entry.end()) {
      if (nothing->is_boolean()) {
        hint.opensNothing = nothing->get<bool>();
      } else {
        problems.push_back(where + ": expected \"opensNothing\" to be true or false");
      }
    }
    if (!tiersOk) {
      problems.push_back(where +
                         ": expected \"tiers\", three texts (a nudge, a pointer, the "
                         "answer)");
    }
    hints.push_back(std::move(hint));
  }
  if (problems.size() != before) return {};
  return hints;
}

const std::vector<LockHint>& lockHints() {
  // Parsed once, on the first call; the returned reference stays valid between calls.
  static const std::vector<LockHint> hints = [] {
    std::vector<std::string> problems;
    // The file is checked by the tests; a build from a broken one offers no hints.
    return parseLockHints(kBuiltInHints, "hints/hints.json", problems);
  }();
  return hints;
}

}  // namespace tr
