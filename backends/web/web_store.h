#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/memory_store.h"
#include "platform/settings_store.h"

namespace tr::web {

// The saved game in the browser's own storage (the page's localStorage), as one JSON entry:
//   {"threerooms": 1, "values": {"KEY_DATE2": 1, ...}}
// Every key lives in a cache loaded when the store opens; commit() writes the whole entry in
// one step, which the browser keeps or refuses as a whole, so a closed tab loses at most the
// frame in progress.
//
// Nothing here stops play. A damaged entry is kept aside under the same name with
// ".damaged" added and reported, never overwritten; storage that cannot be used (turned off,
// full) is reported once and the game goes on from the cache, every later commit() trying
// again. In a second tab of the game, while the first keeps the saved game, it reads the
// saved game and writes nothing at all. saveProblem() says which, for the player's notice.
// Main thread only.
class WebStore final : public PersistentStore {
 public:
  WebStore(std::string entryName, Log& log);

  int32_t getInt(std::string_view key, int32_t fallback) const override;
  void setInt(std::string_view key, int32_t value) override;
  void deleteAll() override;
  void commit() override;
  bool hasPendingChanges() const override { return values_.hasPendingChanges(); }
  CommitStats stats() const override { return stats_; }
  std::vector<std::string> keys() const override { return values_.keys(); }
  SaveProblem saveProblem() const override { return problem_; }

  // The entry's text for these values, and the values read back from such a text; false,
  // with the reason, when the text is not such an entry.
  static std::string encode(const MemoryStore::Values& values);
  static bool decode(std::string_view text, MemoryStore& into, std::string& error);

 private:
  void load();

  std::string entryName_;
  Log& log_;
  MemoryStore values_;
  CommitStats stats_;
  bool failing_ = false;   // the last commit failed; said once until one succeeds
  bool ownsEntry_ = true;  // false in a tab other than the one that keeps the saved game
  SaveProblem problem_ = SaveProblem::None;
};

}  // namespace tr::web
