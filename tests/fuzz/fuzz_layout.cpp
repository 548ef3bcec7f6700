// Any bytes as a screen's layout file, against the game's real component types: a screen or
// problems, never both and never neither, each problem naming the file.
#include <cstdlib>

#include "game/register_game.h"
#include "platform/layout/layout_loader.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

struct Setup {
  Setup() {
    tr::registerEngineTypes(registry);
    tr::registerGameTypes(registry);
    std::filesystem::create_directories(assets / "layouts");
  }
  tr::Registry registry;
  std::filesystem::path assets = tr::fuzz::scratchFolder() / "assets";
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  static const tr::LayoutLoader loader(setup.registry, setup.assets);
  const std::filesystem::path file = loader.fileOf("Fuzzed");
  tr::fuzz::writeFile(file, data, size);
  std::vector<std::string> problems;
  const std::unique_ptr<tr::Screen> screen = loader.load(file, problems);
  if ((screen == nullptr) == problems.empty()) std::abort();
  for (const std::string& p : problems) {
    if (p.rfind(file.string(), 0) != 0) std::abort();
  }
  return 0;
}
