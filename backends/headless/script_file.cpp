#include <cstdint>

#include "backends/headless/script_runner.h"
#include "platform/file_text.h"
#include "platform/layout/layout_loader.h"

namespace tr {

namespace {

// The longest scenario plays the game through in some 40 KB; a file past this is no scenario.
constexpr std::uintmax_t kMaxScenarioBytes = 16u << 20;

}  // namespace

bool readScenarioFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
  return readFileText(file, kMaxScenarioBytes, "a scenario", text, problem);
}

int runScriptFile(const std::filesystem::path& file, const Registry& registry,
                  const std::filesystem::path& assetsDir, const ScriptOptions& options,
                  std::ostream& out) {
  const std::string name = file.string();
  std::string text;
  std::string problem;
  if (!readScenarioFile(file, text, problem)) {
    out << name << ": cannot read the scenario: " << problem << '\n';
    return kScriptError;
  }
  const LayoutLoader loader(registry, assetsDir);
  return runScript(name, text, registry, loader.source(), options, out);
}

}  // namespace tr
