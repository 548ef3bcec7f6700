/*
 * Runs other programs to their end and collects what they print; the start of every window check
 * is built on that. startWindowCheck() reads the command line, finds xvfb-run and passes a
 * WindowRun to playUnderXvfb(), which puts together the command for runProgram(). Output goes to
 * files in the working folder instead of pipes, so a talkative child cannot block on a full pipe.
 * The file names are fixed, so runs that overlap in time need different folders.
 */
#include "tests/sdl/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace tr::sdltest {

namespace fs = std::filesystem;

fs::path findInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir) / name;
    // Empty entries are skipped, and the first folder with a match wins.
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

namespace {
std::string takeFile(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  // Removed so that nothing is left among the files the program made. A file that does not exist
  // gives an empty string.
  fs::remove(file);
  return text.str();
}
}  // namespace

ProgramResult runProgram(const std::vector<std::string>& argv, const fs::path& workDir,
                         const std::map<std::string, std::string>& env, Errors errors) {
  ProgramResult result;
  // Absolute, because the child changes to workDir before it opens the files and would resolve a
  // relative path from there.
  const fs::path log = fs::absolute(workDir) / ".program-output";
  const fs::path errorLog = fs::absolute(workDir) / ".program-errors";
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // An inherited variable that env also sets is dropped, so that no name appears twice with
    // different values.
    if (!env.count(entry.substr(0, entry.find('=')))) environment.push_back(entry);
  }
  for (const auto& [k, v] : env) environment.push_back(k + "=" + v);
  // envp and argp point into the strings of environment and args, so neither list may change until
  // the child is started. Both must end with a null pointer.
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> argp;
  for (auto& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in the order they are added.
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (errors == Errors::Apart) {
    posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  } else {
    // Has to follow the opening of 1, or stderr would go to this process's stdout. Sharing one
    // open file also keeps the two streams from overwriting each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = 0;
  // argv needs at least the program's name. The error comes back as the return value, not in
  // errno.
  const int spawned = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    result.output = "cannot start " + argv[0] + ": " + std::strerror(spawned);
    return result;
  }
  int status = 0;
  // A signal can interrupt the wait while the child is still running, so it is taken up again.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal keeps the status of -1.
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.output = takeFile(log);
  if (errors == Errors::Apart) result.errors = takeFile(errorLog);
  return result;
}

ProgramResult playUnderXvfb(const fs::path& xvfb, const WindowRun& run, const fs::path& workDir) {
  std::string lsan = "suppressions=" + run.lsanSuppressions + ":print_suppressions=0";
  if (const char* more = std::getenv("LSAN_OPTIONS")) lsan = std::string(more) + ":" + lsan;
  // Variables after env reach the game but not xvfb-run itself. -a picks a free display number, so
  // checks can run side by side.
  std::vector<std::string> command{
      xvfb.string(),         "-a", "-s", "-screen 0 1280x1024x24", "env", "SDL_AUDIODRIVER=dummy",
      "LSAN_OPTIONS=" + lsan};
  for (const std::string& setting : run.settings) {
    // env takes its first argument without '=' as the program to run, so such a setting would be
    // started in place of the game.
    if (setting.find('=') == std::string::npos) {
      ProgramResult bad;
      bad.output = "not NAME=VALUE: " + setting;
      return bad;
    }
    command.push_back(setting);
  }
  command.insert(command.end(), {run.program, "--data-dir", (workDir / "data").string(), "--size",
                                 std::to_string(run.width) + "x" + std::to_string(run.height),
                                 "--input-script", run.inputScript});
  return runProgram(command, workDir);
}

int failCheck(const char* check, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", check, why.c_str());
  return 1;
}

std::optional<int> startWindowCheck(const char* check, int argc, char** argv, int width, int height,
                                    const fs::path& workDir) {
  constexpr int kSkipped = 77;
  // The check's own name and three arguments; with exactly four, the list of settings is empty.
  if (argc < 4) {
    return failCheck(check, std::string("usage: ") + check +
                                " THREEROOMS INPUT_SCRIPT LSAN_SUPPRESSIONS [NAME=VALUE...]");
  }
  const fs::path xvfb = findInPath("xvfb-run");
  if (xvfb.empty()) {
    std::puts("xvfb-run is not installed (package xvfb): skipped");
    return kSkipped;
  }
  const WindowRun played{argv[1], argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc),
                         width,   height};
  const ProgramResult run = playUnderXvfb(xvfb, played, workDir);
  // Passed on before the status is looked at, so a failed play shows its output too.
  std::fputs(run.output.c_str(), stdout);
  if (run.status != 0) {
    return failCheck(check, "the game ended with status " + std::to_string(run.status));
  }
  return std::nullopt;
}

}  // namespace tr::sdltest
