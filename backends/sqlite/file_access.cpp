#include "backends/sqlite/file_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tr {
namespace {

// Asks with the effective ids, the ones opening the file is checked against (plain access()
// asks for the real ones, which differ in a program that changed its effective user).
bool allowed(const std::filesystem::path& path, int mode) {
  return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

// Why writing `path` is refused, when it is a matter of permission.
std::string permissionProblem(const std::filesystem::path& path, int mode, const char* what) {
  if (allowed(path, mode)) return {};
  int code = errno;
  if (code != EACCES && code != EPERM && code != EROFS) return {};
  return std::string(what) + path.string() + " is read-only (" +
         std::generic_category().message(code) + ")";
}

}  // namespace

bool mayWrite(const std::filesystem::path& path) {
  return allowed(path, W_OK);
}

std::string whyNotWritable(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    if (std::string problem = permissionProblem(file, W_OK, "the file "); !problem.empty()) {
      return problem;
    }
  }
  return permissionProblem(file.parent_path(), W_OK | X_OK, "the directory ");
}

}  // namespace tr
