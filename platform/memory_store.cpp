/*
 * Keeps integers in a hash map with a dirty flag beside it. Changes set the flag; commit clears it
 * and counts one commit, as there is no storage behind it.
 */
#include "platform/memory_store.h"

#include <algorithm>

namespace tr {

int32_t MemoryStore::getInt(std::string_view key, int32_t fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void MemoryStore::setInt(std::string_view key, int32_t value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Writing the value already held leaves the store clean, so a frame that changes nothing
    // counts no commit.
    if (it->second == value) return;
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  dirty_ = true;
}

void MemoryStore::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

std::vector<std::string> MemoryStore::keys() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : values_) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

void MemoryStore::commit() {
  if (!dirty_) return;
  dirty_ = false;
  ++stats_.commits;
}

}  // namespace tr
