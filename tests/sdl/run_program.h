#pragma once

#include <filesystem>
#include <map>
#include <optional>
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

// The window checks' command line: THREEROOMS INPUT_SCRIPT LSAN_SUPPRESSIONS [NAME=VALUE...].
struct WindowRun {
  std::string program;
  std::string inputScript;
  std::string lsanSuppressions;
  std::vector<std::string> settings;  // NAME=VALUE, added to the game's environment
  int width = 0;
  int height = 0;
};

// Plays the game in a window on a virtual display (`xvfb`) through its input script, at the
// window size given, on a data folder under `workDir`, where its screenshots land too. A
// setting that is not NAME=VALUE runs nothing: status -1, with the reason as the output.
ProgramResult playUnderXvfb(const std::filesystem::path& xvfb, const WindowRun& run,
                            const std::filesystem::path& workDir);

// The start every window check's main shares: reads the command line above (the usage is
// named after `check`), finds xvfb-run, plays the game at the size given and passes its output
// on. Returns the status the check ends with at once (1 for a bad command line or a play that
// failed, 77 when xvfb-run is missing), or nothing when the play went well and the check goes
// on to read its screenshots from `workDir`.
std::optional<int> startWindowCheck(const char* check, int argc, char** argv, int width, int height,
                                    const std::filesystem::path& workDir);

// Says why a window check fails, named after `check`, and returns its status (1).
int failCheck(const char* check, const std::string& why);

}  // namespace tr::sdltest
