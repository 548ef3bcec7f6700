#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store.h"

namespace tr {

// A testing aid for the kill harness of tests/stress: it stands in front of the real store and
// tells a file, line by line, what each commit is about to write and when it has been written:
//
//   pending N KEY=VALUE KEY=VALUE ...   everything the store holds, just before commit N
//   committed N                         commit N reached the file
//
// A killed process leaves the last line whole or missing (each is one write(2), which the kernel
// keeps whatever happens to the process), so the harness can tell what the file must hold.
class CommitLog final : public PersistentStore {
 public:
  // Appends to `file`, made afresh; false from ok() when it cannot be opened.
  CommitLog(PersistentStore& store, const std::string& file);
  ~CommitLog() override;
  CommitLog(const CommitLog&) = delete;
  CommitLog& operator=(const CommitLog&) = delete;

  bool ok() const { return fd_ >= 0; }

  int32_t getInt(std::string_view key, int32_t fallback) const override {
    return store_.getInt(key, fallback);
  }
  void setInt(std::string_view key, int32_t value) override { store_.setInt(key, value); }
  void deleteAll() override { store_.deleteAll(); }
  void commit() override;
  bool hasPendingChanges() const override { return store_.hasPendingChanges(); }
  CommitStats stats() const override { return store_.stats(); }
  std::vector<std::string> keys() const override { return store_.keys(); }
  SaveProblem saveProblem() const override { return store_.saveProblem(); }

 private:
  void writeLine(const std::string& line);

  PersistentStore& store_;
  int fd_ = -1;
  uint64_t attempts_ = 0;
};

}  // namespace tr
