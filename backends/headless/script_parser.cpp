/*
 * Turns the text of a scenario into steps, line by line. A line is split into tokens, its first
 * token is looked up in a table of verbs, and the others are checked in turn against the argument
 * kinds the table gives for that verb. A line that passes becomes a step; one that fails becomes a
 * problem with its line number, and reading goes on, so one pass reports the bad lines together.
 * Names are split into their parts here but not looked up in the game. The functions share no
 * changing state: results and error texts travel through reference parameters.
 */
#include "backends/headless/script_parser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tr {

namespace {

// What one argument of a verb must look like.
enum class ArgKind {
  Word,         // any token: a key, a screen, an address
  Name,         // an object, or Object.field[i] holding one
  Asset,        // a layout id, or Object.field[i] holding a clip or sprite
  Handler,      // Object.Handler
  Field,        // Object.field or Object.field[i]
  Number,       // any number
  Count,        // a whole number, 0 or more
  FrameCount,   // a whole number from 0 to kMaxFrames
  Seconds,      // a number from 0 to kMaxWait
  FrameLength,  // a number from kMinFrameTime to kMaxFrameTime
  Op,           // == or !=
  Value,        // 3, 0.5, true, "text"
  StoreValue,   // an integer, or absent
  Integer,      // a 32-bit integer
  Png,          // a file name ending in .png
  Operations,   // a string: operation names separated by commas, or "" for none
  Side,         // a whole number from 1 to kMaxSide: a window's width or height
};

// Bounds that keep every wait to a bounded number of frames (at most 600 000), and a run of
// frames to as many.
constexpr double kMaxWait = 600;
constexpr int64_t kMaxFrames = 600000;
// At this shortest frame the longest wait takes 600 / 0.001 = 600 000 frames, the same as
// kMaxFrames. A lower minimum or a longer wait breaks that bound.
constexpr double kMinFrameTime = 0.001;
constexpr double kMaxFrameTime = 1;
// Larger than any display, and within what a picture in memory holds.
constexpr int64_t kMaxSide = 16384;

// One row of the grammar. `count` says how many entries of `args` are in use; the rest are
// value-initialized to Word and not read. `usage` is quoted in the problem when a line has the
// wrong number or form of arguments.
struct VerbForm {
  std::string_view name;
  ScriptVerb verb;
  std::string_view usage;
  size_t count;
  std::array<ArgKind, 4> args;
};

using A = ArgKind;
// The order of kinds in a row is a contract with the runner, which reads arguments by position and
// by the member parseArg fills. For expect it takes the path of the first, `equal` of the second
// and the value of the third, so a changed row needs a matching change in the runner's case for
// that verb.
constexpr VerbForm kVerbs[] = {
    {"store", ScriptVerb::Store, "store KEY VALUE", 2, {A::Word, A::Integer}},
    {"screen", ScriptVerb::Screen, "screen NAME", 1, {A::Word}},
    {"call", ScriptVerb::Call, "call Object.Handler", 1, {A::Handler}},
    {"tap", ScriptVerb::Tap, "tap X Y", 2, {A::Number, A::Number}},
    {"tap-object", ScriptVerb::TapObject, "tap-object NAME", 1, {A::Name}},
    {"key", ScriptVerb::Key, "key NAME", 1, {A::Word}},
    {"wait", ScriptVerb::Wait, "wait SECONDS", 1, {A::Seconds}},
    {"frames", ScriptVerb::Frames, "frames N", 1, {A::FrameCount}},
    {"frame-time", ScriptVerb::FrameTime, "frame-time SECONDS", 1, {A::FrameLength}},
    {"set", ScriptVerb::Set, "set Object.field VALUE", 2, {A::Field, A::Value}},
    {"set-sprite", ScriptVerb::SetSprite, "set-sprite NAME SPRITE", 2, {A::Name, A::Asset}},
    {"expect",
     ScriptVerb::Expect,
     "expect Object.field == VALUE (or !=)",
     3,
     {A::Field, A::Op, A::Value}},
    {"expect-store",
     ScriptVerb::ExpectStore,
     "expect-store KEY == VALUE (or !=; VALUE may be absent)",
     3,
     {A::Word, A::Op, A::StoreValue}},
    {"expect-saved",
     ScriptVerb::ExpectSaved,
     "expect-saved KEY == VALUE (or !=; VALUE may be absent)",
     3,
     {A::Word, A::Op, A::StoreValue}},
    {"expect-visible", ScriptVerb::ExpectVisible, "expect-visible NAME", 1, {A::Name}},
    {"expect-hidden", ScriptVerb::ExpectHidden, "expect-hidden NAME", 1, {A::Name}},
    {"expect-position",
     ScriptVerb::ExpectPosition,
     "expect-position NAME X Y Z",
     4,
     {A::Name, A::Number, A::Number, A::Number}},
    {"expect-sprite",
     ScriptVerb::ExpectSprite,
     "expect-sprite NAME SPRITE",
     2,
     {A::Name, A::Asset}},
    {"expect-played", ScriptVerb::ExpectPlayed, "expect-played CLIP N", 2, {A::Asset, A::Count}},
    {"expect-opened", ScriptVerb::ExpectOpened, "expect-opened URL", 1, {A::Word}},
    {"expect-adverts",
     ScriptVerb::ExpectAdverts,
     "expect-adverts \"OPERATION, ...\"",
     1,
     {A::Operations}},
    {"expect-pending",
     ScriptVerb::ExpectPending,
     "expect-pending Object.Handler N",
     2,
     {A::Handler, A::Count}},
    {"screenshot", ScriptVerb::Screenshot, "screenshot FILE.png", 1, {A::Png}},
    {"window", ScriptVerb::Window, "window WIDTH HEIGHT", 2, {A::Side, A::Side}},
};

// `quoted` keeps "3" apart from 3 after the quotes are gone: parseValue makes the first a string
// and the second an integer.
struct Token {
  std::string text;
  bool quoted = false;
};

// The carriage return counts as a space, so lines ending in CRLF read like lines ending in LF.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Splits a line into tokens; a token that begins with # starts a comment.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (true) {
    while (i < line.size() && isSpace(line[i])) ++i;
    // The # is tested only where a token would begin, so a#b stays one word and a # inside quotes
    // is text.
    if (i == line.size() || line[i] == '#') return true;
    Token t;
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          // A line a game shows on two lines is written with \n.
          if (i < line.size() && line[i] == 'n') {
            t.text += '\n';
            ++i;
            continue;
          }
          // A backslash that ends the line is refused here too. The length is tested first, so
          // line[i] is not read past the end.
          if (i == line.size() || (line[i] != '"' && line[i] != '\\')) {
            error = "only \\\", \\\\ and \\n may follow a backslash in a string";
            return false;
          }
          t.text += line[i++];
          continue;
        }
        t.text += c;
      }
      if (!closed) {
        error = "a string is not closed with \"";
        return false;
      }
      // Without this check "a"b would quietly become two tokens.
      if (i < line.size() && !isSpace(line[i])) {
        error = "a string must be followed by a space";
        return false;
      }
    } else {
      while (i < line.size() && !isSpace(line[i])) {
        if (line[i] == '"') {
          error = "a \" inside a word; strings are written whole in double quotes";
          return false;
        }
        t.text += line[i++];
      }
    }
    out.push_back(std::move(t));
  }
}

