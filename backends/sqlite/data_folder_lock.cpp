/*
 * Holds the folder's lock through an open descriptor: fd_ is -1 when nothing is held, and closing
 * the descriptor gives the lock up. Moving hands the descriptor over, so only one object closes
 * it.
 */
#include "backends/sqlite/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace tr {

DataFolderLock::~DataFolderLock() {
  release();
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  // Moving onto itself would otherwise release the very lock being kept.
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataFolderLock::Outcome DataFolderLock::take(const std::filesystem::path& folder) {
  // An flock belongs to the open descriptor, so a lock still held here on the same folder would
  // refuse the new one.
  release();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Close-on-exec, so a browser the game starts does not inherit the saved game with it.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Outcome::Unavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    return Outcome::Held;
  }
  // Read before close(), which may change errno.
  const int code = errno;
  close(fd);
  return code == EWOULDBLOCK ? Outcome::TakenByOther : Outcome::Unavailable;
}

std::string DataFolderLock::takenMessage(const std::filesystem::path& folder) {
  return "the game is already open with this saved game (" + folder.string() +
         "): close the other copy first, or give this one another --data-dir";
}

void DataFolderLock::release() {
  if (fd_ < 0) return;
  close(fd_);  // which lets the lock go
  fd_ = -1;
}

}  // namespace tr
