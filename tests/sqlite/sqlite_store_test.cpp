/*
 * Exercises the store against real database files: values are set, committed as frames, and then
 * checked through a reopened store, direct SQL or the raw write-ahead log. Most tests close the
 * first store by ending a scope, because closing is itself a step that saves. The message log is
 * checked as well, so an unexpected complaint fails a test even when the values are right.
 */
#include "backends/sqlite/sqlite_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "scratch.h"

namespace tr {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The room flags the game screen writes every frame.
std::vector<std::string> roomKeys() {
  std::vector<std::string> keys;
  // KEY_T1OPEN has to stay first: EachChangedFrameIsOneTransaction changes a leading part of this
  // list and then reads that key back.
  for (int n = 1; n <= 25; ++n) keys.push_back("KEY_T" + std::to_string(n) + "OPEN");
  for (const char* key : {"KEY_KAKURE", "KEY_KAMA1", "KEY_KAMA2"}) keys.emplace_back(key);
  return keys;
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir_.path() / "settings.sqlite3"; }
  std::filesystem::path wal() const { return test::withSuffix(file(), "-wal"); }

  test::ScratchDir dir_;
  // Stores are locals of the test bodies, so they are gone before this log, which they report to.
  // Each test has its own fixture object and counts messages from zero.
  RecordingLog log_;
};

TEST_F(SqliteStoreTest, ValuesSurviveClosingAndReopening) {
  // Keys that would break SQL built from strings, and the ends of the value range.
  const std::vector<std::pair<std::string, int32_t>> entries = {
      {"KEY_T1OPEN", 1},
      {"KEY_T7OPEN", 0},
      {"lowest", std::numeric_limits<int32_t>::min()},
      {"highest", std::numeric_limits<int32_t>::max()},
      {"it's'); DROP TABLE settings; --", 5},
      {"", 6},
      {"schlüssel ключ", 7},
      {std::string("nul\0inside", 10), 8},
  };
  {
    SqliteStore store(file(), log_);
    for (const auto& [key, value] : entries) store.setInt(key, value);
    store.commit();
    // The eight writes above make one transaction, since only commit ends a frame.
    EXPECT_EQ(store.stats().commits, 1u);
  }
  SqliteStore reopened(file(), log_);
  for (const auto& [key, value] : entries) EXPECT_EQ(reopened.getInt(key, -1), value) << key;
  // The key with the embedded zero byte was stored at its full length of 10; had it been cut at
  // the zero, this lookup would find 8.
  EXPECT_EQ(reopened.getInt("nul", -1), -1);
  EXPECT_EQ(reopened.getInt("absent", 42), 42);
  EXPECT_FALSE(reopened.hasPendingChanges());
  // Eight rows for eight entries: no two keys were merged, and the quoted DROP TABLE was kept as
  // plain text.
  EXPECT_EQ(test::queryInt(file(), "SELECT count(*) FROM settings"),
            static_cast<int64_t>(entries.size()));
  EXPECT_THAT(log_.messages, IsEmpty());
}

TEST_F(SqliteStoreTest, ClosingSavesTheFrameInProgress) {
  {
    // There is no commit call here on purpose; the end of the scope destroys the store, and that
    // has to write the value.
    SqliteStore store(file(), log_);
    store.setInt("KEY_KAMA1", 1);
  }
  EXPECT_EQ(SqliteStore(file(), log_).getInt("KEY_KAMA1", 0), 1);
  EXPECT_THAT(log_.messages, IsEmpty());
}

TEST_F(SqliteStoreTest, MakesMissingDirectories) {
  // None of the folders below the scratch directory exists yet, so the store has to create several
  // levels.
  const std::filesystem::path nested = dir_.path() / "a" / "b" / "threerooms" / "settings.sqlite3";
  {
    SqliteStore store(nested, log_);
    store.setInt("KEY_KAKURE", 1);
    store.commit();
    EXPECT_EQ(store.stats().commits, 1u);
  }
  EXPECT_EQ(SqliteStore(nested, log_).getInt("KEY_KAKURE", 0), 1);
  EXPECT_THAT(log_.messages, IsEmpty());
}

TEST_F(SqliteStoreTest, UnchangedFramesWriteNothing) {
  SqliteStore store(file(), log_);
  store.deleteAll();  // of an empty store
  store.commit();
  EXPECT_EQ(store.stats().commits, 0u);

  const std::vector<std::string> keys = roomKeys();
  for (const std::string& key : keys) store.setInt(key, 1);
  store.commit();
  ASSERT_EQ(store.stats().commits, 1u);
  // Both files are captured while the store is open. New commits go to the log first, so comparing
  // the database file alone could miss a write.
  const std::string database = test::readBytes(file());
  const std::string log = test::readBytes(wal());

  for (int frame = 0; frame < 3; ++frame) {
    for (const std::string& key : keys) store.setInt(key, 1);
    // Setting a key to the value it already has must not count as a change, or a game that writes
    // its flags every frame would write to disk every frame.
    EXPECT_FALSE(store.hasPendingChanges());
    store.commit();
  }
  EXPECT_EQ(store.stats().commits, 1u);
  EXPECT_EQ(store.stats().failedCommits, 0u);
  EXPECT_EQ(test::readBytes(file()), database);
  EXPECT_EQ(test::readBytes(wal()), log);
}