// Accepts a token only if all of it is the number. For 3s from_chars stops before the s, so p is
// not the end and the result is false, although `out` already holds 3; callers must not use `out`
// after a failure.
bool parseInteger(std::string_view s, int64_t& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && !s.empty();
}

// Works like parseInteger, for decimals and exponents. from_chars also reads inf and nan; isfinite
// turns them away, so range checks and comparisons get ordinary numbers.
bool parseNumber(std::string_view s, double& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && !s.empty() && std::isfinite(out);
}

// Takes the name apart from its end: first an index in brackets, then the member after the last
// dot. MoveManager.views[2] gives index 2, member views and object MoveManager.
bool parsePath(const Token& t, ScriptPath& path, std::string& error) {
  path = ScriptPath{};
  path.text = t.text;
  if (t.text.empty()) {
    error = "an empty name";
    return false;
  }
  // Quotes are the way to write an object name that has dots or ends in a bracket. The member
  // stays empty, so such a token cannot serve as a field or handler.
  if (t.quoted) {
    path.object = t.text;
    return true;
  }
  std::string_view rest = t.text;
  if (rest.back() == ']') {
    const size_t open = rest.rfind('[');
    int64_t index = -1;
    // The length leaves out both brackets: MoveManager.views[2] has 20 characters with the [ at
    // 17, so 20 - 17 - 2 = 1 character is read. Empty brackets give an empty text, which
    // parseInteger refuses.
    if (open == std::string_view::npos ||
        !parseInteger(rest.substr(open + 1, rest.size() - open - 2), index) || index < 0) {
      error = "\"" + t.text + "\": an index is a whole number in brackets, as in Object.field[2]";
      return false;
    }
    path.index = static_cast<size_t>(index);
    rest = rest.substr(0, open);
  }
  const size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos) {
    // Door[2] ends here: without a member there is no array to index.
    if (path.index) {
      error = "\"" + t.text + "\": an index belongs to a field, as in Object.field[2]";
      return false;
    }
    path.object = std::string(rest);
    return true;
  }
  // A.B.go splits into object A.B and member go. A leading or trailing dot leaves one half empty
  // and is refused below.
  path.object = std::string(rest.substr(0, dot));
  path.member = std::string(rest.substr(dot + 1));
  if (path.object.empty() || path.member.empty()) {
    error = "\"" + t.text + "\": expected Object.field";
    return false;
  }
  return true;
}

