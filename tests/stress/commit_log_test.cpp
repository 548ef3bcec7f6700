// The kill test trusts the program's commit log to say what each commit wrote and which ones
// finished; a log that lied would make every kill look fine.

#include "backends/headless/commit_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "backends/sqlite/sqlite_store.h"
#include "tests/support/scratch_dir.h"

namespace tr {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> found;
  for (std::string line; std::getline(in, line);) found.push_back(line);
  return found;
}

TEST(CommitLog, TellsEachCommitBeforeItAndOnceItReachedTheFile) {
  test::ScratchDir dir;
  RecordingLog log;
  SqliteStore store(dir.path() / "settings.sqlite3", log);
  const std::filesystem::path file = dir.path() / "commits.log";
  {
    CommitLog commits(store, file.string());
    ASSERT_TRUE(commits.ok());
    commits.setInt("KEY_B", 2);
    commits.setInt("KEY_A", 1);
    commits.commit();
    commits.commit();  // nothing changed: nothing to tell
    commits.setInt("KEY_A", 0);
    commits.commit();
  }
  EXPECT_THAT(lines(file), ElementsAre("pending 1 KEY_A=1 KEY_B=2", "committed 1",
                                       "pending 2 KEY_A=0 KEY_B=2", "committed 2"));
}

TEST(CommitLog, ACommitThatFailsIsNeverMarkedCommitted) {
  test::ScratchDir dir;
  // The store's folder is a file: nothing can be written.
  std::ofstream(dir.path() / "data") << "not a folder";
  RecordingLog log;
  SqliteStore store(dir.path() / "data" / "settings.sqlite3", log);
  const std::filesystem::path file = dir.path() / "commits.log";
  {
    CommitLog commits(store, file.string());
    commits.setInt("KEY_A", 1);
    commits.commit();
  }
  EXPECT_THAT(lines(file), ElementsAre("pending 1 KEY_A=1"));
}

}  // namespace
}  // namespace tr
