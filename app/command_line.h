#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tr::app {

// One option of a command. A flag takes no value; any other option reads the argument after
// it with `take`, which says whether it could.
struct Option {
  std::string_view name;  // "--size"
  // What the value must be, for the messages: "--size needs WANTS", "--size takes WANTS, not
  // "big"". Empty for a flag.
  std::string_view wants;
  std::function<bool(const std::string& value)> take;
};

// Reads a command's arguments: each option in `options` with its value, everything else (and
// everything after "--") into `operands`, in order. Returns "" when every argument was taken,
// else the first problem: an unknown option, a value missing or refused.
std::string readCommandLine(const std::vector<std::string>& args,
                            const std::vector<Option>& options, std::vector<std::string>& operands);

// A whole number from 0 to 2^64 - 1, digits only.
bool parseWhole(std::string_view text, uint64_t& out);
// "WIDTHxHEIGHT", each a whole number from 1 to 16384.
bool parseSize(std::string_view text, int& width, int& height);

}  // namespace tr::app
