#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/settings_store.h"

namespace tr {

// The settings store a scenario plays against, and the folder it lives in: the one given
// (created when missing, kept), or a fresh temporary one removed when this goes.
class ScriptStore {
 public:
  ScriptStore() = default;
  ~ScriptStore();
  ScriptStore(const ScriptStore&) = delete;
  ScriptStore& operator=(const ScriptStore&) = delete;

  // False, with the reason in `error`, when the folder or the store cannot be made.
  bool open(const std::optional<std::filesystem::path>& dataDir, Log& log, std::string& error);

  PersistentStore& store() { return *store_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  bool temporary_ = false;
  std::unique_ptr<PersistentStore> store_;
};

}  // namespace tr
