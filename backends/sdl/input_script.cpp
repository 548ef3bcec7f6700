/*
 * Turns the text of an input script into a list of checked steps, or into messages that say which
 * lines do not fit. The text goes from load to parse, which splits each line into words, looks the
 * first one up in kVerbs and has readArgs check the others and store them in the step. No step is
 * carried out here. One refused line is enough for the caller to get no script, but the lines
 * after it are still checked.
 */
#include "backends/sdl/input_script.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "platform/file_text.h"

namespace tr::sdl {

namespace {

// Without a '#', find gives npos and substr keeps the whole line. A blank line or one with only a
// remark gives no words. Since words split at white space and '#' ends the line, no name or file
// in a script can contain either.
std::vector<std::string> wordsOf(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line.substr(0, line.find('#')))};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The whole word has to be a finite number: "12x" stops short of the end and is refused, as are
// "inf" and "nan". After a refusal `out` may already have been written.
bool number(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

struct VerbForm {
  std::string_view word;
  InputStep::Verb verb;
  const char* usage;
};

// A verb needs a row here to be recognised and a case in readArgs to be accepted. The usage text
// follows "expected " in the message for a line that does not fit.
constexpr VerbForm kVerbs[] = {
    {"wait", InputStep::Verb::Wait, "wait SECONDS"},
    {"wait-screen", InputStep::Verb::WaitScreen, "wait-screen NAME [SECONDS]"},
    {"wait-shown", InputStep::Verb::WaitShown, "wait-shown NAME [SECONDS]"},
    {"wait-hidden", InputStep::Verb::WaitHidden, "wait-hidden NAME [SECONDS]"},
    {"wait-covered", InputStep::Verb::WaitCovered, "wait-covered [SECONDS]"},
    {"wait-uncovered", InputStep::Verb::WaitUncovered, "wait-uncovered [SECONDS]"},
    {"click", InputStep::Verb::Click, "click X Y"},
    {"click-object", InputStep::Verb::ClickObject, "click-object NAME"},
    {"click-window", InputStep::Verb::ClickWindow, "click-window FX FY (each from 0 to 1)"},
    {"press", InputStep::Verb::Press, "press X Y [touch]"},
    {"press-object", InputStep::Verb::PressObject, "press-object NAME [touch]"},
    {"release", InputStep::Verb::Release, "release"},
    {"key", InputStep::Verb::Key, "key NAME (as SDL names keys: Left, Escape, H)"},
    {"screenshot", InputStep::Verb::Screenshot, "screenshot FILE.png"},
    {"screenshot-window", InputStep::Verb::ScreenshotWindow, "screenshot-window FILE.png"},
    {"expect-screen", InputStep::Verb::ExpectScreen, "expect-screen NAME"},
    {"minimise", InputStep::Verb::Minimise, "minimise"},
    {"restore", InputStep::Verb::Restore, "restore"},
    {"resize", InputStep::Verb::Resize, "resize WIDTH HEIGHT (whole points, from 1 to 16384)"},
    {"maximise", InputStep::Verb::Maximise, "maximise"},
    {"background", InputStep::Verb::Background, "background"},
    {"foreground", InputStep::Verb::Foreground, "foreground"},
    {"quit", InputStep::Verb::Quit, "quit"},
};

// Reads the words after the verb into `step`; false when they do not fit its form.
bool readArgs(const std::vector<std::string>& w, InputStep& step) {
  using V = InputStep::Verb;
  // The verb itself is w[0], so n counts only its arguments. The list must not be empty, or the
  // subtraction would wrap round; parse skips empty lines first.
  const size_t n = w.size() - 1;
  switch (step.verb) {
    case V::Wait:
      return n == 1 && number(w[1], step.seconds) && step.seconds >= 0;
    case V::WaitScreen:
    case V::WaitShown:
    case V::WaitHidden:
      // Set before the optional word is looked at, so that "wait-screen NAME" keeps the default
      // and a third word overwrites it.
      step.seconds = InputScript::kDefaultTimeLimit;
      if (n < 1 || n > 2) return false;
      step.name = w[1];
      return n == 1 || (number(w[2], step.seconds) && step.seconds > 0);
    case V::WaitCovered:
    case V::WaitUncovered:
      step.seconds = InputScript::kDefaultTimeLimit;
      return n == 0 || (n == 1 && number(w[1], step.seconds) && step.seconds > 0);
    case V::Click: {
      double x = 0;
      double y = 0;
      if (n != 2 || !number(w[1], x) || !number(w[2], y)) return false;
      step.point = Vec2{static_cast<float>(x), static_cast<float>(y)};
      return true;
    }
    case V::ClickWindow: {
      double x = 0;
      double y = 0;
      if (n != 2 || !number(w[1], x) || !number(w[2], y)) return false;
      if (x < 0 || x > 1 || y < 0 || y > 1) return false;
      step.point = Vec2{static_cast<float>(x), static_cast<float>(y)};
      return true;
    }
    case V::Press: {
      double x = 0;
      double y = 0;
      if (n < 2 || n > 3 || !number(w[1], x) || !number(w[2], y)) return false;
      step.point = Vec2{static_cast<float>(x), static_cast<float>(y)};
      // Set before the third word is checked; if that word is not "touch" the step is refused and
      // parse drops it.
      step.touch = n == 3;
      return n == 2 || w[3] == "touch";
    }
    case V::PressObject:
      if (n < 1 || n > 2) return false;
      step.name = w[1];
      step.touch = n == 2;
      return n == 1 || w[2] == "touch";
    case V::ClickObject:
    case V::ExpectScreen:
      if (n != 1) return false;
      step.name = w[1];
      return true;
    case V::Key:
      // The name is checked with SDL while parsing, so an unknown key is reported with its line. A
      // key name of two words, such as "Left Shift", makes n 2 and is refused.
      if (n != 1 || SDL_GetScancodeFromName(w[1].c_str()) == SDL_SCANCODE_UNKNOWN) return false;
      step.name = w[1];
      return true;
    case V::Screenshot:
    case V::ScreenshotWindow:
      if (n != 1) return false;
      step.file = w[1];
      return true;
    case V::Resize: {
      double width = 0;
      double height = 0;
      if (n != 2 || !number(w[1], width) || !number(w[2], height)) return false;
      // The range is tested first, so the conversion to int cannot overflow. 800.5 becomes 800,
      // differs from itself and is refused.
      const auto whole = [](double v) { return v >= 1 && v <= 16384 && v == static_cast<int>(v); };
      if (!whole(width) || !whole(height)) return false;
      step.point = Vec2{static_cast<float>(width), static_cast<float>(height)};
      return true;
    }
    case V::Release:
    case V::Maximise:
    case V::Minimise:
    case V::Restore:
    case V::Background:
    case V::Foreground:
    case V::Quit:
      return n == 0;
  }
  return false;
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string fileName,
                                              std::vector<std::string>& problems) {
  InputScript script;
  script.fileName_ = std::move(fileName);
  // The caller's list may already hold messages, so success is judged by whether it has grown, not
  // by whether it is empty.
  const size_t before = problems.size();
  int lineNumber = 0;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    // Counted before blank lines are skipped, so that the numbers in messages and steps match the
    // file.
    ++lineNumber;
    const std::vector<std::string> words = wordsOf(line);
    if (words.empty()) continue;
    const std::string where = script.fileName_ + ":" + std::to_string(lineNumber) + ": ";
    const VerbForm* form = nullptr;
    for (const VerbForm& f : kVerbs) {
      if (words[0] == f.word) form = &f;
    }
    if (form == nullptr) {
      problems.push_back(where + "unknown step \"" + words[0] + "\"");
      continue;
    }
    InputStep step;
    step.line = lineNumber;
    step.verb = form->verb;
    if (!readArgs(words, step)) {
      // Goes on to the next line, so one pass reports every line that does not fit.
      problems.push_back(where + "expected " + form->usage);
      continue;
    }
    script.steps_.push_back(std::move(step));
  }
  // Text with no steps at all, but no problems either, still gives a script, an empty one.
  if (problems.size() != before) return std::nullopt;
  return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file,
                                             std::vector<std::string>& problems) {
  // As long as a scenario may be: an input script is one played through the window.
  constexpr std::uintmax_t kMaxInputScriptBytes = 16u << 20;
  std::string text;
  std::string problem;
  if (!readFileText(file, kMaxInputScriptBytes, "an input script", text, problem)) {
    problems.push_back("cannot read the input script " + file.string() + ": " + problem);
    return std::nullopt;
  }
  // The path becomes the script's name and so starts each message, as in "demo.txt:3: expected
  // release".
  return parse(text, file.string(), problems);
}

}  // namespace tr::sdl
