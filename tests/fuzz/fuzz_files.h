#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tr::fuzz {

// A folder of this process's own (on a memory file system where there is one), made at the
// first call and reused by every input: the loaders under test read files, not strings.
const std::filesystem::path& scratchFolder();

// Replaces `file` with exactly these bytes.
void writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size);

inline std::string_view asText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tr::fuzz
