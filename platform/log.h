#pragma once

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

class StderrLog final : public Log {
 public:
  void message(std::string_view text) override;
};

// Keeps every message, for tests and for the script runner's report.
class RecordingLog final : public Log {
 public:
  void message(std::string_view text) override { messages.emplace_back(text); }
  std::vector<std::string> messages;
};

}  // namespace tr
