#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app_config.h"

namespace tr {

// Reads the app's settings file (a JSON object of known keys to strings) into `config`.
//
// Returns false, with one message in `problems` and `config` untouched, when the file as a
// whole cannot be used: it is missing or unreadable, not valid JSON, or not a JSON object.
// Otherwise returns true and sets every key it accepts; each key it leaves out (one it does
// not know, a value that is not a string, a web address that is not http: or https:, an
// advert unit identifier that is not a plain one) adds a message naming the file and the
// key, and the rest of the file still loads; so does each advert unit identifier the file
// lacks. A key left out reads as "" from AppConfig, so nothing is ever opened or requested
// for it.
bool loadAppConfig(const std::filesystem::path& file, AppConfig& config,
                   std::vector<std::string>& problems);

}  // namespace tr
