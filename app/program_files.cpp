#include "app/program_files.h"

#include <system_error>

namespace tr::app {

namespace fs = std::filesystem;

namespace {

// The program's own file: the kernel's word for it, which holds however it was started; the
// name it was started by when that is not to be had.
fs::path programFile(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  if (argv0 == nullptr || *argv0 == '\0') return {};
  fs::path started(argv0);
  if (!started.has_parent_path()) return {};  // found through PATH: no telling where
  return fs::absolute(started, ec);
}

}  // namespace

ProgramFiles findProgramFiles(const char* argv0, const char* assetsOverride) {
  ProgramFiles files{TR_ASSETS_DIR, TR_COOKED_DIR};
  const fs::path program = programFile(argv0);
  if (!program.empty()) {
    const fs::path data = program.parent_path() / TR_INSTALLED_DATA;
    std::error_code ec;
    if (fs::is_directory(data / "assets", ec)) {
      files.assets = (data / "assets").lexically_normal();
      files.cooked = (data / "cooked").lexically_normal();
    }
  }
  if (assetsOverride != nullptr && *assetsOverride != '\0') files.assets = assetsOverride;
  return files;
}

}  // namespace tr::app
