#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "backends/sqlite/data_folder_lock.h"
#include "backends/sqlite/sqlite_store.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace tr {

// The settings store a scenario plays against, and the folder it lives in: the one given
// (created when missing, kept, and held against a second copy of the game), or a fresh
// temporary one removed when this goes.
class ScriptStore {
 public:
  ScriptStore() = default;
  ~ScriptStore();
  ScriptStore(const ScriptStore&) = delete;
  ScriptStore& operator=(const ScriptStore&) = delete;

  // False, with the reason in `error`, when the folder or the store cannot be made, or
  // another copy of the game plays from the folder.
  bool open(const std::optional<std::filesystem::path>& dataDir, Log& log, std::string& error);

  PersistentStore& store() { return *store_; }
  const std::filesystem::path& folder() const { return folder_; }
  // Why the latest save failed, in words; empty when none has.
  const std::string& lastError() const { return store_->lastError(); }

 private:
  std::filesystem::path folder_;
  bool temporary_ = false;
  DataFolderLock lock_;
  std::unique_ptr<SqliteStore> store_;
};

}  // namespace tr
