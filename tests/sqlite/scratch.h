#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/scratch_dir.h"

namespace tr::test {

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);
std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, std::string_view bytes);

// Transactions in the file's write-ahead log since the log last started afresh: what the
// store's commits look like on disk.
int walCommits(const std::filesystem::path& database);

// Raw access for arranging and inspecting files behind the store's back; failures fail the test.
void runSql(const std::filesystem::path& database, const char* sql);
int64_t queryInt(const std::filesystem::path& database, const char* sql);

}  // namespace tr::test
