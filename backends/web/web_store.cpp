/*
 * Keeps 32-bit values in a cache and moves them to and from one JSON text in the browser's
 * storage. The constructor settles whether this tab may write, then load() fills the cache through
 * decode(). Reads and changes touch only the cache until commit() encodes all of it and writes it.
 * An empty entryName_ is what turns writing off for the rest of the store's life.
 */
#include "backends/web/web_store.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "backends/web/page_calls.h"

namespace tr::web {

namespace {

constexpr int kFormat = 1;

enum ReadStatus { kAbsent = 0, kRead = 1, kUnusable = 2 };

}  // namespace

WebStore::WebStore(std::string entryName, Log& log) : entryName_(std::move(entryName)), log_(log) {
  // Asked before load(), which leaves a damaged entry alone when another tab owns it. The name is
  // cleared only after load(), which needs it to read.
  ownsEntry_ = tr_storage_owned() != 0;
  load();
  if (!ownsEntry_) {
    log_.message(
        "the game is open in another tab, which keeps the saved game: nothing done in this "
        "tab is saved");
    problem_ = SaveProblem::OpenInAnotherTab;
    entryName_.clear();  // never written from here
  }
}

void WebStore::load() {
  int status = kAbsent;
  char* text = tr_storage_read(entryName_.c_str(), &status);
  if (status == kUnusable) {
    log_.message(
        "the browser lets this page keep nothing (storage is turned off or blocked): "
        "this game will not be saved");
    problem_ = SaveProblem::StorageRefused;
    return;
  }
  // With no entry yet, the cache starts empty and every getInt() gives its fallback.
  if (text == nullptr) return;
  const std::string saved(text);
  std::free(text);
  std::string error;
  MemoryStore read;
  if (decode(saved, read, error)) {
    for (const auto& [key, value] : read.values()) values_.setInt(key, value);
    values_.commit();  // what was read is already saved
    return;
  }
  // The tab that keeps the saved game deals with it.
  if (!ownsEntry_) return;
  const std::string aside = entryName_ + ".damaged";
  if (tr_storage_write(aside.c_str(), saved.c_str())) {
    log_.message("the saved game in the browser's storage is damaged (" + error +
                 "): it was kept aside as \"" + aside + "\" and a new one begins");
  } else {
    log_.message("the saved game in the browser's storage is damaged (" + error +
                 ") and cannot be kept aside: it is left as it is and this game will not "
                 "be saved");
    // Both this and problem_ last for the whole session: with the name cleared, commit() returns
    // before it could reset them.
    failing_ = true;
    problem_ = SaveProblem::StorageRefused;
    entryName_.clear();  // never overwrite what could not be kept
  }
}

int32_t WebStore::getInt(std::string_view key, int32_t fallback) const {
  return values_.getInt(key, fallback);
}

void WebStore::setInt(std::string_view key, int32_t value) {
  values_.setInt(key, value);
}

void WebStore::deleteAll() {
  values_.deleteAll();
}

void WebStore::commit() {
  // With no name to write to, the changes stay pending and are still readable from the cache.
  if (!values_.hasPendingChanges() || entryName_.empty()) return;
  const std::string text = encode(values_.values());
  if (!tr_storage_write(entryName_.c_str(), text.c_str())) {
    ++stats_.failedCommits;
    if (!failing_) {
      log_.message(
          "cannot save the game in the browser's storage (it is full or turned off); "
          "the game goes on and saving is tried again");
    }
    failing_ = true;
    problem_ = SaveProblem::StorageRefused;
    return;
  }
  if (failing_) log_.message("the game is saved in the browser's storage again");
  failing_ = false;
  problem_ = SaveProblem::None;
  // Marked as saved only after the write succeeded. After a failure the changes stay pending, so
  // the next commit() writes them again even if nothing new was set.
  values_.commit();
  ++stats_.commits;
}

std::string WebStore::encode(const MemoryStore::Values& values) {
  // Sorted, so that the same values always make the same text.
  nlohmann::ordered_json entries = nlohmann::ordered_json::object();
  std::vector<std::pair<std::string, int32_t>> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end());
  for (const auto& [key, value] : sorted) entries[key] = value;
  nlohmann::ordered_json doc;
  doc["threerooms"] = kFormat;
  doc["values"] = std::move(entries);
  return doc.dump();
}

// Checks every value before storing the first, so `into` is untouched whenever this returns false.
bool WebStore::decode(std::string_view text, MemoryStore& into, std::string& error) {
  // The last argument turns exceptions off: bad text gives a discarded value instead.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "it is not JSON";
    return false;
  }
  if (!doc.is_object() || !doc.contains("threerooms") || !doc.contains("values")) {
    error = "it is not a saved game of this game";
    return false;
  }
  const nlohmann::json& format = doc["threerooms"];
  if (!format.is_number_integer() || format.get<int64_t>() != kFormat) {
    error = "it was written in a format this version does not know";
    return false;
  }
  const nlohmann::json& values = doc["values"];
  if (!values.is_object()) {
    error = "its values are not a JSON object";
    return false;
  }
  for (const auto& [key, value] : values.items()) {
    // The parser holds non-negative whole numbers as unsigned, so they are compared as such:
    // 18446744073709551615 read as int64_t would turn into -1 and seem to fit. 2147483647 and
    // -2147483648 pass, 2147483648 fails, and so does 1.0, which is a floating-point number here.
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                          : value.is_number_integer() &&
                                value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
      error = "the value of \"" + key + "\" is not a 32-bit whole number";
      return false;
    }
  }
  for (const auto& [key, value] : values.items()) {
    into.setInt(key, static_cast<int32_t>(value.get<int64_t>()));
  }
  return true;
}

}  // namespace tr::web
