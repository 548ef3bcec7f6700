#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "backends/sqlite/sqlite_store.h"
#include "scratch.h"
#include "tests/support/full_disk.h"

namespace tr {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace fs = std::filesystem;

class SqliteWriteFailureTest;

// Something that keeps the store from writing for a while.
struct Obstacle {
  const char* name;
  bool savedGame;     // a file with entries exists before the store opens
  bool atStart;       // in place before the store opens, or coming up during play
  bool needsNonRoot;  // relies on permissions, which do not bind root
  void (*block)(SqliteWriteFailureTest& test);
  void (*unblock)(SqliteWriteFailureTest& test);
  const char* reason;  // what the message must say
  SaveProblem cause;   // what the player is told
};

// Test names and failure reports show the case by its name.
void PrintTo(const Obstacle& c, std::ostream* out) {
  *out << c.name;
}

class SqliteWriteFailureTest : public ::testing::TestWithParam<Obstacle> {
 public:
  fs::path dataDir() const { return dir_.path() / "data"; }
  fs::path file() const { return dataDir() / "settings.sqlite3"; }

  // A file as large as the limit allows: writing anything fails as on a full disk.
  void fillDisk() { disk_.fill(); }
  void freeDisk() { disk_.free(); }
  // Another process in the middle of writing the file.
  void lock() {
    ASSERT_EQ(sqlite3_open(file().c_str(), &locker_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Permissions do not bind root: a case that relies on them plays as the unprivileged
  // user when the tests run as root, in a scratch folder handed over to that user.
  void becomeUnprivileged() {
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(chown(dir_.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(setegid(kNobody), 0);
    ASSERT_EQ(seteuid(kNobody), 0);
    unprivileged_ = true;
  }
  void unlock() {
    if (locker_ == nullptr) return;
    sqlite3_exec(locker_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker_);
    locker_ = nullptr;
  }

 protected:
  void TearDown() override {
    freeDisk();
    unlock();
    if (unprivileged_) {
      // Back to root, so the scratch folder can be removed.
      EXPECT_EQ(seteuid(0), 0);
      EXPECT_EQ(setegid(0), 0);
    }
  }

  // Every frame of these tests comes long after the last: each commit is a fresh attempt.
  SqliteStore::Clock clock() {
    return [this] { return now_; };
  }
  void laterFrame() { now_ += std::chrono::minutes(1); }

  test::ScratchDir dir_;
  RecordingLog log_;
  std::chrono::steady_clock::time_point now_{};

 private:
  tr::test::FullDisk disk_;
  bool unprivileged_ = false;
  sqlite3* locker_ = nullptr;
};

void setMode(const fs::path& path, fs::perms mode) {
  fs::permissions(path, mode);
}
constexpr fs::perms kReadOnlyDir = fs::perms::owner_read | fs::perms::owner_exec;

const Obstacle kObstacles[] = {
    {"FullDiskDuringPlay", true, false, false, [](SqliteWriteFailureTest& t) { t.fillDisk(); },
     [](SqliteWriteFailureTest& t) { t.freeDisk(); }, "File too large", SaveProblem::DiskFull},
    {"FullDiskAtStart", false, true, false, [](SqliteWriteFailureTest& t) { t.fillDisk(); },
     [](SqliteWriteFailureTest& t) { t.freeDisk(); }, "File too large", SaveProblem::DiskFull},
    // The saved game's -shm index cannot be made: it is read all the same.
    {"FullDiskAtStartWithSavedGame", true, true, false,
     [](SqliteWriteFailureTest& t) { t.fillDisk(); },
     [](SqliteWriteFailureTest& t) { t.freeDisk(); }, "File too large", SaveProblem::DiskFull},
    {"LockedByAnotherProcess", true, false, false, [](SqliteWriteFailureTest& t) { t.lock(); },
     [](SqliteWriteFailureTest& t) { t.unlock(); }, "locked", SaveProblem::OpenElsewhere},
    {"DataDirectoryIsAFile", false, true, false,
     [](SqliteWriteFailureTest& t) { test::writeBytes(t.dataDir(), "not a directory"); },
     [](SqliteWriteFailureTest& t) { fs::remove(t.dataDir()); }, "Not a directory",
     SaveProblem::Unknown},
    {"ReadOnlyDirectory", false, true, true,
     [](SqliteWriteFailureTest& t) {
       fs::create_directories(t.dataDir());
       setMode(t.dataDir(), kReadOnlyDir);
     },
     [](SqliteWriteFailureTest& t) { setMode(t.dataDir(), fs::perms::owner_all); },
     "Permission denied", SaveProblem::ReadOnly},
    {"ReadOnlyDirectoryWithSavedGame", true, true, true,
     [](SqliteWriteFailureTest& t) { setMode(t.dataDir(), kReadOnlyDir); },
     [](SqliteWriteFailureTest& t) { setMode(t.dataDir(), fs::perms::owner_all); },
     "Permission denied", SaveProblem::ReadOnly},
    {"ReadOnlyFile", true, true, true,
     [](SqliteWriteFailureTest& t) { setMode(t.file(), fs::perms::owner_read); },
     [](SqliteWriteFailureTest& t) {
       setMode(t.file(), fs::perms::owner_read | fs::perms::owner_write);
     },
     "read-only", SaveProblem::ReadOnly},
};

size_t countContaining(const std::vector<std::string>& messages, const std::string& text) {
  size_t count = 0;
  for (const std::string& message : messages) count += message.find(text) != std::string::npos;
  return count;
}

TEST_P(SqliteWriteFailureTest, PlayGoesOnAndNothingIsLost) {
  const Obstacle& obstacle = GetParam();
  if (obstacle.needsNonRoot && geteuid() == 0) becomeUnprivileged();
  if (HasFatalFailure()) return;

  std::map<std::string, int32_t> expected;
  if (obstacle.savedGame) {
    SqliteStore saved(file(), log_);
    saved.setInt("KEY_SAVED", 7);
    expected["KEY_SAVED"] = 7;
  }
  if (obstacle.atStart) obstacle.block(*this);
  if (HasFatalFailure()) return;
  auto store = std::make_unique<SqliteStore>(file(), log_, clock());
  // Read as far as the file could be read, even when it cannot be written.
  for (const auto& [key, value] : expected) EXPECT_EQ(store->getInt(key, -1), value) << key;
  if (!obstacle.atStart) obstacle.block(*this);
  if (HasFatalFailure()) return;

  constexpr int kFrames = 3;
  for (int frame = 0; frame < kFrames; ++frame) {
    const std::string key = "KEY_FRAME" + std::to_string(frame);
    store->setInt(key, frame + 1);
    expected[key] = frame + 1;
    laterFrame();
    store->commit();
  }
  EXPECT_EQ(store->stats().commits, 0u);
  EXPECT_EQ(store->stats().failedCommits, static_cast<uint64_t>(kFrames));
  EXPECT_TRUE(store->hasPendingChanges());
  for (const auto& [key, value] : expected) EXPECT_EQ(store->getInt(key, -1), value) << key;
  EXPECT_EQ(countContaining(log_.messages, "cannot save"), 1u);
  EXPECT_EQ(store->saveProblem(), obstacle.cause);
  EXPECT_THAT(log_.messages, Contains(HasSubstr(file().string())));
  EXPECT_THAT(log_.messages, Contains(HasSubstr(obstacle.reason)));

  obstacle.unblock(*this);
  store->setInt("KEY_AFTER", 9);
  expected["KEY_AFTER"] = 9;
  laterFrame();
  store->commit();
  EXPECT_EQ(store->stats().commits, 1u);
  EXPECT_FALSE(store->hasPendingChanges());
  EXPECT_EQ(store->saveProblem(), SaveProblem::None);
  EXPECT_EQ(countContaining(log_.messages, "are being saved to " + file().string() + " again"), 1u);
  EXPECT_THAT(log_.messages, SizeIs(2));
  store.reset();

  RecordingLog reopenLog;
  SqliteStore reopened(file(), reopenLog);
  for (const auto& [key, value] : expected) EXPECT_EQ(reopened.getInt(key, -1), value) << key;
  EXPECT_THAT(reopenLog.messages, IsEmpty());
}

// Another copy of the game, or a tool, holding the file locked from before the start: the
// store waits for it once, as it opens, and then plays from its cache with retries spaced
// further and further apart (each of which would otherwise wait for the lock as well).
TEST(SqliteLockedAtStart, RetriesAreSpacedOutAndPlayGoesOnFromTheCache) {
  test::ScratchDir dir;
  const fs::path file = dir.path() / "settings.sqlite3";
  RecordingLog log;
  {
    SqliteStore saved(file, log);
    saved.setInt("KEY_SAVED", 7);
  }
  sqlite3* locker = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &locker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);

  std::chrono::steady_clock::time_point now{};
  auto store = std::make_unique<SqliteStore>(file, log, [&now] { return now; });
  // Half a minute of play at 60 frames a second, a change in every frame.
  constexpr int kFrames = 30 * 60;
  for (int frame = 0; frame < kFrames; ++frame) {
    store->setInt("KEY_FRAME", frame);
    store->commit();
    now += std::chrono::microseconds(16667);
    ASSERT_EQ(store->getInt("KEY_FRAME", -1), frame);
  }
  // Attempts at 0.25, 0.75, 1.75, 3.75, 7.75, 15.75 and 23.75 s.
  EXPECT_EQ(store->stats().failedCommits, 7u);
  EXPECT_EQ(store->stats().commits, 0u);
  EXPECT_EQ(countContaining(log.messages, "cannot save"), 1u);
  EXPECT_THAT(log.messages, Contains(HasSubstr("locked")));

  sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(locker);
  // Freed, the file is saved to within the longest spacing, what it held before included.
  for (int frame = 0; frame < 8 * 60 && store->hasPendingChanges(); ++frame) {
    store->commit();
    now += std::chrono::microseconds(16667);
  }
  EXPECT_FALSE(store->hasPendingChanges());
  EXPECT_EQ(store->getInt("KEY_SAVED", -1), 7);
  store.reset();
  SqliteStore reopened(file, log);
  EXPECT_EQ(reopened.getInt("KEY_SAVED", -1), 7);
  EXPECT_EQ(reopened.getInt("KEY_FRAME", -1), kFrames - 1);
}

// Whatever the spacing of retries, closing the store makes one last attempt.
TEST(SqliteLockedAtStart, ClosingTriesOnceMore) {
  test::ScratchDir dir;
  const fs::path file = dir.path() / "settings.sqlite3";
  RecordingLog log;
  std::chrono::steady_clock::time_point now{};
  {
    SqliteStore store(file, log, [&now] { return now; });
    store.setInt("KEY_A", 1);
    store.commit();
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("KEY_A", 2);
    store.commit();
    EXPECT_EQ(store.stats().failedCommits, 1u);
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    store.setInt("KEY_A", 3);
    store.commit();  // too soon for a retry
    EXPECT_EQ(store.stats().failedCommits, 1u);
    EXPECT_TRUE(store.hasPendingChanges());
  }
  SqliteStore reopened(file, log);
  EXPECT_EQ(reopened.getInt("KEY_A", -1), 3);
}

// Another process in the middle of a commit while the game closes: the last save waits for
// it a moment, and says so when the lock outlasts the wait.
class SqliteLastSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = std::make_unique<SqliteStore>(file_, log_, [this] { return now_; });
    store_->setInt("KEY_A", 1);
    store_->commit();
    ASSERT_EQ(sqlite3_open(file_.c_str(), &locker_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store_->setInt("KEY_A", 2);
    store_->commit();
    ASSERT_EQ(store_->stats().failedCommits, 1u);
  }
  void TearDown() override { release(); }
  void release() {
    if (locker_ == nullptr) return;
    sqlite3_exec(locker_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker_);
    locker_ = nullptr;
  }

  test::ScratchDir dir_;
  const fs::path file_ = dir_.path() / "settings.sqlite3";
  RecordingLog log_;
  std::chrono::steady_clock::time_point now_{};
  std::unique_ptr<SqliteStore> store_;
  sqlite3* locker_ = nullptr;
};

TEST_F(SqliteLastSaveTest, WaitsOutALockHeldForAMoment) {
  std::thread other([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    release();
  });
  store_.reset();
  other.join();
  RecordingLog log;
  SqliteStore reopened(file_, log);
  EXPECT_EQ(reopened.getInt("KEY_A", -1), 2);
  EXPECT_EQ(countContaining(log_.messages, "lost"), 0u);
}

TEST_F(SqliteLastSaveTest, SaysSoWhenTheLockOutlastsTheWait) {
  store_.reset();
  EXPECT_EQ(countContaining(log_.messages, "the last changes could not be saved to " +
                                               file_.string() + " before the game closed"),
            1u);
  EXPECT_THAT(log_.messages.back(), HasSubstr("locked"));
  EXPECT_THAT(log_.messages.back(), HasSubstr("they are lost"));
  release();
  SqliteStore reopened(file_, log_);
  EXPECT_EQ(reopened.getInt("KEY_A", -1), 1);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, SqliteWriteFailureTest, ::testing::ValuesIn(kObstacles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tr
