#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace tr {

struct SetAsideResult {
  bool moved = false;             // the file and every companion it had
  std::filesystem::path movedTo;  // the file's new name, once the file itself has moved
  std::string error;
};

// Moves a settings file that cannot be used out of the way, deleting and overwriting nothing:
// FILE becomes FILE.damaged-YYYYMMDD-HHMMSS (`now` in local time), with "-2", "-3", ... added
// when that name is taken, and its -wal, -shm and -journal companions follow under the new
// name, so the moved file still opens with everything it held.
SetAsideResult setAside(const std::filesystem::path& file, std::time_t now);

}  // namespace tr