// The order of the tests decides the type. Quotes come first, so "true" in quotes is a string;
// integers come before numbers, because 3 would also pass as a number and then no longer fit an
// integer field.
bool parseValue(const Token& t, bool absentAllowed, ScriptValue& v, std::string& error) {
  v = ScriptValue{};
  int64_t i = 0;
  if (t.quoted) {
    v.type = ScriptValue::Type::String;
    v.text = t.text;
  } else if (t.text == "true" || t.text == "false") {
    v.type = ScriptValue::Type::Bool;
    v.flag = t.text == "true";
  } else if (absentAllowed && t.text == "absent") {
    v.type = ScriptValue::Type::Absent;
  } else if (parseInteger(t.text, i)) {
    // The token was read as 64 bits so that 3000000000 gets this message instead of being cut to
    // 32 bits.
    if (i < INT32_MIN || i > INT32_MAX) {
      error = t.text + " is outside the 32-bit integer range";
      return false;
    }
    v.type = ScriptValue::Type::Int;
    v.integer = static_cast<int32_t>(i);
    // Filled in as well so that 3 can be written to, or compared with, a field that holds a float.
    v.number = static_cast<double>(i);
  } else if (parseNumber(t.text, v.number)) {
    v.type = ScriptValue::Type::Float;
  } else {
    error = "not a value: " + t.text + " (strings are written in double quotes)";
    return false;
  }
  return true;
}

// Checks one token against its kind and fills the member of `arg` that the runner reads for that
// kind. `word` is set for every kind. On false, `error` holds the reason and parseScript adds the
// usage to it.
bool parseArg(ArgKind kind, const Token& t, ScriptArg& arg, std::string& error) {
  arg.word = t.text;
  int64_t i = 0;
  switch (kind) {
    case ArgKind::Word:
      if (t.text.empty()) {
        error = "an empty string";
        return false;
      }
      return true;
    case ArgKind::Name:
    case ArgKind::Asset:
      return parsePath(t, arg.path, error);
    case ArgKind::Handler:
    case ArgKind::Field:
      if (!parsePath(t, arg.path, error)) return false;
      // A path is plain when it was quoted or has no dot, so neither Door nor "A.b" in quotes
      // passes as a field.
      if (arg.path.plain()) {
        error = "\"" + t.text + "\": expected " +
                (kind == ArgKind::Handler ? "Object.Handler" : "Object.field");
        return false;
      }
      if (kind == ArgKind::Handler && arg.path.index) {
        error = "\"" + t.text + "\": a handler has no index";
        return false;
      }
      return true;
    case ArgKind::Number:
    case ArgKind::Seconds:
    case ArgKind::FrameLength:
      if (t.quoted || !parseNumber(t.text, arg.number)) {
        error = "not a number: " + t.text;
        return false;
      }
      // Both ends are allowed: wait 0 and wait 600 pass, and a negative wait does not.
      if (kind == ArgKind::Seconds && !(arg.number >= 0 && arg.number <= kMaxWait)) {
        error = "a wait must be from 0 to 600 seconds: " + t.text;
        return false;
      }
      // The runner keeps the frame time as a float: the range holds after the conversion,
      // where a tiny number would become 0 and a huge one infinite.
      if (kind == ArgKind::FrameLength &&
          !(arg.number >= kMinFrameTime && arg.number <= kMaxFrameTime)) {
        error = "the frame time must be from 0.001 to 1 seconds: " + t.text;
        return false;
      }
      return true;
    case ArgKind::FrameCount:
      if (t.quoted || !parseInteger(t.text, i) || i < 0 || i > kMaxFrames) {
        error = "not a number of frames from 0 to 600000: " + t.text;
        return false;
      }
      // The double holds a whole number of this size exactly, so the runner's cast back to an
      // integer loses nothing.
      arg.number = static_cast<double>(i);
      return true;
    case ArgKind::Side:
      if (t.quoted || !parseInteger(t.text, i) || i < 1 || i > kMaxSide) {
        error = "not a window side from 1 to 16384 points: " + t.text;
        return false;
      }
      arg.number = static_cast<double>(i);
      return true;
    case ArgKind::Count:
      if (t.quoted || !parseInteger(t.text, i) || i < 0 || i > INT32_MAX) {
        error = "not a count (a whole number, 0 or more): " + t.text;
        return false;
      }
      arg.number = static_cast<double>(i);
      return true;
    case ArgKind::Integer:
      // Turns away what parseValue would take as another literal, such as true or 0.5. parseValue
      // then checks the 32-bit range and fills the value.
      if (t.quoted || !parseInteger(t.text, i)) {
        error = "not an integer: " + t.text;
        return false;
      }
      return parseValue(t, false, arg.value, error);
    case ArgKind::Op:
      if (t.quoted || (t.text != "==" && t.text != "!=")) {
        error = "expected == or !=, found " + t.text;
        return false;
      }
      arg.equal = t.text == "==";
      return true;
    case ArgKind::Value:
      return parseValue(t, false, arg.value, error);
    case ArgKind::StoreValue:
      if (!parseValue(t, true, arg.value, error)) return false;
      // parseValue also lets strings, booleans and fractions through, which a store of integers
      // cannot hold.
      if (arg.value.type != ScriptValue::Type::Int && arg.value.type != ScriptValue::Type::Absent) {
        error = "the store holds integers: expected an integer or absent, found " + t.text;
        return false;
      }
      return true;
    case ArgKind::Operations:
      // Only the quotes are checked here; the runner splits the list at its commas and refuses
      // empty names in it.
      if (!t.quoted) {
        error =
            "the operations are one string in double quotes, as in \"banner.create, "
            "request.build\"";
        return false;
      }
      return true;
    case ArgKind::Png:
      if (!isPngFileName(t.text)) {
        error = "a screenshot is a .png file: " + t.text;
        return false;
      }
      return true;
  }
  return false;
}

