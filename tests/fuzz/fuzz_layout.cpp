// Any bytes as a screen's layout file, and as a part file that a screen brings in, against the
// game's real component types: a screen or problems, never both and never neither, each
// problem naming the file it lies in.
#include <cstdlib>

#include "game/register_game.h"
#include "platform/layout/layout_loader.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

// A screen whose one object comes from the part under test.
constexpr std::string_view kHost = R"({
  "canvas": [720, 1280],
  "objects": [{"include": "Host/part.json"}]
})";

struct Setup {
  Setup() {
    tr::registerEngineTypes(registry);
    tr::registerGameTypes(registry);
    std::filesystem::create_directories(assets / "layouts" / "Host");
    const std::filesystem::path host = assets / "layouts" / "Host.json";
    tr::fuzz::writeFile(host, reinterpret_cast<const uint8_t*>(kHost.data()), kHost.size());
  }
  tr::Registry registry;
  std::filesystem::path assets = tr::fuzz::scratchFolder() / "assets";
};

void check(const tr::LayoutLoader& loader, const std::filesystem::path& file,
           const std::filesystem::path& blamed) {
  std::vector<std::string> problems;
  const std::unique_ptr<tr::Screen> screen = loader.load(file, problems);
  if ((screen == nullptr) == problems.empty()) std::abort();
  for (const std::string& p : problems) {
    if (p.rfind(file.string(), 0) != 0 && p.rfind(blamed.string(), 0) != 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  static const tr::LayoutLoader loader(setup.registry, setup.assets);
  const std::filesystem::path screen = loader.fileOf("Fuzzed");
  tr::fuzz::writeFile(screen, data, size);
  check(loader, screen, screen);
  const std::filesystem::path part = setup.assets / "layouts" / "Host" / "part.json";
  tr::fuzz::writeFile(part, data, size);
  check(loader, loader.fileOf("Host"), part);
  return 0;
}
