#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace tr {

struct SetAsideResult {
  bool moved = false;             // the file and every companion it had
  std::filesystem::path movedTo;  // the file's new name, once the file itself has moved
  std::string error;
};

// Renames one file, or says why it cannot; tests put failures between the renames.
using RenameFile = std::function<bool(const std::filesystem::path& from,
                                      const std::filesystem::path& to, std::string& error)>;

// Moves a settings file that cannot be used out of the way, deleting and overwriting nothing:
// FILE becomes FILE.damaged-YYYYMMDD-HHMMSS (`now` in local time), with "-2", "-3", ... added
// when that name is taken, and its -wal, -shm and -journal companions follow under the new
// name, so the moved file still opens with everything it held.
//
// The companions move first and the file itself last: however far the moves get before a
// failure or a kill, no log of the old file is ever left beside a new one made at FILE (SQLite
// would play it into the new file). When a move fails, those already made are undone.
SetAsideResult setAside(const std::filesystem::path& file, std::time_t now,
                        const RenameFile& rename = {});

}  // namespace tr