const VerbForm* findVerb(std::string_view name) {
  for (const VerbForm& v : kVerbs) {
    if (v.name == name) return &v;
  }
  return nullptr;
}

}  // namespace

std::string ScriptValue::show() const {
  switch (type) {
    case Type::Int:
      return std::to_string(integer);
    case Type::Float: {
      char buf[32];
      // %g keeps six significant digits: 0.5 prints as 0.5, but 0.12345678 prints as 0.123457.
      std::snprintf(buf, sizeof buf, "%g", number);
      return buf;
    }
    case Type::Bool:
      return flag ? "true" : "false";
    case Type::String:
      return quoteScriptString(text);
    case Type::Absent:
      return "absent";
  }
  return "";
}

// The reverse of what tokenize does inside quotes: a line break becomes \n, and quotes and
// backslashes get a backslash. The two must change together, or a printed value could no longer be
// pasted into a scenario.
std::string quoteScriptString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::vector<ScriptStep> parseScript(std::string_view text, std::vector<ScriptProblem>& problems) {
  std::vector<ScriptStep> steps;
  int number = 0;
  size_t begin = 0;
  // With <= a text that ends in a line break yields one last empty line, which gives no tokens and
  // is skipped. For a last line without a break, `begin` becomes size + 1 and the loop ends.
  while (begin <= text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    ++number;

    std::vector<Token> tokens;
    std::string error;
    if (!tokenize(line, tokens, error)) {
      problems.push_back({number, error});
      continue;
    }
    if (tokens.empty()) continue;
    // A verb in quotes is not looked up and is reported as unknown.
    const VerbForm* form = tokens[0].quoted ? nullptr : findVerb(tokens[0].text);
    if (form == nullptr) {
      problems.push_back({number, "unknown verb \"" + tokens[0].text + "\""});
      continue;
    }
    if (tokens.size() - 1 != form->count) {
      problems.push_back({number, "expected " + std::string(form->usage)});
      continue;
    }
    ScriptStep step;
    step.line = number;
    step.verb = form->verb;
    bool ok = true;
    // Stops at the first argument that does not fit, so a line adds at most one problem.
    for (size_t i = 0; i < form->count && ok; ++i) {
      ScriptArg arg;
      ok = parseArg(form->args[i], tokens[i + 1], arg, error);
      step.args.push_back(std::move(arg));
    }
    if (!ok) {
      problems.push_back({number, error + " (expected " + std::string(form->usage) + ")"});
      continue;
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

bool isPngFileName(std::string_view name) {
  // Asks for at least one character before the ending: a.png passes and .png alone does not.
  if (name.size() < 5) return false;
  std::string ending(name.substr(name.size() - 4));
  // Lowers only A to Z by hand, so the result does not depend on the locale.
  for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ending == ".png";
}

}  // namespace tr
