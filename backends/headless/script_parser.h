#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

// Reads scenario files (the verbs and their meaning are described in script_runner.h and
// docs/scenarios.md) into steps. Only the form of each line is checked here; whether the
// objects, fields and clips it names exist is found out while it plays.

enum class ScriptVerb {
  Store,
  Screen,
  Call,
  Tap,
  TapObject,
  Key,
  Wait,
  Frames,
  FrameTime,
  Set,
  SetSprite,
  Expect,
  ExpectStore,
  ExpectSaved,
  ExpectVisible,
  ExpectHidden,
  ExpectPosition,
  ExpectSprite,
  ExpectPlayed,
  ExpectOpened,
  ExpectAdverts,
  ExpectPending,
  Screenshot,
  Window,
};

// A name as a line writes it: a plain name ("Door", a layout id), or what a field of a
// component on an object holds ("MoveManager.move", "MoveManager.views[2]"), or a handler
// ("TitleManager.PushNewGame"). Split at the last dot, so object names may hold dots; a
// name in double quotes is always taken whole.
struct ScriptPath {
  std::string text;    // as written, for messages
  std::string object;  // the plain name, or the object that holds the member
  std::string member;  // field or handler; empty for a plain name
  std::optional<size_t> index;

  bool plain() const { return member.empty(); }
};

// A literal of an expect, set or expect-store line.
struct ScriptValue {
  enum class Type { Int, Float, Bool, String, Absent };
  Type type = Type::Int;
  int32_t integer = 0;
  double number = 0;  // also set for Int
  bool flag = false;
  std::string text;

  // As a scenario would write it: 3, 0.5, true, "a \"b\"", absent.
  std::string show() const;
};

struct ScriptArg {
  std::string word;   // the token, unquoted
  double number = 0;  // for numbers and counts
  ScriptPath path;
  ScriptValue value;
  bool equal = true;  // == or !=
};

struct ScriptStep {
  int line = 0;
  ScriptVerb verb = ScriptVerb::Store;
  std::vector<ScriptArg> args;
};

struct ScriptProblem {
  int line = 0;
  std::string message;
};

// Every step of `text` in order. Each line that cannot be read adds a problem instead of a
// step; the caller plays nothing when there is any.
std::vector<ScriptStep> parseScript(std::string_view text, std::vector<ScriptProblem>& problems);

// A string as a scenario writes it, in double quotes with \" and \\ escaped.
std::string quoteScriptString(std::string_view text);

// A name ending in ".png", in any case: where a screenshot may go.
bool isPngFileName(std::string_view name);

}  // namespace tr
