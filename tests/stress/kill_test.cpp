// Kill at any moment. Starts the real program headless (run-script, the real layouts, the
// SQLite store), plays a seeded random run of taps, waits and flag changes, and kills it with
// SIGKILL at a random moment. Then it reads the store the way the next start would and checks
// that the file is not damaged and that it holds what the game held at the end of the last
// completed frame, or of the frame in flight. The program's --commit-log tells it what each
// commit was about to write and which of them finished. Each run continues the store the one
// before left, as a player who starts the game again would.
//
//   stress_kill --program PATH [--runs N] [--seed S] [--events N] [--work DIR]
//
// Runs are killed at a random moment of the run's length (odd runs) or once the commit log
// has reached a random size (even runs, which lands most kills in play and many in a commit).
// Prints one line per fault found, then the figures; exits 1 when any run failed.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/sqlite/settings_file.h"
#include "game/register_game.h"
#include "tests/stress/saved_fields.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using State = std::map<std::string, int32_t, std::less<>>;
// Nothing else writes the file while it is read back; a short wait covers a stray lock.
constexpr int kReadWaitMs = 100;

struct Options {
  fs::path program;
  int runs = 20;
  uint64_t seed = 1;
  int events = 300;
  fs::path work;
};

// One commit as the log tells it.
struct Logged {
  State state;
  bool committed = false;
};

bool parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    const char* v = argv[i + 1];
    if (a == "--program") {
      o.program = v;
    } else if (a == "--runs") {
      o.runs = std::atoi(v);
    } else if (a == "--seed") {
      o.seed = std::strtoull(v, nullptr, 10);
    } else if (a == "--events") {
      o.events = std::atoi(v);
    } else if (a == "--work") {
      o.work = v;
    } else {
      return false;
    }
  }
  return (argc % 2) == 1 && !o.program.empty() && o.runs > 0 && o.events > 0;
}

std::vector<Logged> readLog(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<Logged> log;
  size_t start = 0;
  // A line without its newline was cut by the kill: it never happened.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::istringstream line(text.substr(start, end - start));
    std::string word;
    uint64_t n = 0;
    line >> word >> n;
    if (word == "pending") {
      Logged entry;
      for (std::string pair; line >> pair;) {
        const size_t eq = pair.find('=');
        entry.state[pair.substr(0, eq)] = std::stoi(pair.substr(eq + 1));
      }
      log.push_back(std::move(entry));
    } else if (word == "committed" && n == log.size()) {
      log.back().committed = true;
    }
  }
  return log;
}

std::string scenario(std::mt19937_64& rng, bool gameExists,
                     const std::vector<tr::stress::SavedField>& fields, int events) {
  std::ostringstream s;
  // The title screen's covers, then the button that leads to the game screen 5 s later.
  s << "frame-time 0.015625\nwait 7.5\n";
  s << (gameExists ? "tap-object LoadGame\n" : "tap-object NewGame\n");
  s << "wait 5.5\n";
  for (int i = 0; i < events; ++i) {
    const unsigned pick = rng() % 100;
    if (pick < 40) {
      s << "tap " << static_cast<int>(rng() % 721) - 360 << ' '
        << static_cast<int>(rng() % 1281) - 640 << '\n';
      // The settings panel's way back to the title screen asks first; the question is put
      // away after every tap, so play stays on the game screen that the set lines need.
      s << "call SettingsManager.PushToTitleNo\n";
    } else if (pick < 65) {
      s << "frames " << 1 + rng() % 8 << '\n';
    } else if (pick < 98) {
      // What the rooms' and the inventory's handlers do to the saved flags.
      const tr::stress::SavedField& f = fields[rng() % fields.size()];
      s << "set " << f.owner << '.' << f.field << ' ' << rng() % 2 << '\n';
      if (f.owner == "ItemManager") s << "call ItemManager.Save\n";
    } else {
      s << "call MoveManager.All\n";
    }
  }
  s << "frames 1\n";
  return s.str();
}

struct RunResult {
  bool exited = false;  // finished before the kill
  int status = 0;
};

// When to kill: after a time, or once the commit log has grown to a size (which lands the kill
// in the middle of play, and often of a commit, however long the start takes).
struct KillAt {
  std::chrono::microseconds after{std::chrono::minutes(5)};
  uintmax_t logBytes = 0;  // 0: by time only
};

RunResult runProgram(const Options& o, const fs::path& scn, const fs::path& data,
                     const fs::path& log, KillAt at) {
  const fs::path out = o.work / "output.txt";
  const pid_t child = fork();
  if (child == 0) {
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    const std::string program = o.program.string();
    const std::string scnArg = scn.string();
    const std::string dataArg = data.string();
    const std::string logArg = log.string();
    const char* argv[] = {program.c_str(), "run-script",   scnArg.c_str(), "--data-dir",
                          dataArg.c_str(), "--commit-log", logArg.c_str(), nullptr};
    execv(program.c_str(), const_cast<char* const*>(argv));
    _exit(127);
  }
  RunResult result;
  if (child < 0) {
    std::perror("fork");
    std::exit(2);
  }
  const auto deadline = std::chrono::steady_clock::now() + at.after;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) {
      result.exited = true;
      result.status = status;
      return result;
    }
    std::error_code ec;
    if (at.logBytes > 0 && fs::file_size(log, ec) >= at.logBytes && !ec) break;
    std::this_thread::sleep_for(std::chrono::microseconds(at.logBytes > 0 ? 10 : 200));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  result.exited = !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  result.status = status;
  return result;
}

