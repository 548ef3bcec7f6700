#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tr {

// Reads a whole file of ours (a layout, a scenario, a list of adverts) into `text`, reading no
// more than `maxBytes` of it: a file past that is refused, and so is a device or a pipe that
// never ends (/dev/zero), after no more than `maxBytes` have been read. `kind` names what the
// file is meant to be ("a layout"), for the message. On failure returns false with `problem`
// saying why in a few words ("no such file", "too large for a layout (over 16 MB)").
bool readFileText(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string_view kind,
                  std::string& text, std::string& problem);

}  // namespace tr
