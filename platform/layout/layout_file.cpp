#include "platform/layout/layout_file.h"

#include <cstdint>

#include "platform/file_text.h"

namespace tr::layout {

namespace {

// Far above any screen's layout; a bigger file is not one.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

}  // namespace

bool readLayoutFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
  return readFileText(file, kMaxFileBytes, "a layout", text, problem);
}

}  // namespace tr::layout
