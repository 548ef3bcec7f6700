#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "backends/sqlite/settings_file.h"
#include "backends/sqlite/sqlite_store.h"
#include "scratch.h"

namespace tr {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::SizeIs;

namespace fs = std::filesystem;

// A settings file of our own with a few entries, closed cleanly (no write-ahead log left).
void writeGoodFile(const fs::path& file) {
  RecordingLog log;
  SqliteStore store(file, log);
  for (int n = 1; n <= 25; ++n) store.setInt("KEY_T" + std::to_string(n) + "OPEN", n);
}

void randomBytes(const fs::path& file) {
  std::mt19937 generator(20261222);
  std::string bytes(4096, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  test::writeBytes(file, bytes);
}

void textFile(const fs::path& file) {
  test::writeBytes(file, "[settings]\nvolume = 3\n");
}

void truncatedHeader(const fs::path& file) {
  writeGoodFile(file);
  fs::resize_file(file, 60);
}

void truncatedDatabase(const fs::path& file) {
  writeGoodFile(file);
  fs::resize_file(file, fs::file_size(file) - 4096);
}

// The settings table's root page no longer looks like a b-tree page.
void brokenPage(const fs::path& file) {
  writeGoodFile(file);
  std::string bytes = test::readBytes(file);
  const size_t pageSize =
      static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
  bytes[pageSize] = '\x07';
  test::writeBytes(file, bytes);
}

// One byte of the 100-byte database header changed.
void withHeaderByte(const fs::path& file, size_t offset, char value) {
  writeGoodFile(file);
  std::string bytes = test::readBytes(file);
  bytes[offset] = value;
  test::writeBytes(file, bytes);
}

// A schema format no SQLite knows: reading stops with a plain error, not a corruption code.
void unknownSchemaFormat(const fs::path& file) {
  withHeaderByte(file, 47, '\xff');
}

// A write version above 2: SQLite still reads the file but opens it for reading only.
void unknownWriteVersion(const fs::path& file) {
  withHeaderByte(file, 18, '\x03');
}

void foreignDatabase(const fs::path& file) {
  test::runSql(file,
               "CREATE TABLE scores(player TEXT, points INTEGER);"
               "INSERT INTO scores VALUES('ann', 12), ('bob', 7)");
}

void foreignApplicationId(const fs::path& file) {
  test::runSql(file,
               "PRAGMA application_id=1234;"
               "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
}

void wrongColumns(const fs::path& file) {
  test::runSql(file, ("PRAGMA application_id=" + std::to_string(kSettingsApplicationId) +
                      "; CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT, extra BLOB)")
                         .c_str());
}

void noSettingsTable(const fs::path& file) {
  test::runSql(file, ("PRAGMA application_id=" + std::to_string(kSettingsApplicationId) +
                      "; CREATE TABLE other(x)")
                         .c_str());
}

// Another program's database whose process died with its commit only in the write-ahead log.
void foreignDatabaseWithLog(const fs::path& file) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE notes(text TEXT);"
                           "INSERT INTO notes VALUES('keep me')",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::exists(test::withSuffix(file, "-wal")));
}

// Another program's database whose process died in the middle of a transaction that had
// already changed pages of the file: only its rollback journal can restore it.
void foreignDatabaseWithHotJournal(const fs::path& file) {
  test::runSql(file,
               "CREATE TABLE t(x); INSERT INTO t VALUES(randomblob(3000));"
               "INSERT INTO t SELECT randomblob(3000) FROM t; INSERT INTO t SELECT x FROM t");
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE t SET x = randomblob(3000)",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::exists(test::withSuffix(file, "-journal")));
}

struct DamageCase {
  const char* name;
  void (*make)(const fs::path& file);
  const char* problem;  // what the message must say was wrong
};

// Test names and failure reports show the case by its name.
void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

const DamageCase kDamageCases[] = {
    {"RandomBytes", randomBytes, "not a SQLite database"},
    {"TextFile", textFile, "not a SQLite database"},
    {"TruncatedHeader", truncatedHeader, "damaged"},
    {"TruncatedDatabase", truncatedDatabase, "damaged"},
    {"BrokenPage", brokenPage, "damaged"},
    {"UnknownSchemaFormat", unknownSchemaFormat, "damaged (unsupported file format)"},
    {"UnknownWriteVersion", unknownWriteVersion, "only a newer SQLite can write"},
    {"ForeignDatabase", foreignDatabase, "another program"},
    {"ForeignApplicationId", foreignApplicationId, "another program"},
    {"WrongColumns", wrongColumns, "wrong columns"},
    {"NoSettingsTable", noSettingsTable, "no settings table"},
    {"ForeignDatabaseWithLog", foreignDatabaseWithLog, "another program"},
    {"ForeignDatabaseWithHotJournal", foreignDatabaseWithHotJournal, "unfinished transaction"},
};

class SqliteDamagedFileTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  fs::path file() const { return dir_.path() / "settings.sqlite3"; }

  // Every file the store moved aside: FILE.damaged-YYYYMMDD-HHMMSS and nothing after it.
  std::vector<fs::path> asideFiles() const {
    const std::regex name(R"(settings\.sqlite3\.damaged-\d{8}-\d{6})");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    return found;
  }

  test::ScratchDir dir_;
  RecordingLog log_;
};

