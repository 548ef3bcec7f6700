#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

// Why changes are not reaching storage, told in the terms a player can act on.
enum class SaveProblem {
  None,
  DiskFull,          // no room left on the disk (or in the quota)
  ReadOnly,          // the folder or file may not be written
  OpenElsewhere,     // another program holds the saved game
  OpenInAnotherTab,  // the browser runs the game in another tab, which does the saving
  StorageRefused,    // the browser keeps nothing for this page (full, or a private window)
  Unknown,           // anything else; the log has the details
};

// Persistent integers by string key: all the game ever sees of saved state.
// Main thread only.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored value, or `fallback` when the key is absent.
  virtual int32_t getInt(std::string_view key, int32_t fallback) const = 0;
  virtual void setInt(std::string_view key, int32_t value) = 0;
  virtual void deleteAll() = 0;
  // Whether the latest attempt to save failed, and why; None once one succeeds again.
  virtual SaveProblem saveProblem() const { return SaveProblem::None; }
};

// What the engine needs beyond the game's view: the end-of-frame commit.
class PersistentStore : public SettingsStore {
 public:
  struct CommitStats {
    uint64_t commits = 0;        // transactions that reached storage
    uint64_t failedCommits = 0;  // attempts that storage refused; the cache still holds them
  };
  // Makes every change since the last successful commit durable, in one transaction; does
  // nothing when nothing changed. A failure keeps the changes for the next call.
  virtual void commit() = 0;
  // True while some change has not reached storage.
  virtual bool hasPendingChanges() const = 0;
  virtual CommitStats stats() const = 0;
  // Every key held now, sorted; for tools that must tell an absent key from a stored 0.
  virtual std::vector<std::string> keys() const = 0;
};

}  // namespace tr
