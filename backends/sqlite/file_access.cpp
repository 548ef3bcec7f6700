#include "backends/sqlite/file_access.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tr {
namespace {

// What access() says about writing `path`, when it is a matter of permission.
std::string permissionProblem(const std::filesystem::path& path, int mode, const char* what) {
  if (access(path.c_str(), mode) == 0) return {};
  int code = errno;
  if (code != EACCES && code != EPERM && code != EROFS) return {};
  return std::string(what) + path.string() + " is read-only (" +
         std::generic_category().message(code) + ")";
}

}  // namespace

bool mayWrite(const std::filesystem::path& path) {
  return access(path.c_str(), W_OK) == 0;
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