std::string show(const State& s) {
  std::string text;
  for (const auto& [k, v] : s) {
    if (v != 0) text += k + "=" + std::to_string(v) + " ";
  }
  return text.empty() ? "(all 0)" : text;
}

bool asideFiles(const fs::path& data) {
  for (const auto& entry : fs::directory_iterator(data)) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parseArgs(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: stress_kill --program PATH [--runs N] [--seed S] [--events N] "
                 "[--work DIR]\n");
    return 2;
  }
  std::unique_ptr<tr::test::ScratchDir> scratch;
  if (o.work.empty()) {
    scratch = std::make_unique<tr::test::ScratchDir>("threerooms-kill");
    o.work = scratch->path();
  }
  fs::create_directories(o.work);
  tr::Registry registry;
  tr::registerEngineTypes(registry);
  tr::registerGameTypes(registry);
  const std::vector<tr::stress::SavedField> fields = tr::stress::savedFields(registry);

  const fs::path data = o.work / "data";
  const fs::path file = data / "settings.sqlite3";
  const fs::path scn = o.work / "run.scn";
  const fs::path log = o.work / "commits.log";
  fs::remove_all(data);

  // How long a whole run takes here and how much it logs, so that kills fall anywhere in it;
  // the first run goes to its end to find out, and every run that ends updates them.
  std::chrono::microseconds length{0};
  uintmax_t logLength = 0;
  State baseline;
  int kills = 0, completed = 0, damaged = 0, mismatches = 0, failures = 0, lostAtMost = 0;
  uint64_t commitsSeen = 0;
  // Kills that fell between a commit's start and its end, and those whose commit got there.
  int duringCommit = 0, duringCommitWritten = 0;
  for (int run = 0; run < o.runs; ++run) {
    std::mt19937_64 rng(o.seed * 1000003 + static_cast<uint64_t>(run));
    const bool gameExists = baseline.count("KEY_DATE2") && baseline.at("KEY_DATE2") == 1;
    std::ofstream(scn) << scenario(rng, gameExists, fields, o.events);
    std::error_code ec;
    fs::remove(log, ec);

    KillAt at;
    if (run > 0 && (run % 2 == 1 || logLength == 0)) {
      at.after = std::chrono::microseconds(rng() % (length.count() + 1));
    } else if (run > 0) {
      at.logBytes = 1 + rng() % logLength;
    }
    const auto started = std::chrono::steady_clock::now();
    const RunResult result = runProgram(o, scn, data, log, at);
    if (result.exited) {
      length = std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::steady_clock::now() - started);
      std::error_code sizeError;
      logLength = fs::file_size(log, sizeError);
      if (sizeError) logLength = 0;
    }
    const std::string where = "seed " + std::to_string(o.seed) + " run " + std::to_string(run);
    if (result.exited) {
      ++completed;
      if (!WIFEXITED(result.status) || WEXITSTATUS(result.status) != 0) {
        std::printf("%s: the program ended with status %d before the kill (see %s)\n",
                    where.c_str(), result.status, (o.work / "output.txt").c_str());
        ++failures;
        break;
      }
    } else {
      ++kills;
    }

    const tr::SettingsFileContent content = tr::readSettingsFile(file, kReadWaitMs);
    using St = tr::SettingsFileContent::State;
    if (content.state == St::Unusable || content.state == St::Unreadable || asideFiles(data)) {
      std::printf("%s: the store is damaged: %s\n", where.c_str(), content.problem.c_str());
      ++damaged;
      break;
    }
    State held(content.values.begin(), content.values.end());

    std::vector<Logged> entries = readLog(log);
    commitsSeen += entries.size();
    entries.insert(entries.begin(), Logged{baseline, true});
    int lastCommitted = 0;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
      if (entries[i].committed) lastCommitted = i;
    }
    int lost = -1;
    const bool inFlight = !result.exited && !entries.back().committed;
    if (inFlight) ++duringCommit;
    if (!entries.back().committed && entries.back().state == held) {
      lost = 0;
      duringCommitWritten += inFlight;
    }
    for (int i = lastCommitted, count = 0; lost < 0 && i >= 0; --i) {
      if (entries[i].state == held) lost = count;
      count += entries[i].committed;
    }
    if (lost < 0) {
      std::printf("%s: the store holds %s, which no commit wrote; the last commit was %s\n",
                  where.c_str(), show(held).c_str(), show(entries[lastCommitted].state).c_str());
      ++mismatches;
      break;
    }
    if (result.exited && lost != 0) {
      std::printf("%s: a run that ended lost %d commits\n", where.c_str(), lost);
      ++mismatches;
    }
    lostAtMost = std::max(lostAtMost, lost);
    baseline = held;
  }
  std::printf(
      "kill test, seed %llu: %d runs (%d killed, %d of them during a commit, %d of those after "
      "it reached the file; %d ran to the end), %llu commits logged, %d stores damaged, %d "
      "frames of progress lost at most, %d stores holding a state no commit wrote, %d runs "
      "that failed\n",
      static_cast<unsigned long long>(o.seed), kills + completed, kills, duringCommit,
      duringCommitWritten, completed, static_cast<unsigned long long>(commitsSeen), damaged,
      lostAtMost, mismatches, failures);
  return damaged + mismatches + failures > 0 || lostAtMost > 1 ? 1 : 0;
}