TEST_P(SqliteDamagedFileTest, IsKeptAsideAndTheStoreStartsEmpty) {
  GetParam().make(file());
  if (HasFatalFailure()) return;
  const std::string original = test::readBytes(file());
  // The journals hold what the other program needs to recover its file; the -shm is only an
  // index that any reader may update, or make when it reads a file in write-ahead-log mode.
  std::map<std::string, std::string> journals;
  for (const char* suffix : {"-wal", "-journal"}) {
    if (fs::exists(test::withSuffix(file(), suffix))) {
      journals[suffix] = test::readBytes(test::withSuffix(file(), suffix));
    }
  }
  const bool hadIndex = fs::exists(test::withSuffix(file(), "-shm"));
  {
    SqliteStore store(file(), log_);
    EXPECT_EQ(store.getInt("KEY_T1OPEN", -1), -1);
    EXPECT_FALSE(store.hasPendingChanges());

    const std::vector<fs::path> aside = asideFiles();
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_EQ(test::readBytes(aside[0]), original);
    for (const auto& [suffix, bytes] : journals) {
      EXPECT_EQ(test::readBytes(test::withSuffix(aside[0], suffix)), bytes) << suffix;
    }
    EXPECT_TRUE(!hadIndex || fs::exists(test::withSuffix(aside[0], "-shm")));
    ASSERT_THAT(log_.messages, SizeIs(1));
    EXPECT_THAT(log_.messages[0], HasSubstr(file().string() + " cannot be used"));
    EXPECT_THAT(log_.messages[0], HasSubstr(GetParam().problem));
    EXPECT_THAT(log_.messages[0], HasSubstr(aside[0].string()));

    store.setInt("KEY_T1OPEN", 1);
    store.commit();
    EXPECT_EQ(store.stats().commits, 1u);
  }
  SqliteStore reopened(file(), log_);
  EXPECT_EQ(reopened.getInt("KEY_T1OPEN", -1), 1);
  EXPECT_THAT(log_.messages, SizeIs(1));
  EXPECT_THAT(asideFiles(), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteDamagedFileTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Our own file with a rollback journal beside it: a tool that opened it in rollback mode and
// died mid-transaction, or a journal left over from anything else. Neither is damage: SQLite
// rolls back what belongs to the file and passes over what does not, and the file is used.
void hotJournalOfOurs(const fs::path& file) {
  writeGoodFile(file);
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db,
                           "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN;"
                           "UPDATE settings SET value = value + 1000",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::exists(test::withSuffix(file, "-journal")));
}

void strayJournal(const fs::path& file) {
  writeGoodFile(file);
  randomBytes(test::withSuffix(file, "-journal"));
}

void emptyJournal(const fs::path& file) {
  writeGoodFile(file);
  test::writeBytes(test::withSuffix(file, "-journal"), "");
}

TEST(SqliteJournalBesideAGoodFile, IsLeftToSqliteAndTheFileIsUsed) {
  const std::pair<const char*, void (*)(const fs::path&)> cases[] = {
      {"a tool's unfinished transaction", hotJournalOfOurs},
      {"a stray journal", strayJournal},
      {"an empty journal", emptyJournal},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    test::ScratchDir dir;
    const fs::path file = dir.path() / "settings.sqlite3";
    make(file);
    if (::testing::Test::HasFatalFailure()) return;
    RecordingLog log;
    {
      SqliteStore store(file, log);
      EXPECT_EQ(store.getInt("KEY_T1OPEN", -1), 1);
      EXPECT_EQ(store.getInt("KEY_T25OPEN", -1), 25);
      store.setInt("KEY_NEW", 1);
      store.commit();
      EXPECT_EQ(store.stats().commits, 1u);
    }
    EXPECT_THAT(log.messages, ::testing::IsEmpty());
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
          << entry.path();
    }
    SqliteStore reopened(file, log);
    EXPECT_EQ(reopened.getInt("KEY_NEW", -1), 1);
    EXPECT_EQ(reopened.getInt("KEY_T2OPEN", -1), 2);
  }
}

// Whatever a few bytes changed at random do to a settings file, the store either reads it or
// keeps it aside, and in both cases goes on saving.
TEST(SqliteCorruptedFile, NeverStopsTheStore) {
  test::ScratchDir dir;
  const fs::path good = dir.path() / "good.sqlite3";
  writeGoodFile(good);
  const std::string bytes = test::readBytes(good);
  std::mt19937 generator(97);
  constexpr int kRounds = 60;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string damaged = bytes;
    for (int flips = 1 + generator() % 8; flips > 0; --flips) {
      damaged[generator() % damaged.size()] = static_cast<char>(generator());
    }
    const fs::path file = dir.path() / std::to_string(round) / "settings.sqlite3";
    fs::create_directories(file.parent_path());
    test::writeBytes(file, damaged);

    RecordingLog log;
    {
      SqliteStore store(file, log);
      store.setInt("KEY_NEW", 1);
      store.commit();
      EXPECT_EQ(store.stats().commits, 1u);
    }
    RecordingLog reopenLog;
    SqliteStore reopened(file, reopenLog);
    EXPECT_EQ(reopened.getInt("KEY_NEW", -1), 1);
    for (const std::string& message : reopenLog.messages) {
      EXPECT_THAT(message, HasSubstr("ignored"));
    }
    const std::regex asideName(R"(settings\.sqlite3\.damaged-\d{8}-\d{6})");
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      if (std::regex_match(entry.path().filename().string(), asideName)) {
        EXPECT_EQ(test::readBytes(entry.path()), damaged);
        EXPECT_THAT(log.messages, Contains(HasSubstr(entry.path().string())));
      }
    }
  }
}

}  // namespace
}  // namespace tr
