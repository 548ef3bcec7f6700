// Any bytes as the settings file when the game starts: the store never stops, keeps a file it
// cannot use aside byte for byte, and the next commit holds what the game set.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "backends/sqlite/sqlite_store.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

// Kept quiet unless the input breaks a rule, when what the store said helps to see why.
class KeptLog final : public tr::Log {
 public:
  void message(std::string_view text) override { messages.emplace_back(text); }
  [[noreturn]] void fail(const char* rule) const {
    std::fprintf(stderr, "settings store: %s\n", rule);
    for (const std::string& m : messages) std::fprintf(stderr, "  log: %s\n", m.c_str());
    std::abort();
  }
  std::vector<std::string> messages;
};

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path folder = tr::fuzz::scratchFolder() / "store";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  const fs::path file = folder / "settings.sqlite3";
  tr::fuzz::writeFile(file, data, size);

  KeptLog log;
  {
    tr::SqliteStore store(file, log);
    store.setInt("KEY_FUZZ", 1);
    store.commit();
    if (store.stats().commits != 1) log.fail("the first commit did not reach the file");
    if (store.getInt("KEY_FUZZ", 0) != 1) log.fail("the value set is not held");
  }
  tr::SqliteStore reopened(file, log);
  if (reopened.getInt("KEY_FUZZ", 0) != 1) log.fail("the value committed is not in the file");
  // A file that was moved aside is kept exactly as it was.
  const std::string_view original = tr::fuzz::asText(data, size);
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos && readAll(entry.path()) != original) {
      log.fail("the file kept aside is not the file as it was");
    }
  }
  return 0;
}
