/*
 * Turns a command's arguments into calls on its option table and a list of operands. The walk
 * stops at the first problem, by which time the options before it have already stored their
 * values, so a caller should drop its results on an error. The two number readers below suit an
 * option's take function: they answer false for text they cannot use, and the walk words the
 * message.
 */
#include "app/command_line.h"

#include <charconv>
#include <system_error>

namespace tr::app {

namespace {

constexpr uint64_t kLargestSide = 16384;

const Option* findOption(const std::vector<Option>& options, std::string_view name) {
  for (const Option& o : options) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

}  // namespace

std::string readCommandLine(const std::vector<std::string>& args,
                            const std::vector<Option>& options,
                            std::vector<std::string>& operands) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An empty argument and a lone "-" are too short to be options and count as operands.
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    const Option* option = findOption(options, a);
    if (option == nullptr) return "unknown option \"" + a + "\"";
    if (option->wants.empty()) {
      option->take("");
      continue;
    }
    const std::string name(option->name);
    const std::string wants(option->wants);
    // The next argument is the value whatever it looks like, even one that starts with a dash; an
    // empty one counts as missing.
    if (i + 1 == args.size() || args[i + 1].empty()) return name + " needs " + wants;
    const std::string& value = args[++i];
    if (!option->take(value)) return name + " takes " + wants + ", not \"" + value + "\"";
  }
  return "";
}

bool parseWhole(std::string_view text, uint64_t& out) {
  const char* end = text.data() + text.size();
  // For an unsigned type from_chars accepts neither blanks nor a sign, and a number too large sets
  // ec. "12x" stops before the x and is refused, though out then already holds 12.
  const auto [stop, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && stop == end;
}

bool parseSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  uint64_t w = 0;
  uint64_t h = 0;
  if (!parseWhole(text.substr(0, x), w) || !parseWhole(text.substr(x + 1), h)) return false;
  // The upper bound also makes the casts to int below lossless. The caller's width and height are
  // written only once both sides have passed.
  if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace tr::app
