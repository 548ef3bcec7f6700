/*
 * Loads a layout file into memory once it is known to exist, to be a regular file and to be within
 * the size cap, with a short reason for each failure.
 */
#include "platform/layout/layout_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tr::layout {

namespace {

// Far above any screen's layout; a bigger file is not one.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

}  // namespace

bool readLayoutFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) {
    problem = "no such file";
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    problem = "not a regular file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // Checked before the size is used: on an error file_size returns the largest possible value,
  // which would be reported as a file too large.
  if (ec) {
    problem = "cannot be read (" + ec.message() + ")";
    return false;
  }
  if (size > kMaxFileBytes) {
    problem = "too large for a layout (" + std::to_string(size) + " bytes)";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that could not be opened also ends up here, with `text` already emptied.
  if (!in.good() && !in.eof()) {
    problem = "cannot be read";
    return false;
  }
  return true;
}

}  // namespace tr::layout
