/*
 * Plays a parsed scenario against a real engine whose sound, browser and adverts are recorders,
 * and checks what the lines expect. The text is parsed in full first; then one run object opens
 * the store, builds the engine on it and carries out the steps in order, stopping at the first
 * that cannot run or does not hold. Steps end the run by throwing, and the play loop turns that
 * into a message with the line number and an exit status. Screens pass through one build function,
 * whether a line or the game asks for them, so their clips and sprites can be named later.
 */
#include "backends/headless/script_runner.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "backends/headless/commit_log.h"
#include "backends/headless/recording_devices.h"
#include "backends/headless/script_parser.h"
#include "backends/headless/script_store.h"
#include "backends/sqlite/settings_file.h"
#include "backends/sqlite/settings_location.h"
#include "platform/elements.h"
#include "platform/key_shortcuts.h"
#include "platform/scene_walk.h"

namespace tr {

namespace {

// Positions and numbers are compared this closely: layouts write them with a few decimals,
// and the game moves things by sums of frame times.
constexpr double kTolerance = 0.001;
// Frame times are floats and 1/60 s has no exact binary form; a wait ends once the clock is
// this close to its end.
constexpr double kClockSlack = 1e-7;

// Six significant digits, for messages only. Comparisons use the full values, so two numbers that
// differ slightly can print alike.
std::string showNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string showPosition(double x, double y, double z) {
  return "(" + showNumber(x) + ", " + showNumber(y) + ", " + showNumber(z) + ")";
}

std::string quote(std::string_view s) {
  return quoteScriptString(s);
}

// Makes the plural by adding s: 1 step, 0 steps, 2 steps. Nouns with another plural do not fit.
std::string counted(uint64_t n, const char* noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// What a literal is, in the words of the registry's field kinds.
std::string_view literalKind(ScriptValue::Type type) {
  switch (type) {
    case ScriptValue::Type::Int:
      return "an integer";
    case ScriptValue::Type::Float:
      return "a number";
    case ScriptValue::Type::Bool:
      return "true or false";
    case ScriptValue::Type::String:
      return "a string";
    case ScriptValue::Type::Absent:
      return "absent";
  }
  return "a value";
}

// Prints what the engine and the devices report, naming the line being played.
class ScriptLog final : public Log {
 public:
  ScriptLog(std::string_view file, std::ostream& out) : file_(file), out_(out) {}
  void message(std::string_view text) override {
    out_ << file_;
    if (line > 0) out_ << ':' << line;
    out_ << ": log: " << text << '\n';
  }
  int line = 0;

 private:
  std::string file_;
  std::ostream& out_;
};

// Ends the run at the current line.
struct Stop {
  // One of the kScript statuses, which play() returns unchanged.
  int status;
  std::string message;
};

// For a line that cannot be carried out, such as one naming a missing object. An expectation that
// does not hold goes through failed() and ends with another status. Being noreturn, both may stand
// at the end of a function that returns a value.
[[noreturn]] void cannotRun(std::string message) {
  throw Stop{kScriptError, std::move(message)};
}
[[noreturn]] void failed(const std::string& expected, const std::string& found) {
  throw Stop{kScriptFailed, "expected " + expected + ", found " + found};
}

// A field together with the component that holds it, since FieldInfo describes the type and needs
// an instance to reach the value. The pointer is not owned and is used within one step.
struct FieldAt {
  Component* component;
  const FieldInfo* info;
};

// One run of one scenario. The registry, the screens, the options and the output are held by
// reference and must outlive it. The order of the members matters: they are built from top to
// bottom and destroyed in reverse.
class ScriptRun {
 public:
  ScriptRun(std::string_view fileName, const Registry& registry, const ScreenSource& screens,
            const ScriptOptions& options, std::ostream& out)
      : file_(fileName),
        registry_(registry),
        screens_(screens),
        options_(options),
        out_(out),
        log_(fileName, out),
        random_(options.seed) {}

  int play(const std::vector<ScriptStep>& steps);

 private:
  void run(const ScriptStep& step);
  void frame();
  void show(const std::string& name);
  std::unique_ptr<Screen> build(const std::string& name, std::string& error);

  // Steps.
  void store(const std::string& key, int32_t value);
  void call(const ScriptPath& path);
  void tap(Vec2 point);
  void wait(double seconds);
  void set(const ScriptPath& path, const ScriptValue& value);
  void setSprite(const ScriptPath& object, const ScriptPath& sprite);
  void expect(const ScriptPath& path, bool equal, const ScriptValue& value);
  void expectStore(const std::string& key, bool equal, const ScriptValue& value);
  void expectSaved(const std::string& key, bool equal, const ScriptValue& value);
  // The comparison of both: `held` is what the store or its file holds under the key.
  void expectHeld(std::string_view where, const std::string& key, bool equal,
                  const ScriptValue& value, std::optional<int32_t> held);
  void expectShown(const ScriptPath& path, bool shown);
  void expectPosition(const ScriptPath& path, double x, double y, double z);
  void expectSprite(const ScriptPath& object, const ScriptPath& sprite);
  void expectPlayed(const ScriptPath& clip, size_t times, int line);
  void expectOpened(const std::string& url);
  void expectAdverts(const std::string& operations, int line);
  void expectPending(const ScriptPath& path, size_t count);
  void screenshot(const std::string& file);
  void window(int width, int height);

  // Names.
  SceneObject& namedObject(std::string_view name) const;
  SceneObject& object(const ScriptPath& path);
  FieldAt fieldOf(const ScriptPath& path) const;
  template <class T>
  T& element(const ScriptPath& path, std::string_view what);
  // The integer, number, bool or string a path names, and its kind (Int for an element of
  // an integer array).
  void* valueSlot(const ScriptPath& path, FieldKind& kind);
  void checkLiteral(const ScriptPath& path, FieldKind kind, const ScriptValue& value) const;
  SpriteRef sprite(const ScriptPath& path);
  std::string clipId(const ScriptPath& path);
  ImageElement& imageOf(const ScriptPath& path);

  std::string file_;
  const Registry& registry_;
  const ScreenSource& screens_;
  const ScriptOptions& options_;
  std::ostream& out_;
  // Declared before `browser_`, whose initializer takes it.
  ScriptLog log_;
  ScriptStore storage_;
  // Declared after `storage_`, whose store it wraps, so it is destroyed first. Empty unless the
  // options name a log file.
  std::unique_ptr<CommitLog> commitLog_;
  PersistentStore* store_ = nullptr;  // the store, or the commit log in front of it
  RecordingAudio audio_;
  RecordingBrowser browser_{log_};
  RecordingAdverts adverts_;
  SeededRandom random_;

  // The length of each frame run from here on. A frame-time line changes it until the next such
  // line, across screens too.
  float frameTime_ = 1.0f / 60;
  // Set by the first show() and not cleared again: it decides whether a step must open the default
  // screen first.
  bool screenShown_ = false;
  // Clip ids and sprite tables of every screen built in this run, newest last.
  std::set<std::string, std::less<>> knownClips_;
  std::vector<std::map<std::string, SpriteRef, std::less<>>> spriteTables_;
  struct PlayedCount {
    size_t seen = 0;  // entries of audio_.played already counted
    int line = 0;     // of the last expect-played for the clip
  };
  std::map<std::string, PlayedCount, std::less<>> played_;
  PlayedCount adverts_seen_;  // of adverts_.operations, as for expect-played
  // A screen the game asked for that could not be built: its name and why.
  std::optional<std::pair<std::string, std::string>> loadFailure_;

  // Last: it goes first, while the devices it uses are still there.
  std::unique_ptr<Engine> engine_;
};

// Sets up from the inside out: the store, the optional commit log in front of it, then the engine
// that is given whichever of the two `store_` names. Returns a status and prints the reason or the
// summary. Only failures inside the step loop carry a line number.
int ScriptRun::play(const std::vector<ScriptStep>& steps) {
  std::string error;
  if (!storage_.open(options_.dataDir, log_, error)) {
    out_ << file_ << ": " << error << '\n';
    return kScriptError;
  }
  store_ = &storage_.store();
  if (options_.commitLog) {
    commitLog_ = std::make_unique<CommitLog>(storage_.store(), options_.commitLog->string());
    if (!commitLog_->ok()) {
      out_ << file_ << ": cannot write the commit log " << quote(options_.commitLog->string())
           << '\n';
      return kScriptError;
    }
    // From here the steps and the engine both write through the log. A write straight to
    // `storage_` would be missing from it.
    store_ = commitLog_.get();
  }
  ScreenSource source = [this](const std::string& name, std::string& why) {
    std::unique_ptr<Screen> screen = build(name, why);
    // The failure is kept rather than thrown because the engine is the caller here; frame()
    // reports it once the engine has returned. If several screens fail in one frame, the last one
    // is reported.
    if (!screen) loadFailure_.emplace(name, why.empty() ? "no such screen" : why);
    return screen;
  };
  engine_ = std::make_unique<Engine>(
      registry_,
      EngineServices{*store_, audio_, browser_, adverts_, random_, log_, options_.config},
      std::move(source));
  // Before the first step, so that the arrangement is set when the first screen opens.
  window(options_.windowWidth, options_.windowHeight);

  for (const ScriptStep& step : steps) {
    log_.line = step.line;
    try {
      // Store lines may come before the first screen, so that it opens on prepared values. Any
      // other verb, even window or frame-time, opens the title screen first unless a screen line
      // has come earlier.
      if (!screenShown_ && step.verb != ScriptVerb::Store && step.verb != ScriptVerb::Screen) {
        show("TitleScene");
      }
      run(step);
    } catch (const Stop& stop) {
      out_ << file_ << ':' << step.line << ": " << stop.message << '\n';
      return stop.status;
    } catch (const std::exception& e) {
      // An exception of the standard kind, for example from game code, ends the run like a line
      // that cannot be played.
      out_ << file_ << ':' << step.line << ": stopped by an exception: " << e.what() << '\n';
      return kScriptError;
    }
  }
  // Writes what the game set after its last own commit, so that the check below covers it too.
  store_->commit();
  // Every line may have held while nothing reached the disk: that is no pass.
  const uint64_t refused = store_->stats().failedCommits;
  // Both are asked: a commit may have failed earlier in the run, or the store may report a problem
  // without a counted failure.
  if (refused > 0 || store_->saveProblem() != SaveProblem::None) {
    out_ << file_ << ": the game could not be saved to "
         << settingsFileIn(storage_.folder()).string() << ": " << storage_.lastError();
    if (refused > 0) out_ << " (" << counted(refused, "failed commit") << ")";
    out_ << '\n';
    return kScriptFailed;
  }
  // Reached only when the steps and the save have held. A false result ends the run as unfinished,
  // and the summary is not printed.
  if (options_.finish && !options_.finish(*engine_)) return kScriptUnfinished;
  out_ << file_ << ": every line held (" << counted(steps.size(), "step") << ", "
       << counted(engine_->frameCount(), "frame") << ", " << showNumber(engine_->now())
       << " s of game time)\n";
  return kScriptPassed;
}

void ScriptRun::run(const ScriptStep& step) {
  // The parser has checked the number and kinds of the arguments, so the positions below are read
  // without a test. They must match the verb's row in the parser's table.
  const std::vector<ScriptArg>& a = step.args;
  switch (step.verb) {
    case ScriptVerb::Store:
      return store(a[0].word, a[1].value.integer);
    case ScriptVerb::Screen:
      return show(a[0].word);
    case ScriptVerb::Call:
      return call(a[0].path);
    case ScriptVerb::Tap:
      return tap(Vec2{static_cast<float>(a[0].number), static_cast<float>(a[1].number)});
    case ScriptVerb::TapObject: {
      // Worked out when the step plays, after the frames of the lines before it. The path may also
      // be a field that holds an object.
      const Rect r = canvasRectOf(object(a[0].path));
      return tap(Vec2{r.x, r.y});
    }
    case ScriptVerb::Key:
      pressKey(*engine_, a[0].word);
      return;
    case ScriptVerb::Wait:
      return wait(a[0].number);
    case ScriptVerb::Frames:
      // Counts in 64 bits from a whole double of at most 600 000; frames 0 runs nothing.
      for (auto n = static_cast<int64_t>(a[0].number); n > 0; --n) frame();
      return;
    case ScriptVerb::FrameTime:
      frameTime_ = static_cast<float>(a[0].number);
      return;
    case ScriptVerb::Set:
      return set(a[0].path, a[1].value);
    case ScriptVerb::SetSprite:
      return setSprite(a[0].path, a[1].path);
    case ScriptVerb::Expect:
      return expect(a[0].path, a[1].equal, a[2].value);
    case ScriptVerb::ExpectStore:
      return expectStore(a[0].word, a[1].equal, a[2].value);
    case ScriptVerb::ExpectSaved:
      return expectSaved(a[0].word, a[1].equal, a[2].value);
    case ScriptVerb::ExpectVisible:
      return expectShown(a[0].path, true);
    case ScriptVerb::ExpectHidden:
      return expectShown(a[0].path, false);
    case ScriptVerb::ExpectPosition:
      return expectPosition(a[0].path, a[1].number, a[2].number, a[3].number);
    case ScriptVerb::ExpectSprite:
      return expectSprite(a[0].path, a[1].path);
    case ScriptVerb::ExpectPlayed:
      return expectPlayed(a[0].path, static_cast<size_t>(a[1].number), step.line);
    case ScriptVerb::ExpectOpened:
      return expectOpened(a[0].word);
    case ScriptVerb::ExpectAdverts:
      return expectAdverts(a[0].word, step.line);
    case ScriptVerb::ExpectPending:
      return expectPending(a[0].path, static_cast<size_t>(a[1].number));
    case ScriptVerb::Screenshot:
      return screenshot(a[0].word);
    case ScriptVerb::Window:
      return window(static_cast<int>(a[0].number), static_cast<int>(a[1].number));
  }
}

// Builds a screen and notes its clips and sprites. Null comes back when there is no source or the
// source gives no screen, and `error` may then be empty, so callers supply their own words.
std::unique_ptr<Screen> ScriptRun::build(const std::string& name, std::string& error) {
  std::unique_ptr<Screen> screen = screens_ ? screens_(name, error) : nullptr;
  if (screen) {
    for (const auto& [id, clip] : screen->clips) knownClips_.insert(id);
    // Copied, because the screen is handed on to the engine while its sprites must stay nameable
    // for the rest of the run.
    spriteTables_.push_back(screen->sprites);
  }
  return screen;
}

// Opens a screen for a line of the scenario. It calls build() itself, so a failure ends the run as
// a script error, whereas a screen the game asks for and cannot get is a failed expectation in
// frame().
void ScriptRun::show(const std::string& name) {
  std::string error;
  std::unique_ptr<Screen> screen = build(name, error);
  if (!screen) {
    cannotRun("cannot open screen " + quote(name) + ": " +
              (error.empty() ? std::string("no such screen") : error));
  }
  engine_->showScreen(std::move(screen));
  screenShown_ = true;
}

void ScriptRun::frame() {
  engine_->runFrame(frameTime_);
  // Called before the load failure is looked at, so the hook also sees the frame that ends the
  // run.
  if (options_.afterFrame) options_.afterFrame(*engine_);
  if (loadFailure_) {
    const auto [name, why] = *loadFailure_;
    // The name and the reason were copied above, because the reset destroys them and failed() does
    // not return.
    loadFailure_.reset();
    failed("screen " + quote(name) + " to open", "that it cannot: " + why);
  }
}

// Runs whole frames until the clock reaches the end, so it may pass it by part of a frame: from
// time 0, wait 0.5 with frames of 0.2 s runs three and stops near 0.6. wait 0 runs none. The slack
// keeps a rounding error from adding one more frame.
void ScriptRun::wait(double seconds) {
  // The end stays a double: adding float frame times to a float end would drift.
  const double end = engine_->now() + seconds;
  while (engine_->now() < end - kClockSlack) frame();
}

void ScriptRun::store(const std::string& key, int32_t value) {
  store_->setInt(key, value);
  // Committed at once, so an expect-saved line right after it can find the value in the file.
  store_->commit();
}

// Runs the handler on the first component of the object that has one of that name; later
// components are not asked. Components without a registered type are skipped.
void ScriptRun::call(const ScriptPath& path) {
  SceneObject& o = namedObject(path.object);
  for (const auto& c : o.components()) {
    const TypeInfo* type = c->type();
    const HandlerInfo* handler = type ? type->handler(path.member) : nullptr;
    if (handler == nullptr) continue;
    if (handler->access == Access::Private) {
      cannotRun(path.text + " is private: only a delayed call of its own component runs it");
    }
    engine_->call(*c, *handler);
    return;
  }
  cannotRun(quote(path.object) + " has no handler " + quote(path.member));
}

void ScriptRun::tap(Vec2 point) {
  // No frame is run here. What the game does over time after a tap needs a wait or frames line.
  engine_->tap(point);
}

// Writes straight into the field's memory, so no code of the component is told of the change. The
// literal is checked before the write, and each cast must match the kind that valueSlot returns.
void ScriptRun::set(const ScriptPath& path, const ScriptValue& value) {
  FieldKind kind;
  void* slot = valueSlot(path, kind);
  checkLiteral(path, kind, value);
  switch (kind) {
    case FieldKind::Int:
      *static_cast<int32_t*>(slot) = value.integer;
      return;
    case FieldKind::Float:
      *static_cast<float*>(slot) = static_cast<float>(value.number);
      return;
    case FieldKind::Bool:
      *static_cast<bool*>(slot) = value.flag;
      return;
    case FieldKind::String:
      *static_cast<std::string*>(slot) = value.text;
      return;
    default:
      return;  // valueSlot gives no other kind
  }
}

// Reads the field through the same slot as set and compares by kind: integers, booleans and
// strings exactly, floats within kTolerance. A float of 0.5004 therefore counts as 0.5.
void ScriptRun::expect(const ScriptPath& path, bool equal, const ScriptValue& value) {
  FieldKind kind;
  void* slot = valueSlot(path, kind);
  checkLiteral(path, kind, value);
  ScriptValue found;
  bool same = false;
  switch (kind) {
    case FieldKind::Int:
      found.type = ScriptValue::Type::Int;
      found.integer = *static_cast<int32_t*>(slot);
      same = found.integer == value.integer;
      break;
    case FieldKind::Float:
      found.type = ScriptValue::Type::Float;
      // The literal's `number` is filled for integers as well, so expect Object.field == 3 works
      // on a float.
      found.number = *static_cast<float*>(slot);
      same = std::fabs(found.number - value.number) <= kTolerance;
      break;
    case FieldKind::Bool:
      found.type = ScriptValue::Type::Bool;
      found.flag = *static_cast<bool*>(slot);
      same = found.flag == value.flag;
      break;
    case FieldKind::String:
      found.type = ScriptValue::Type::String;
      found.text = *static_cast<std::string*>(slot);
      same = found.text == value.text;
      break;
    default:
      break;
  }
  // One test serves both operators: == fails when the values differ, and != fails when they agree.
  // For floats, != asks for a difference above the tolerance.
  if (same != equal) failed(path.text + (equal ? " == " : " != ") + value.show(), found.show());
}

// Goes through the keys because getInt gives its default, here 0, for a missing key; a stored 0
// and an absent key would look the same.
void ScriptRun::expectStore(const std::string& key, bool equal, const ScriptValue& value) {
  const PersistentStore& store = *store_;
  std::optional<int32_t> held;
  for (const std::string& k : store.keys()) {
    if (k == key) held = store.getInt(key, 0);
  }
  expectHeld("store", key, equal, value, held);
}

// What the file holds, read as the next start of the game would read it, beside the
// store's own connection: what the store only keeps in memory does not count.
void ScriptRun::expectSaved(const std::string& key, bool equal, const ScriptValue& value) {
  constexpr int kBusyMs = 1000;
  const std::filesystem::path file = settingsFileIn(storage_.folder());
  const SettingsFileContent content = readSettingsFile(file, kBusyMs);
  using State = SettingsFileContent::State;
  // A missing or empty file is no read error, so the comparison below goes on. Any other state
  // fails at once, even for a line that expects absent or uses !=.
  if (content.state != State::Ours && content.state != State::Missing &&
      content.state != State::Empty) {
    failed("saved " + key + (equal ? " == " : " != ") + value.show(),
           "that " + file.string() + " cannot be read: " + content.problem);
  }
  std::optional<int32_t> held;
  if (auto it = content.values.find(key); it != content.values.end()) held = it->second;
  expectHeld("saved", key, equal, value, held);
}

void ScriptRun::expectHeld(std::string_view where, const std::string& key, bool equal,
                           const ScriptValue& value, std::optional<int32_t> held) {
  // A key without a value equals only absent. So KEY != 3 holds when the key is not there, and KEY
  // != absent holds for any stored integer, 0 included.
  const bool same =
      value.type == ScriptValue::Type::Absent ? !held : held && *held == value.integer;
  if (same != equal) {
    failed(std::string(where) + " " + key + (equal ? " == " : " != ") + value.show(),
           held ? std::to_string(*held) : std::string("absent"));
  }
}

// Shown means that the object and all its ancestors are active. The walk goes upward and stops at
// the first inactive one, which the message names. Position, size and what may cover the object
// play no part.
void ScriptRun::expectShown(const ScriptPath& path, bool shown) {
  const SceneObject& o = object(path);
  const SceneObject* hidden = nullptr;
  for (const SceneObject* p = &o; p != nullptr && hidden == nullptr; p = p->parent()) {
    if (!p->activeSelf()) hidden = p;
  }
  // Holds when the object is shown and should be, or is hidden and should be.
  if ((hidden == nullptr) == shown) return;
  if (shown) {
    failed(path.text + " to be shown", hidden == &o
                                           ? std::string("it hidden")
                                           : "it hidden by its ancestor " + quote(hidden->name()));
  }
  failed(path.text + " to be hidden", "it shown");
}

void ScriptRun::expectPosition(const ScriptPath& path, double x, double y, double z) {
  const Vec3 p = object(path).position();
  // Each axis is compared by itself, so the distance between the two points may be a little more
  // than the tolerance.
  if (std::fabs(p.x - x) <= kTolerance && std::fabs(p.y - y) <= kTolerance &&
      std::fabs(p.z - z) <= kTolerance) {
    return;
  }
  failed(path.text + " at " + showPosition(x, y, z), showPosition(p.x, p.y, p.z));
}

// Puts the sprite into the image element directly. The name is looked up as in expectSprite, so
// both lines mean the same sprite while the same screen is open.
void ScriptRun::setSprite(const ScriptPath& object, const ScriptPath& spritePath) {
  ImageElement& image = imageOf(object);
  image.sprite = sprite(spritePath);
}

void ScriptRun::expectSprite(const ScriptPath& object, const ScriptPath& spritePath) {
  const ImageElement& image = imageOf(object);
  const SpriteRef want = sprite(spritePath);
  // Compares the references, not the ids: a sprite with the same id from another screen does not
  // pass, and the message then says so.
  if (image.sprite == want) return;
  std::string found = "no sprite";
  if (image.sprite) {
    found = "sprite " + quote(image.sprite->id);
    if (image.sprite->id == want->id) found += " of another screen";
  }
  failed(object.text + " to show sprite " + quote(want->id), found);
}

// Counts the plays of this clip since the last expect-played for the same clip, or since the
// start. If click was played three times, expect-played click 3 holds; after one more play the
// next such line must say 1. Other clips keep their own marks.
void ScriptRun::expectPlayed(const ScriptPath& clip, size_t times, int line) {
  const std::string id = clipId(clip);
  // Keyed by the clip's id, so naming the clip directly or through a field moves the same mark. A
  // new entry starts at 0, the start of the run.
  PlayedCount& count = played_[id];
  size_t found = 0;
  for (size_t i = count.seen; i < audio_.played.size(); ++i) found += audio_.played[i] == id;
  const std::string since =
      count.line > 0 ? "since line " + std::to_string(count.line) : "since the start";
  // The mark is the length of the whole list, not the number of matches, since the loop above
  // starts from an index into it.
  count.seen = audio_.played.size();
  count.line = line;
  if (found != times) {
    failed("clip " + quote(id) + " played " + counted(times, "time") + " " + since,
           std::to_string(found));
  }
}

// Holds if the address was opened at any time in the run. Nothing is used up, so a second line for
// the same address holds as well.
void ScriptRun::expectOpened(const std::string& url) {
  for (const std::string& u : browser_.opened) {
    if (u == url) return;
  }
  std::string found;
  for (const std::string& u : browser_.opened) found += (found.empty() ? "" : ", ") + quote(u);
  // Set before the refused addresses are added, so that they follow either the opened ones or this
  // phrase.
  if (found.empty()) found = "no address opened";
  for (const std::string& u : browser_.refused) found += "; refused " + quote(u);
  failed("the browser to be asked for " + quote(url), found);
}

// Compares the advert operations since the last such line with the list, in order and with
// repeats. There is one mark for all operations, so each line must name everything that happened
// since the one before it.
void ScriptRun::expectAdverts(const std::string& operations, int line) {
  // "a, b ,c" and "a,b,c" are the same list; "" is none.
  std::vector<std::string> want;
  size_t begin = 0;
  while (begin <= operations.size()) {
    size_t end = operations.find(',', begin);
    if (end == std::string::npos) end = operations.size();
    std::string name = operations.substr(begin, end - begin);
    // For a name of blanks only, find_first_not_of gives npos and the whole name is erased; npos +
    // 1 is 0 in the next line, which is then harmless on the empty text.
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    if (!name.empty()) {
      want.push_back(std::move(name));
    } else if (end < operations.size() || !want.empty()) {
      cannotRun("an empty operation in " + quote(operations));
    }
    begin = end + 1;
  }
  const std::vector<std::string>& all = adverts_.operations;
  const std::vector<std::string> found(
      all.begin() + static_cast<std::ptrdiff_t>(adverts_seen_.seen), all.end());
  const std::string since = adverts_seen_.line > 0
                                ? "since line " + std::to_string(adverts_seen_.line)
                                : std::string("since the start");
  // `found` is already a copy, so the mark can move before the comparison.
  adverts_seen_.seen = all.size();
  adverts_seen_.line = line;
  if (found == want) return;
  auto list = [](const std::vector<std::string>& ops) {
    std::string text;
    for (const std::string& op : ops) text += (text.empty() ? "" : ", ") + op;
    return quote(text);
  };
  failed("advert operations " + list(want) + " " + since, list(found));
}

// Counts the waiting delayed calls of one handler on the first component that has it. Private
// handlers are allowed here, unlike in call(), because nothing is run.
void ScriptRun::expectPending(const ScriptPath& path, size_t count) {
  SceneObject& o = namedObject(path.object);
  for (const auto& c : o.components()) {
    const TypeInfo* type = c->type();
    if (type == nullptr || type->handler(path.member) == nullptr) continue;
    const size_t found = engine_->scheduler().pendingFor(*c, path.member);
    if (found != count) {
      failed(counted(count, "delayed call") + " of " + path.text + " waiting",
             std::to_string(found));
    }
    return;
  }
  cannotRun(quote(path.object) + " has no handler " + quote(path.member));
}

// Tells the engine the new arrangement and the screenshot painter, if there is one, the new size.
// The two must go together, or pictures would be drawn for another window than the game is
// arranged for.
void ScriptRun::window(int width, int height) {
  engine_->setArrangement(arrangementFor(static_cast<float>(width), static_cast<float>(height)));
  if (options_.screenshots) options_.screenshots->resize(width, height);
}

void ScriptRun::screenshot(const std::string& file) {
  if (options_.screenshots == nullptr) {
    cannotRun("screenshot: this program has no drawing backend (the SDL build has one)");
  }
  std::string error;
  // A picture that cannot be saved is a script error, not a failed expectation.
  if (!options_.screenshots->saveFrame(*engine_, file, error)) {
    cannotRun("screenshot " + quote(file) + " failed: " + error);
  }
}

// Looks the object up afresh on each call. The reference is meant for the current step: a later
// frame may change the screen and its objects.
SceneObject& ScriptRun::namedObject(std::string_view name) const {
  SceneObject* o = engine_->findAny(name);
  if (o == nullptr) {
    const Screen* screen = engine_->currentScreen();
    cannotRun("no object named " + quote(name) + " on screen " +
              quote(screen ? screen->name() : std::string()) + " or among the survivors");
  }
  return *o;
}

// Resolves a name or a field that holds an object. For MoveManager.views[2] it finds the object
// MoveManager, its field views and the third entry, and returns the object that entry refers to.
SceneObject& ScriptRun::object(const ScriptPath& path) {
  if (path.plain()) return namedObject(path.object);
  ObjectRef& ref = element<ObjectRef>(path, "object");
  if (!ref) cannotRun(path.text + " holds no object");
  return *ref.get();
}

// Takes the first component that has the field; if two components share a field name, the later
// one cannot be reached by a path. The type names are gathered only for the message.
FieldAt ScriptRun::fieldOf(const ScriptPath& path) const {
  SceneObject& o = namedObject(path.object);
  std::string types;
  for (const auto& c : o.components()) {
    const TypeInfo* type = c->type();
    if (type == nullptr) continue;
    if (const FieldInfo* f = type->field(path.member)) return FieldAt{c.get(), f};
    types += (types.empty() ? "" : ", ") + type->name();
  }
  cannotRun(quote(path.object) + " has no field " + quote(path.member) +
            (types.empty() ? std::string(" (it has no registered components)")
                           : " on its components (" + types + ")"));
}

// Finds the T a path names, either the field itself or one entry of its array. It relies on
// FieldInfo::get giving null when the field holds another type. The reference points into the
// component, or into its array, and must not be kept once the array may have changed size.
template <class T>
T& ScriptRun::element(const ScriptPath& path, std::string_view what) {
  const FieldAt f = fieldOf(path);
  const FieldKind kind = f.info->kind;
  const std::string field = path.object + "." + path.member;
  const std::string holds = field + " holds " + std::string(fieldKindName(kind));
  if (path.index) {
    auto* list = f.info->get<std::vector<T>>(*f.component);
    if (list == nullptr) cannotRun(path.text + " names no " + std::string(what) + ": " + holds);
    // Indexes count from 0: with three entries, [2] is the last and [3] is refused.
    if (*path.index >= list->size()) {
      cannotRun(path.text + " is past the end of " + field + ", which holds " +
                std::to_string(list->size()));
    }
    return (*list)[*path.index];
  }
  T* single = f.info->get<T>(*f.component);
  if (single == nullptr) {
    // The field is an array of the right type but the path has no index, so the message shows how
    // to write one.
    if (kind == FieldKindOf<std::vector<T>>::value) {
      cannotRun(holds + "; name one of them, as in " + field + "[0]");
    }
    cannotRun(path.text + " names no " + std::string(what) + ": " + holds);
  }
  return *single;
}

// Returns an untyped pointer, and `kind` tells what it points to: int32_t, float, bool or
// std::string. set and expect cast by it, so a kind added here needs a case in both.
void* ScriptRun::valueSlot(const ScriptPath& path, FieldKind& kind) {
  const FieldAt f = fieldOf(path);
  kind = f.info->kind;
  // Both kinds go through element(), which asks for an index on an array and refuses one on a
  // single integer. The caller then sees a plain Int either way.
  if (kind == FieldKind::Int || kind == FieldKind::IntArray) {
    kind = FieldKind::Int;
    return &element<int32_t>(path, "integer");
  }
  const bool scalar =
      kind == FieldKind::Float || kind == FieldKind::Bool || kind == FieldKind::String;
  // Arrays other than integer arrays, and fields that hold references, end here.
  if (!scalar) {
    cannotRun(path.text + " holds " + std::string(fieldKindName(kind)) +
              "; set and expect work on integers, numbers, true/false and strings");
  }
  // The integer case has returned above; the kinds left are single values.
  if (path.index) cannotRun(path.object + "." + path.member + " is not an array");
  return f.info->address(*f.component);
}

void ScriptRun::checkLiteral(const ScriptPath& path, FieldKind kind,
                             const ScriptValue& value) const {
  using T = ScriptValue::Type;
  // An integer literal also fits a float field, but not the reverse: 3.0 is read as a number, so
  // an integer field refuses it.
  const bool fits =
      (kind == FieldKind::Int && value.type == T::Int) ||
      (kind == FieldKind::Float && (value.type == T::Int || value.type == T::Float)) ||
      (kind == FieldKind::Bool && value.type == T::Bool) ||
      (kind == FieldKind::String && value.type == T::String);
  if (!fits) {
    cannotRun(path.text + " holds " + std::string(fieldKindName(kind)) + ", and " + value.show() +
              " is " + std::string(literalKind(value.type)));
  }
}

// A field path gives the sprite the field holds. A plain id is looked up on the current screen
// first, then in the tables of the screens built in this run, newest first, so that a sprite of a
// screen already left can still be named.
SpriteRef ScriptRun::sprite(const ScriptPath& path) {
  if (!path.plain()) {
    SpriteRef& s = element<SpriteRef>(path, "sprite");
    if (!s) cannotRun(path.text + " holds no sprite");
    return s;
  }
  if (const Screen* screen = engine_->currentScreen()) {
    auto it = screen->sprites.find(path.object);
    // An id that is listed without a sprite is passed over, and the search goes on to the older
    // tables.
    if (it != screen->sprites.end() && it->second) return it->second;
  }
  for (auto t = spriteTables_.rbegin(); t != spriteTables_.rend(); ++t) {
    auto it = t->find(path.object);
    if (it != t->end() && it->second) return it->second;
  }
  cannotRun("no sprite " + quote(path.object) + " on the screens of this run");
}

std::string ScriptRun::clipId(const ScriptPath& path) {
  if (!path.plain()) {
    ClipRef& c = element<ClipRef>(path, "clip");
    if (!c) cannotRun(path.text + " holds no clip");
    return c->id;
  }
  // Without this check a misspelt clip would pass expect-played with a count of 0. The id must
  // belong to a screen built so far.
  if (knownClips_.count(path.object) == 0) {
    cannotRun("no clip " + quote(path.object) + " on the screens of this run");
  }
  return path.object;
}

// The path names the object, directly or through a field, and the image element is then taken from
// that object.
ImageElement& ScriptRun::imageOf(const ScriptPath& path) {
  SceneObject& o = object(path);
  auto* image = o.getComponent<ImageElement>();
  if (image == nullptr) cannotRun(path.text + " has no Image");
  return *image;
}

}  // namespace

int runScript(std::string_view fileName, std::string_view text, const Registry& registry,
              const ScreenSource& screens, const ScriptOptions& options, std::ostream& out) {
  std::vector<ScriptProblem> problems;
  const std::vector<ScriptStep> steps = parseScript(text, problems);
  // Every problem is printed and nothing is played: neither the store nor the engine is touched by
  // a scenario with a bad line.
  if (!problems.empty()) {
    for (const ScriptProblem& p : problems) {
      out << fileName << ':' << p.line << ": " << p.message << '\n';
    }
    return kScriptError;
  }
  ScriptRun run(fileName, registry, screens, options, out);
  return run.play(steps);
}

}  // namespace tr
