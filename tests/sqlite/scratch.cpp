/*
 * Raw file and SQLite helpers that let tests arrange and inspect files without going through the
 * store. The byte helpers also serve the log reader, which parses frames itself rather than asking
 * SQLite. Each SQL helper opens and closes its own connection, so only what reached the file
 * outlives the call.
 */
#include "scratch.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace tr::test {

// Extends the name itself, where operator/ would add a path component: settings.sqlite3 and -wal
// give settings.sqlite3-wal.
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

// A missing file reads as an empty string without a test failure, which is how walCommits gets 0
// when there is no log.
std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << file;
}

namespace {

uint32_t bigEndian(const std::string& bytes, size_t at) {
  // The cast stops bytes from 0x80 up being sign-extended over the higher bits. The caller must
  // make sure four bytes exist at the offset.
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

int walCommits(const std::filesystem::path& database) {
  // The write-ahead log format: a 32-byte header (page size at 8, salts at 16 and 20), then
  // frames of a 24-byte header and one page; a frame that ends a transaction carries the
  // database size at 4, and frames of an older generation of the log carry other salts.
  constexpr size_t kHeader = 32;
  constexpr size_t kFrameHeader = 24;
  const std::string wal = readBytes(withSuffix(database, "-wal"));
  if (wal.size() < kHeader) return 0;
  const size_t frame = kFrameHeader + bigEndian(wal, 8);
  int commits = 0;
  // With 4096-byte pages a frame is 4120 bytes, so frames start at 32, 4152 and 8272; an
  // incomplete last frame is not counted.
  for (size_t at = kHeader; at + frame <= wal.size(); at += frame) {
    if (bigEndian(wal, at + 8) != bigEndian(wal, 16) ||
        bigEndian(wal, at + 12) != bigEndian(wal, 20)) {
      break;
    }
    if (bigEndian(wal, at + 4) != 0) ++commits;
  }
  return commits;
}

void runSql(const std::filesystem::path& database, const char* sql) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open(database.c_str(), &db);
  char* error = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error != nullptr ? error : sqlite3_errmsg(db));
  sqlite3_free(error);
  sqlite3_close(db);
}

int64_t queryInt(const std::filesystem::path& database, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  int64_t value = -1;
  // Read-only, so a missing file is a failure here instead of a new empty database.
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    value = sqlite3_column_int64(statement, 0);
  } else {
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
  }
  // The statement goes first, because sqlite3_close refuses a connection that still has one.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

}  // namespace tr::test
