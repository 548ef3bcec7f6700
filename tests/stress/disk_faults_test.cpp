// Failing disks, beyond what tests/sqlite covers (damaged and foreign files between runs, a full
// disk before a commit, a lock, read-only files and folders at start): the write-ahead log
// removed, torn or damaged after a kill, the file replaced by an older copy of itself, the log
// removed and the folder made read-only during play, and the disk filling up in the middle of a
// commit. In every case play goes on from the cache, what the file holds is a state some commit
// wrote, and the next commit that can reach the file holds everything.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "backends/sqlite/sqlite_store.h"
#include "tests/sqlite/scratch.h"

namespace tr {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

std::string stepKey(int step) {
  return "KEY_T" + std::to_string(step) + "OPEN";
}

// Frame n of a game sets KEY_STEP to n and KEY_T<n>OPEN to 1, so what a file holds tells which
// frame it ended on and whether it holds exactly that frame's state.
void playFrame(SqliteStore& store, int n) {
  store.setInt("KEY_STEP", n);
  store.setInt(stepKey(n), 1);
  store.commit();
}

// The frame a store holds, or -1 when it holds a mixture no frame ever had.
int frameHeld(const SqliteStore& store) {
  const int step = store.getInt("KEY_STEP", -1);
  if (step < 0 || store.getInt("KEY_SAVED", 0) != 1) return -1;
  for (const std::string& key : store.keys()) {
    if (key == "KEY_STEP" || key == "KEY_SAVED") continue;
    bool known = false;
    for (int n = 0; n <= step; ++n) known = known || key == stepKey(n);
    if (!known || store.getInt(key, 0) != 1) return -1;
  }
  for (int n = 0; n <= step; ++n) {
    if (store.getInt(stepKey(n), 0) != 1) return -1;
  }
  return step;
}

class DiskFaultTest : public ::testing::Test {
 protected:
  fs::path data() const { return dir_.path() / "data"; }
  fs::path file() const { return data() / "settings.sqlite3"; }
  fs::path wal() const { return test::withSuffix(file(), "-wal"); }
  fs::path shm() const { return test::withSuffix(file(), "-shm"); }

  // A game saved and closed cleanly at frame 0: everything is in the main file.
  void savedGame() {
    SqliteStore store(file(), log_);
    store.setInt("KEY_SAVED", 1);
    playFrame(store, 0);
  }

  // A game that plays frames from..to, one commit each, and is killed: its commits live only
  // in the write-ahead log.
  void playAndDie(int from, int to) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      RecordingLog log;
      SqliteStore store(file(), log);
      for (int n = from; n <= to; ++n) playFrame(store, n);
      _exit(store.stats().commits == static_cast<uint64_t>(to - from + 1) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(test::walCommits(file()), 0);
  }

  std::vector<fs::path> asideFiles(const fs::path& folder) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  // The store opened on what is there now goes on saving: one more frame reaches the file
  // together with everything the store held.
  void nextCommitHoldsEverything(const fs::path& at) {
    RecordingLog log;
    std::map<std::string, int32_t> expected;
    {
      SqliteStore store(at, log);
      for (const std::string& key : store.keys()) expected[key] = store.getInt(key, 0);
      store.setInt("KEY_AFTER", 1);
      expected["KEY_AFTER"] = 1;
      store.commit();
      EXPECT_EQ(store.stats().commits, 1u);
    }
    SqliteStore reopened(at, log);
    EXPECT_THAT(reopened.keys(), SizeIs(expected.size()));
    for (const auto& [key, value] : expected) EXPECT_EQ(reopened.getInt(key, -1), value) << key;
  }

