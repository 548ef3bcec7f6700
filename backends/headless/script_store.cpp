/*
 * Chooses the folder for a run's settings store, claims it if it was given, and opens the SQLite
 * file inside. A successful open() must come before store() or lastError(), which dereference a
 * pointer set only at its end.
 */
#include "backends/headless/script_store.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "backends/sqlite/settings_location.h"
#include "backends/sqlite/sqlite_store.h"

namespace tr {

ScriptStore::~ScriptStore() {
  store_.reset();  // closes the file before its folder goes
  if (temporary_) {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
}

bool ScriptStore::open(const std::optional<std::filesystem::path>& dataDir, Log& log,
                       std::string& error) {
  std::error_code ec;
  if (dataDir) {
    folder_ = *dataDir;
    std::filesystem::create_directories(folder_, ec);
    if (ec || !std::filesystem::is_directory(folder_)) {
      error = "cannot use \"" + folder_.string() +
              "\" as the data folder: " + (ec ? ec.message() : "it is not a folder");
      return false;
    }
    // Comes before the store is opened, so another copy's database is not touched; any other
    // outcome goes on.
    if (lock_.take(folder_) == DataFolderLock::Outcome::TakenByOther) {
      error = DataFolderLock::takenMessage(folder_);
      return false;
    }
  } else {
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
      error = "no temporary folder for the store: " + ec.message();
      return false;
    }
    std::string pattern = (base / "threerooms-run-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern then holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr) {
      error = "cannot make a temporary folder for the store in \"" + base.string() +
              "\": " + std::strerror(errno);
      return false;
    }
    folder_ = pattern;
    // Set only here, so a given folder is never deleted.
    temporary_ = true;
  }
  // The store reports a damaged file through the log and goes on; nothing here can fail.
  store_ = std::make_unique<SqliteStore>(settingsFileIn(folder_), log);
  return true;
}

}  // namespace tr
