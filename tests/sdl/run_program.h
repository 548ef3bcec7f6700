#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tr::sdltest {

struct ProgramResult {
  int status = -1;     // the exit status; -1 when it could not start or did not exit by itself
  std::string output;  // stdout and stderr together, or stdout alone with Errors::Apart
  std::string errors;  // stderr, with Errors::Apart
};

enum class Errors { WithOutput, Apart };

// Runs a program (argv[0] is its path, or a name looked up in PATH) in `workDir`, with the
// environment of this process plus `env`, and waits for it.
ProgramResult runProgram(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                         const std::map<std::string, std::string>& env = {},
                         Errors errors = Errors::WithOutput);

// The full path of a program found in PATH, or empty.
std::filesystem::path findInPath(const std::string& name);

}  // namespace tr::sdltest
