#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

// Where the engine and its backends say what went wrong (a broken save, a missing device).
// The game itself never logs.
class Log {
 public:
  virtual ~Log() = default;
  virtual void message(std::string_view text) = 0;
};

// Writes each message as a line "threerooms: ..." to a stream: standard error, or the one
// stream of a command's report.
class StreamLog final : public Log {
 public:
  explicit StreamLog(std::ostream& out) : out_(out) {}
  void message(std::string_view text) override;

 private:
  std::ostream& out_;
};

// Keeps every message, for tests and for the script runner's report.
class RecordingLog final : public Log {
 public:
  void message(std::string_view text) override { messages.emplace_back(text); }
  std::vector<std::string> messages;
};

}  // namespace tr
