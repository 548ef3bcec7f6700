/*
 * Makes a temporary folder whose unique name mkdtemp writes into the pattern, and removes it
 * without throwing, as a destructor must not.
 */
#include "tests/sdl/scratch_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace tr::sdltest {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tr-sdl-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace tr::sdltest
