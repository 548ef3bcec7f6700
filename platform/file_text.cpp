#include "platform/file_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace tr {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string sizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t kMegabyte = 1u << 20;
  if (bytes >= kMegabyte && bytes % kMegabyte == 0) {
    return std::to_string(bytes / kMegabyte) + " MB";
  }
  return std::to_string(bytes) + " bytes";
}

}  // namespace

bool readFileText(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string_view kind,
                  std::string& text, std::string& problem) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) {
    problem = "no such file";
    return false;
  }
  if (std::filesystem::is_directory(status)) {
    problem = "it is a folder";
    return false;
  }
  const std::string tooLarge =
      "too large for " + std::string(kind) + " (over " + sizeText(maxBytes) + ")";
  // A regular file says its size, so a big one is refused before a byte is read; anything
  // else is read until it passes the cap.
  if (std::filesystem::is_regular_file(status)) {
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > maxBytes) {
      problem = tooLarge;
      return false;
    }
  }
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
  if (!f) {
    problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  text.clear();
  char buffer[65536];
  for (;;) {
    // One byte past the cap is enough to know the file is too large.
    const std::uintmax_t room = maxBytes + 1 - text.size();
    const size_t want = room < sizeof buffer ? static_cast<size_t>(room) : sizeof buffer;
    const size_t got = std::fread(buffer, 1, want, f.get());
    text.append(buffer, got);
    if (text.size() > maxBytes) {
      text.clear();
      problem = tooLarge;
      return false;
    }
    if (got < want) break;
  }
  if (std::ferror(f.get())) {
    text.clear();
    problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

}  // namespace tr
