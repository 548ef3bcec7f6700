#include "backends/sqlite/set_aside.h"

#include <system_error>
#include <vector>

namespace tr {
namespace {

// In the order they move: the file itself last (see setAside).
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal", ""};
constexpr int kMostAttempts = 1000;

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

bool isPresent(const std::filesystem::path& file) {
  std::error_code ec;
  // A name that cannot even be looked at counts as taken.
  return std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found;
}

bool nameIsFree(const std::filesystem::path& base) {
  for (const char* suffix : kCompanions) {
    if (isPresent(withSuffix(base, suffix))) return false;
  }
  return true;
}

std::string timestamp(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string& error) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) error = ec.message();
  return !ec;
}

SetAsideResult setAside(const std::filesystem::path& file, std::time_t now,
                        const RenameFile& rename) {
  const RenameFile& move = rename ? rename : RenameFile(renameFile);
  SetAsideResult result;
  const std::string stem = file.string() + ".damaged-" + timestamp(now);
  std::filesystem::path target;
  for (int attempt = 1; attempt <= kMostAttempts && target.empty(); ++attempt) {
    std::filesystem::path candidate = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
    if (nameIsFree(candidate)) target = candidate;
  }
  if (target.empty()) {
    result.error = "no free name for it next to it";
    return result;
  }
  std::vector<const char*> moved;
  for (const char* suffix : kCompanions) {
    std::filesystem::path from = withSuffix(file, suffix);
    if (!isPresent(from)) continue;
    std::string why;
    if (!move(from, withSuffix(target, suffix), why)) {
      result.error = "cannot rename " + from.string() + ": " + why;
      // Back where they were, so the file keeps its log; what cannot go back stays with the
      // copy set aside, never beside a new file.
      for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        std::string ignored;
        move(withSuffix(target, *it), withSuffix(file, *it), ignored);
      }
      return result;
    }
    moved.push_back(suffix);
  }
  result.movedTo = target;
  result.moved = true;
  return result;
}

}  // namespace tr
