/*
 * Gives the fuzz targets one private folder per process and a way to put the input bytes into a
 * file there. Failures abort, so a run cannot go on with stale or missing input.
 */
#include "tests/fuzz/fuzz_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace tr::fuzz {

const std::filesystem::path& scratchFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string.
    std::string pattern = (base / "threerooms-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("threerooms fuzz: mkdtemp");
      std::abort();
    }
    const std::filesystem::path made = pattern;
    // libFuzzer ends the process with exit(); the folder goes with it.
    static const std::filesystem::path* forCleanup = nullptr;
    // A heap copy that is never freed: the static folder is destroyed before this exit handler
    // runs, because its destructor is registered only after the initializer returns.
    forCleanup = new std::filesystem::path(made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(*forCleanup, ignored);
    });
    return made;
  }();
  return folder;
}

void writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) {
    std::perror(("threerooms fuzz: cannot write " + file.string()).c_str());
    std::abort();
  }
}

}  // namespace tr::fuzz
