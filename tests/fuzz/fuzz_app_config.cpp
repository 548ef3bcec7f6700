// Any bytes as the app's settings file: false with exactly one problem and nothing set, or
// true with whatever keys it could take.
#include <cstdlib>

#include "platform/config/app_config_loader.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = tr::fuzz::scratchFolder() / "settings.json";
  tr::fuzz::writeFile(file, data, size);
  tr::AppConfig config;
  std::vector<std::string> problems;
  const bool loaded = tr::loadAppConfig(file, config, problems);
  if (!loaded && problems.size() != 1) std::abort();
  for (const std::string& p : problems) {
    if (p.empty()) std::abort();
  }
  return 0;
}
