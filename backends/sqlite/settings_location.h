#pragma once

#include <filesystem>
#include <string_view>

namespace tr {

// The settings file inside a data directory (the program's --data-dir DIR).
std::filesystem::path settingsFileIn(const std::filesystem::path& dataDir);

// Where the settings file lives when no directory was chosen, by the XDG base-directory rules:
// $XDG_DATA_HOME/threerooms/settings.sqlite3, or $HOME/.local/share/threerooms/settings.sqlite3
// when XDG_DATA_HOME is unset (null), empty or not absolute. Empty when neither gives an
// absolute directory.
std::filesystem::path defaultSettingsFile(const char* xdgDataHome, const char* home);

// The settings file for this run: inside `dataDir` when one was given, else the default for
// this process's environment (HOME falling back to the user's entry in the password database).
// Missing directories are made by the store when it first writes.
std::filesystem::path settingsFile(std::string_view dataDir);

}  // namespace tr
