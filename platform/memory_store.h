#pragma once

#include <map>
#include <string>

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

  const std::map<std::string, int32_t, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, int32_t, std::less<>> values_;
  bool dirty_ = false;
  CommitStats stats_;
};

}  // namespace tr
