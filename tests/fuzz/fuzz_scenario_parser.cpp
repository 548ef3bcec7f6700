// Any bytes as a scenario: each line is a step or a problem, and every problem names a line
// of the text.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "backends/headless/script_parser.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = tr::fuzz::asText(data, size);
  std::vector<tr::ScriptProblem> problems;
  const std::vector<tr::ScriptStep> steps = tr::parseScript(text, problems);
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  for (const tr::ScriptProblem& p : problems) {
    if (p.line < 1 || p.line > lines || p.message.empty()) std::abort();
  }
  for (const tr::ScriptStep& s : steps) {
    if (s.line < 1 || s.line > lines) std::abort();
    for (const tr::ScriptArg& a : s.args) (void)a.value.show();
  }
  return 0;
}
