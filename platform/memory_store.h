#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/settings_store.h"

namespace tr {

// A store that lives as long as the object: for unit tests and throwaway runs.
class MemoryStore final : public PersistentStore {
 public:
  int32_t getInt(std::string_view key, int32_t fallback) const override;
  void setInt(std::string_view key, int32_t value) override;
  void deleteAll() override;
  void commit() override;
  bool hasPendingChanges() const override { return dirty_; }
  CommitStats stats() const override { return stats_; }
  std::vector<std::string> keys() const override;

  // Looks keys up by string_view without making a string of each: the game writes its keys
  // every frame.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Values = std::unordered_map<std::string, int32_t, KeyHash, std::equal_to<>>;
  const Values& values() const { return values_; }

 private:
  Values values_;
  bool dirty_ = false;
  CommitStats stats_;
};

}  // namespace tr
