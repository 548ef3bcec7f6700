#pragma once

#include <filesystem>
#include <string>

namespace tr {

// Keeps a second copy of the game off a data folder that one copy plays from: two copies on
// one saved game would each overwrite what the other saved. The lock is the operating
// system's (flock on the folder itself), so it needs no file of its own, works in a read-only
// folder, and goes with the process however that ends.
class DataFolderLock {
 public:
  enum class Outcome {
    Held,          // this process holds the folder until the lock goes
    TakenByOther,  // another process holds it: this one must not touch the saved game
    Unavailable,   // the folder cannot be locked (missing, not a folder, no locks there);
                   // play goes on, and the store reports what it cannot do
  };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Tries once, without waiting; `folder` is made first when missing.
  Outcome take(const std::filesystem::path& folder);

  // What a copy that finds the folder taken tells the player.
  static std::string takenMessage(const std::filesystem::path& folder);

 private:
  void release();
  int fd_ = -1;
};

}  // namespace tr
