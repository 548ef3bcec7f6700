/*
 * Works out the settings file's path without checking that anything exists there: a given data
 * directory is used even when relative, while directories from the environment count only when
 * absolute.
 */
#include "backends/sqlite/settings_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace tr {
namespace {

constexpr const char* kFileName = "settings.sqlite3";
constexpr const char* kAppDir = "threerooms";

bool isAbsoluteDir(const char* dir) {
  return dir != nullptr && dir[0] != '\0' && std::filesystem::path(dir).is_absolute();
}

// HOME is the user's choice; the password database is the fallback when it is unset.
std::string homeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit, hence the fixed size; an entry too big for the buffer
  // counts as no home.
  std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return {};
  }
  // The name lies in `buffer`, so the returned string must be a copy.
  return found->pw_dir;
}

}  // namespace

std::filesystem::path settingsFileIn(const std::filesystem::path& dataDir) {
  return dataDir / kFileName;
}

std::filesystem::path defaultSettingsFile(const char* xdgDataHome, const char* home) {
  if (isAbsoluteDir(xdgDataHome)) return std::filesystem::path(xdgDataHome) / kAppDir / kFileName;
  if (isAbsoluteDir(home)) {
    return std::filesystem::path(home) / ".local" / "share" / kAppDir / kFileName;
  }
  return {};
}

std::filesystem::path settingsFile(std::string_view dataDir) {
  if (!dataDir.empty()) return settingsFileIn(std::filesystem::path(dataDir));
  std::string home = homeDirectory();
  // A relative HOME gets no fallback: it yields an empty path unless XDG_DATA_HOME is absolute.
  return defaultSettingsFile(std::getenv("XDG_DATA_HOME"), home.c_str());
}

}  // namespace tr
