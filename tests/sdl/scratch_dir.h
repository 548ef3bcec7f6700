#pragma once

#include <filesystem>
#include <string>

namespace tr::sdltest {

// A fresh folder under the system's temporary folder, removed with everything in it when
// this goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tr::sdltest
