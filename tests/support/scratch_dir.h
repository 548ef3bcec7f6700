#pragma once

#include <filesystem>
#include <string>

namespace tr::test {

// A fresh folder under the system's temporary folder, removed with everything in it when
// this goes (permissions a test took away are given back first).
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix = "threerooms");
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tr::test
