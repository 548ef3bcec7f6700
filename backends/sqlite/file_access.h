#pragma once

#include <filesystem>
#include <string>

namespace tr {

// Whether this process may write `path`: change a file, or make files in a directory.
bool mayWrite(const std::filesystem::path& path);

// Why `file` cannot be written for want of permission ("the directory /x is read-only
// (Permission denied)"), looking at the file and at its directory, where the write-ahead log
// goes; empty when permissions are not the obstacle.
std::string whyNotWritable(const std::filesystem::path& file);

}  // namespace tr
