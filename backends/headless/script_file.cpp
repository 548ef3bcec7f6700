/*
 * Reads a whole scenario file into memory and plays it on screens loaded from the assets folder,
 * turning a file that cannot be opened into a message and kScriptError.
 */
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "backends/headless/script_runner.h"
#include "platform/layout/layout_loader.h"

namespace tr {

int runScriptFile(const std::filesystem::path& file, const Registry& registry,
                  const std::filesystem::path& assetsDir, const ScriptOptions& options,
                  std::ostream& out) {
  const std::string name = file.string();
  std::error_code ec;
  // Opening a folder as a stream can succeed on POSIX systems, so it is caught first. An error in
  // ec reads as "not a folder" and is left for the open below to report.
  if (std::filesystem::is_directory(file, ec)) {
    out << name << ": cannot read the scenario: it is a folder\n";
    return kScriptError;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out << name << ": cannot read the scenario: " << std::strerror(errno) << '\n';
    return kScriptError;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    out << name << ": cannot read the scenario: " << std::strerror(errno) << '\n';
    return kScriptError;
  }
  const LayoutLoader loader(registry, assetsDir);
  return runScript(name, text.str(), registry, loader.source(), options, out);
}

}  // namespace tr
