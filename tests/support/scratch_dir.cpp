/*
 * Makes a uniquely named folder and, when the object dies, restores owner permissions before
 * deleting the tree.
 */
#include "tests/support/scratch_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace tr::test {

ScratchDir::ScratchDir(const std::string& prefix) {
  // mkdtemp writes the chosen name over the X's in place, so the string afterwards holds the real
  // path.
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  // A folder gets its permissions back before the increment tries to enter it.
  for (auto it = fs::recursive_directory_iterator(path_, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code ignored;
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ec);
}

}  // namespace tr::test