  // Permissions do not bind root: a case that relies on them plays as the unprivileged user
  // when the tests run as root, in a scratch folder handed over to that user.
  void becomeUnprivilegedIfRoot() {
    if (geteuid() != 0) return;
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(chown(dir_.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(setegid(kNobody), 0);
    ASSERT_EQ(seteuid(kNobody), 0);
    unprivileged_ = true;
  }
  void TearDown() override {
    if (unprivileged_) {
      // Back to root, so the scratch folder can be removed.
      EXPECT_EQ(seteuid(0), 0);
      EXPECT_EQ(setegid(0), 0);
    }
  }

  test::ScratchDir dir_;
  RecordingLog log_;
  bool unprivileged_ = false;
};

TEST_F(DiskFaultTest, LogRemovedAfterAKillGoesBackToTheLastCheckpoint) {
  savedGame();
  playAndDie(1, 5);
  fs::remove(wal());
  fs::remove(shm());

  SqliteStore store(file(), log_);
  // The five frames lived only in the log that was removed: the file is what was last
  // checkpointed, whole and undamaged.
  EXPECT_EQ(frameHeld(store), 0);
  EXPECT_THAT(asideFiles(data()), IsEmpty());
  EXPECT_THAT(log_.messages, IsEmpty());
  playFrame(store, 1);
  EXPECT_EQ(store.stats().commits, 1u);
}

// Cut anywhere, the log gives back the frames whose commit lies wholly before the cut.
TEST_F(DiskFaultTest, TornLogAfterAKillKeepsEveryWholeCommitBeforeTheTear) {
  constexpr int kFrames = 12;
  savedGame();
  playAndDie(1, kFrames);
  const std::string main = test::readBytes(file());
  const std::string log = test::readBytes(wal());

  // Not a divisor of the page or frame size, so the cuts land anywhere in frames and headers.
  constexpr size_t kStep = 331;
  std::vector<size_t> cuts;
  for (size_t cut = 0; cut < log.size(); cut += kStep) cuts.push_back(cut);
  cuts.push_back(log.size());
  int previous = 0;
  for (const size_t cut : cuts) {
    SCOPED_TRACE("log cut at " + std::to_string(cut) + " of " + std::to_string(log.size()));
    const fs::path folder = dir_.path() / ("cut-" + std::to_string(cut));
    fs::create_directories(folder);
    const fs::path copy = folder / "settings.sqlite3";
    test::writeBytes(copy, main);
    test::writeBytes(test::withSuffix(copy, "-wal"), log.substr(0, cut));
    RecordingLog messages;
    {
      SqliteStore store(copy, messages);
      const int held = frameHeld(store);
      EXPECT_GE(held, previous);
      EXPECT_LE(held, kFrames);
      if (cut == log.size()) {
        EXPECT_EQ(held, kFrames);
      }
      previous = std::max(previous, held);
    }
    EXPECT_THAT(messages.messages, IsEmpty());
    EXPECT_THAT(asideFiles(folder), IsEmpty());
    nextCommitHoldsEverything(copy);
    fs::remove_all(folder);
  }
  EXPECT_EQ(previous, kFrames);
}

// Bytes of the log changed at random: its checksums stop it at the first damaged frame.
TEST_F(DiskFaultTest, DamagedLogAfterAKillKeepsTheFramesBeforeTheDamage) {
  constexpr int kFrames = 8;
  savedGame();
  playAndDie(1, kFrames);
  const std::string main = test::readBytes(file());
  const std::string log = test::readBytes(wal());
  std::mt19937 generator(14);
  constexpr int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string damaged = log;
    for (int flips = 1 + generator() % 4; flips > 0; --flips) {
      damaged[generator() % damaged.size()] ^= static_cast<char>(1 + generator() % 255);
    }
    const fs::path folder = dir_.path() / ("round-" + std::to_string(round));
    fs::create_directories(folder);
    const fs::path copy = folder / "settings.sqlite3";
    test::writeBytes(copy, main);
    test::writeBytes(test::withSuffix(copy, "-wal"), damaged);
    RecordingLog messages;
    {
      SqliteStore store(copy, messages);
      const int held = frameHeld(store);
      EXPECT_GE(held, 0);
      EXPECT_LE(held, kFrames);
    }
    EXPECT_THAT(messages.messages, IsEmpty());
    nextCommitHoldsEverything(copy);
    fs::remove_all(folder);
  }
}

// A backup put back while the newer game's log still lies beside it: the log's frames do not
// belong to that file. The store reads a state some frame had, or keeps the mixture aside, and
// goes on saving either way.
TEST_F(DiskFaultTest, FileReplacedByAnOlderCopyOfItself) {
  savedGame();
  const std::string backup = test::readBytes(file());
  {
    SqliteStore store(file(), log_);
    for (int n = 1; n <= 30; ++n) playFrame(store, n);
  }
  playAndDie(31, 40);
  test::writeBytes(file(), backup);

  {
    SqliteStore store(file(), log_);
    const std::vector<fs::path> aside = asideFiles(data());
    if (aside.empty()) {
      EXPECT_GE(frameHeld(store), 0);
      EXPECT_THAT(log_.messages, IsEmpty());
    } else {
      EXPECT_THAT(store.keys(), IsEmpty());
      EXPECT_THAT(log_.messages, Contains(HasSubstr(aside[0].string())));
    }
  }
  nextCommitHoldsEverything(file());
}

TEST_F(DiskFaultTest, LogRemovedDuringPlayLosesNothing) {
  savedGame();
  {
    SqliteStore store(file(), log_);
    for (int n = 1; n <= 5; ++n) playFrame(store, n);
    fs::remove(wal());
    fs::remove(shm());
    for (int n = 6; n <= 10; ++n) playFrame(store, n);
    EXPECT_EQ(store.stats().commits, 10u);
    EXPECT_FALSE(store.hasPendingChanges());
  }
  SqliteStore reopened(file(), log_);
  EXPECT_EQ(frameHeld(reopened), 10);
  EXPECT_THAT(log_.messages, IsEmpty());
}

TEST_F(DiskFaultTest, FolderMadeReadOnlyDuringPlay) {
  becomeUnprivilegedIfRoot();
  if (HasFatalFailure()) return;
  savedGame();
  {
    SqliteStore store(file(), log_);
    playFrame(store, 1);
    fs::permissions(data(), fs::perms::owner_read | fs::perms::owner_exec);
    for (int n = 2; n <= 6; ++n) playFrame(store, n);
    // Play goes on from the cache whether or not the open log still takes the commits.
    EXPECT_EQ(frameHeld(store), 6);
  }
  {
    RecordingLog log;
    SqliteStore whileReadOnly(file(), log);
    EXPECT_GE(frameHeld(whileReadOnly), 1);
  }
  fs::permissions(data(), fs::perms::owner_all);
  {
    SqliteStore store(file(), log_);
    playFrame(store, 7);
    EXPECT_FALSE(store.hasPendingChanges());
  }
  SqliteStore reopened(file(), log_);
  EXPECT_EQ(frameHeld(reopened), 7);
}

// The limit lets the commit start writing its log and stops it part way, as a disk that fills
// up in the middle of a transaction would.
TEST_F(DiskFaultTest, DiskFullInTheMiddleOfACommit) {
  savedGame();
  // Every commit here comes long after the last, so each is a fresh attempt.
  std::chrono::steady_clock::time_point now{};
  SqliteStore store(file(), log_, [&now] { return now += std::chrono::minutes(1); });
  playFrame(store, 1);
  const uintmax_t logSize = fs::file_size(wal());

  const sighandler_t previousSignal = signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit full = previous;
  // Room for one more frame of the log (a page and its header) but not for two.
  full.rlim_cur = logSize + 6000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  // Enough keys in one frame to need many pages.
  for (int n = 2; n <= 400; ++n) store.setInt(stepKey(n), 1);
  store.setInt("KEY_STEP", 400);
  store.commit();
  store.commit();
  const PersistentStore::CommitStats whileFull = store.stats();
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, previousSignal);

  EXPECT_EQ(whileFull.commits, 1u);
  EXPECT_EQ(whileFull.failedCommits, 2u);
  EXPECT_EQ(frameHeld(store), 400);
  ASSERT_THAT(log_.messages, SizeIs(1));
  EXPECT_THAT(log_.messages[0], HasSubstr("File too large"));
  {
    // What the file holds meanwhile is the last frame that was committed whole.
    RecordingLog log;
    SqliteStore other(file(), log);
    EXPECT_EQ(frameHeld(other), 1);
  }
  store.commit();
  EXPECT_EQ(store.stats().commits, 2u);
  EXPECT_FALSE(store.hasPendingChanges());
  SqliteStore reopened(file(), log_);
  EXPECT_EQ(frameHeld(reopened), 400);
}

}  // namespace
}  // namespace tr