TEST_F(SqliteStoreTest, EachChangedFrameIsOneTransaction) {
  SqliteStore store(file(), log_);
  const std::vector<std::string> keys = roomKeys();
  // Opening a new file may leave transactions of its own in the log, so the frames are counted
  // from this baseline.
  const int before = test::walCommits(file());
  int value = 0;
  uint64_t frames = 0;
  for (size_t changed : {keys.size(), size_t{5}, size_t{1}}) {
    ++value;
    // Round one sets all 28 keys to 1. Round two sets the first five to 2, and round three sets
    // the first to 3 and returns the next four to 1. Each round is one transaction however many
    // keys it touches.
    for (size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], i < changed ? value : 1);
    store.commit();
    ++frames;
    EXPECT_EQ(store.stats().commits, frames) << changed << " keys changed";
    EXPECT_EQ(test::walCommits(file()), before + static_cast<int>(frames)) << changed;
  }
  EXPECT_EQ(test::queryInt(file(), "SELECT value FROM settings WHERE key='KEY_T1OPEN'"), value);
}

TEST_F(SqliteStoreTest, DeleteAllReachesTheFile) {
  {
    SqliteStore store(file(), log_);
    for (const std::string& key : roomKeys()) store.setInt(key, 1);
    store.commit();
    // A new game: everything goes, and what is set in the same frame stays.
    store.deleteAll();
    store.setInt("KEY_GAMESTART", 1);
    // The deletion shows in reads at once, before any commit.
    EXPECT_EQ(store.getInt("KEY_T1OPEN", -1), -1);
    store.commit();
    // Deleting and setting in the same frame count as a single commit, so the file never holds the
    // emptied state on its own.
    EXPECT_EQ(store.stats().commits, 2u);
  }
  {
    SqliteStore store(file(), log_);
    EXPECT_EQ(store.getInt("KEY_T1OPEN", -1), -1);
    EXPECT_EQ(store.getInt("KEY_GAMESTART", -1), 1);
    EXPECT_EQ(test::queryInt(file(), "SELECT count(*) FROM settings"), 1);
    // This time nothing is set after the deletion, so the frame consists of the deletion alone and
    // must still be written.
    store.deleteAll();
    store.commit();
  }
  EXPECT_EQ(test::queryInt(file(), "SELECT count(*) FROM settings"), 0);
  EXPECT_EQ(SqliteStore(file(), log_).getInt("KEY_GAMESTART", -1), -1);
  EXPECT_THAT(log_.messages, IsEmpty());
}

TEST_F(SqliteStoreTest, KilledProcessKeepsWhatWasCommitted) {
  // The store is opened only inside the child, and the parent opens its own after the child has
  // ended, because an SQLite connection must not be carried across a fork.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    RecordingLog log;
    SqliteStore store(file(), log);
    store.setInt("KEY_T1OPEN", 1);
    store.setInt("KEY_T2OPEN", 2);
    store.commit();
    store.setInt("KEY_T3OPEN", 3);  // the frame in progress when the process dies
    // _exit skips destructors; a normal return would close the store and save KEY_T3OPEN. The
    // child's own checks reach the parent only through the exit status.
    _exit(store.stats().commits == 1 && log.messages.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Nothing closed the database, so the commit lives only in the write-ahead log.
  EXPECT_GT(test::walCommits(file()), 0);

  SqliteStore store(file(), log_);
  EXPECT_EQ(store.getInt("KEY_T1OPEN", -1), 1);
  EXPECT_EQ(store.getInt("KEY_T2OPEN", -1), 2);
  EXPECT_EQ(store.getInt("KEY_T3OPEN", -1), -1);
  EXPECT_THAT(log_.messages, IsEmpty());
}

TEST_F(SqliteStoreTest, EntriesThatAreNotIntegersAreSkippedAndReported) {
  {
    // This first store creates the settings table that the raw INSERT below needs, and one good
    // entry to show that bad rows do not spoil the others.
    SqliteStore store(file(), log_);
    store.setInt("KEY_KEY", 1);
  }
  // Rows no version of the store writes, put there by hand.
  test::runSql(file(),
               "INSERT INTO settings(key, value) VALUES"
               "('KEY_TEXT', 'open'), ('KEY_REAL', 1.5), ('KEY_BIG', 4294967296),"
               "(NULL, 1), (x'00ff', 2)");
  SqliteStore store(file(), log_);
  EXPECT_EQ(store.getInt("KEY_KEY", -1), 1);
  // 4294967296 is 2 to the power of 32, one that a plain cast to int32_t would turn into 0; the
  // default of -1 shows that it was skipped, not cut down.
  for (const char* key : {"KEY_TEXT", "KEY_REAL", "KEY_BIG"}) {
    EXPECT_EQ(store.getInt(key, -1), -1) << key;
  }
  // One message for each of the five bad rows, including the two whose keys are NULL and a blob
  // and so cannot be looked up with getInt.
  ASSERT_THAT(log_.messages, SizeIs(5));
  for (const std::string& message : log_.messages) {
    EXPECT_THAT(message, HasSubstr(file().string()));
    EXPECT_THAT(message, HasSubstr("ignored"));
  }
  EXPECT_THAT(log_.messages, Contains(HasSubstr("\"KEY_TEXT\"")));

  // The game's own write replaces a skipped entry.
  store.setInt("KEY_TEXT", 4);
  store.commit();
  // Only the new write counts; skipping the bad rows while opening added no commit.
  EXPECT_EQ(store.stats().commits, 1u);
  EXPECT_EQ(test::queryInt(file(), "SELECT value FROM settings WHERE key='KEY_TEXT'"), 4);
}

}  // namespace
}  // namespace tr
