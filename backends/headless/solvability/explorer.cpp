#include "backends/headless/solvability/explorer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "backends/headless/headless_devices.h"
#include "platform/elements.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene_walk.h"
#include "platform/watched_int.h"

namespace tr::solvability {

namespace {

// Long enough for the longest timed sequence of the game; a tap whose sequence is still
// running after this is reported.
constexpr uint32_t kSettleLimit = 64 * 120;
// The title screen's opening, and the time from New Game or Load Game to the game screen.
constexpr double kTitleOpening = 7.5;
constexpr double kToGameScreen = 5;
constexpr double kClockSlack = 1e-6;

// Buttons of the comforts (hints, settings) show and set nothing the rooms read: they are
// left out of the moves. See the command's help.
const std::set<std::string, std::less<>> kNotMoves = {"HintManager", "SettingsManager"};
// The ending's music switch and its review link: the one flips a flag only the music reads,
// the other opens a web page. Neither is a move either.
const std::set<std::string, std::less<>> kNotMoveHandlers = {"MoveManager.AABgmOnOff",
                                                             "MoveManager.AAPush_Review"};

// Component fields that only show something: no controller reads them back, so they decide
// no tap and are left out of the state (see the command's help).
// The rooms keep the last line said for scripts to read; the strip shows it, nothing reads
// it back.
const std::vector<std::pair<std::string_view, std::string_view>> kLooksOnly = {
    {"Text", "text"}, {"MoveManager", "roomLine"}};
// Objects that only show something and catch no tap, by name (a name ending in '*' stands
// for every name it begins), and which of their words: whether each is shown, its pictures,
// its colours. No controller reads the door's opening picture (each step draws its own);
// the puzzles' "solved" lights are read only to chime once; the close-up's choice tabs are
// tinted and their pictures drawn again every frame from what the slot holds.
struct LooksOnly {
  std::string_view name;
  bool shown;
  bool pictures;
  bool colours;
};
const std::vector<LooksOnly> kLooksOnlyObjects = {
    {"DoorMove_Go", false, true, false},
    {"LastDoor_Go", true, true, false},
    {"Solved_*", true, false, false},
    {"About_Item_Choice1", false, true, true},
    {"About_Item_Choice2", false, true, true},
    {"About_Item_Choice3", false, true, true},
    {"About_Item_Choice*_Picture", false, true, true},
};
// Delayed calls that go on for as long as the screen waits, redrawing a picture and nothing
// else: the unlocked last door's light taking turns (LastDoor_Go, above). A tap has
// settled when only these are pending.
const std::vector<std::pair<std::string_view, std::string_view>> kIdleLoops = {
    {"MoveManager", "LastDoorStep"}};

// The selection, folded (see the command's help): a watched integer field, and the objects
// drawn from it alone, whose position is part of it. They must catch no tap, or where they
// lie would decide what a tap hits.
constexpr std::string_view kSelectionOwner = "ItemManager";
constexpr std::string_view kSelectionField = "item_Flame_Set";
constexpr std::string_view kDrawnFromSelection[] = {"Item_Flame"};
constexpr int32_t kMaxSelection = 31;  // IntReads tells values 0 to 31 apart

// Whether `o` or anything below it catches a tap.
bool catchesTaps(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (dynamic_cast<const Button*>(c.get()) != nullptr) return true;
    if (auto* img = dynamic_cast<const ImageElement*>(c.get()); img != nullptr && img->catchesTaps)
      return true;
    if (auto* text = dynamic_cast<const TextElement*>(c.get());
        text != nullptr && text->catchesTaps)
      return true;
  }
  for (const auto& child : o.children()) {
    if (catchesTaps(*child)) return true;
  }
  return false;
}

// The item close-up's pictures its own tap reads (the blade, the handle, the cake, by their
// index in ItemManager.about_Item): every other picture it was left showing when it shut is
// drawn over before anything reads it.
constexpr size_t kCloseUpPicturesRead[] = {5, 6, 11};

bool nameMatches(std::string_view pattern, const std::string& name) {
  const size_t star = pattern.find('*');
  if (star == std::string_view::npos) return name == pattern;
  const std::string_view head = pattern.substr(0, star);
  const std::string_view tail = pattern.substr(star + 1);
  return name.size() >= head.size() + tail.size() && name.starts_with(head) && name.ends_with(tail);
}

// The room's own dials, turned by MoveManager: the clock's two hands (one lock), the
// compass, the book.
// The clock keeps where its hands were left in the store.
struct RoomDial {
  std::vector<const char*> parts;
  std::vector<std::string> storeKeys;
};
const std::vector<RoomDial> kRoomDials = {
    {{"Tokei1_Go", "Tokei2_Go"}, {"KEY_CLOCK_HOUR", "KEY_CLOCK_MINUTE"}},
    {{"Rasinban_Go"}, {}},
    {{"Book1_Go"}, {}}};
// Every store key a dial keeps.
std::vector<std::string> dialKeys() {
  std::vector<std::string> out;
  for (const RoomDial& d : kRoomDials)
    out.insert(out.end(), d.storeKeys.begin(), d.storeKeys.end());
  return out;
}

Component* componentOn(const Engine& engine, std::string_view object, std::string_view type) {
  SceneObject* o = engine.findAny(object);
  if (o == nullptr) return nullptr;
  for (const auto& c : o->components()) {
    if (c->type() != nullptr && c->type()->name() == type) return c.get();
  }
  return nullptr;
}

template <class T>
T* fieldOf(Component* c, std::string_view name) {
  if (c == nullptr) return nullptr;
  const FieldInfo* f = c->type()->field(name);
  return f == nullptr ? nullptr : f->get<T>(*c);
}

int32_t intOf(Component* c, std::string_view name) {
  const int32_t* v = fieldOf<int32_t>(c, name);
  return v == nullptr ? 0 : *v;
}

// The controllers of the game screen shown, looked up again whenever it is rebuilt.
struct Probe {
  const Screen* screen = nullptr;
  uint64_t shown = 0;  // the serial of that screen
  Component* rooms = nullptr;
  Component* items = nullptr;
  // The selection, when the inventory watches its reads.
  const WatchedInt* selection = nullptr;

  // A puzzle's moving parts: its dials, lamps or buttons and the integers it keeps of
  // them. Left out of the key; see the command's help.
  struct Puzzle {
    std::vector<const SceneObject*> parts;
    const FieldInfo* state = nullptr;    // its integer array, if it has one
    std::vector<std::string> storeKeys;  // where it keeps its setting in the store
  };
  std::vector<Puzzle> puzzles;
  Component* puzzleManager = nullptr;

  void refresh(const Engine& engine) {
    const uint64_t serial = engine.currentScreen() ? engine.currentScreen()->serial() : 0;
    if (engine.currentScreen() == screen && serial == shown) return;
    screen = engine.currentScreen();
    shown = serial;
    rooms = componentOn(engine, "MoveManager", "MoveManager");
    items = componentOn(engine, "ItemManager", "ItemManager");
    selection = nullptr;
    if (Component* owner = componentOn(engine, kSelectionOwner, kSelectionOwner)) {
      const FieldInfo* f = owner->type()->field(kSelectionField);
      if (f != nullptr && f->watched)
        selection = static_cast<const WatchedInt*>(f->address(*owner));
    }
    puzzleManager = componentOn(engine, "ButtonPassManager", "ButtonPassManager");
    puzzles.clear();
    if (puzzleManager != nullptr) {
      for (const FieldInfo& f : puzzleManager->type()->fields()) {
        if (f.kind != FieldKind::ObjectArray || !f.name.ends_with("_Go")) continue;
        Puzzle p;
        for (const ObjectRef& o : *f.get<std::vector<ObjectRef>>(*puzzleManager)) {
          if (o.get() != nullptr) p.parts.push_back(o.get());
        }
        p.state = puzzleManager->type()->field(f.name.substr(0, f.name.size() - 3) + "_In");
        if (p.state != nullptr && p.state->kind != FieldKind::IntArray) p.state = nullptr;
        puzzles.push_back(std::move(p));
      }
    }
    for (const RoomDial& dials : kRoomDials) {
      Puzzle p;
      p.storeKeys = dials.storeKeys;
      for (const char* dial : dials.parts) {
        ObjectRef* o = fieldOf<ObjectRef>(rooms, dial);
        if (o != nullptr && o->get() != nullptr) p.parts.push_back(o->get());
      }
      // The pictures elsewhere that show the setting the store keeps are parts too.
      if (!p.storeKeys.empty() && screen != nullptr) {
        for (const auto& root : screen->roots) addShowing(*root, p, false);
      }
      puzzles.push_back(std::move(p));
    }
  }
  static constexpr size_t kAll = SIZE_MAX;

  // Adds `o` and all below it when it (or an ancestor, `inside`) shows a store key of `p`.
  static void addShowing(const SceneObject& o, Puzzle& p, bool inside) {
    if (!inside) {
      for (const auto& c : o.components()) {
        if (c->type() == nullptr || c->type()->name() != "StateSwitch") continue;
        const std::string* key = fieldOf<std::string>(c.get(), "key");
        if (key != nullptr &&
            std::find(p.storeKeys.begin(), p.storeKeys.end(), *key) != p.storeKeys.end()) {
          inside = true;
        }
      }
    }
    if (inside) p.parts.push_back(&o);
    for (const auto& child : o.children()) addShowing(*child, p, inside);
  }
  bool won() const {
    ObjectRef* c = fieldOf<ObjectRef>(rooms, "Congratulation");
    return c != nullptr && c->get() != nullptr && c->get()->activeInHierarchy();
  }
  std::string view() const {
    const std::string* v = fieldOf<std::string>(rooms, "wallNo");
    return v == nullptr ? std::string() : *v;
  }
  bool found(int item) const { return intOf(items, "haveItem" + std::to_string(item)) == 1; }
};

// A tap that can be made: the object's centre, which hits the object's own button.
struct Target {
  std::string name;
  Vec2 at;
  bool puzzle;  // bound to a puzzle handler, which may read the puzzle's setting
};

bool boundToPuzzles(const Button& button) {
  for (const Binding& b : button.onTap) {
    const Component* c = b.target.get();
    if (c != nullptr && c->type() != nullptr && c->type()->name() == "ButtonPassManager") {
      return true;
    }
  }
  return false;
}

bool isMove(const Button& button) {
  if (button.onTap.empty()) return false;
  for (const Binding& b : button.onTap) {
    const Component* c = b.target.get();
    if (kNotMoveHandlers.contains(b.text)) continue;
    if (c == nullptr || c->type() == nullptr || !kNotMoves.contains(c->type()->name())) {
      return true;
    }
  }
  return false;
}

std::vector<Target> targetsOf(const Engine& engine) {
  std::vector<Target> out;
  std::unordered_set<const Button*> seen;
  const Screen* screen = engine.currentScreen();
  if (screen == nullptr) return out;
  std::unordered_set<const SceneObject*> roots;
  for (const auto& r : screen->roots) roots.insert(r.get());
  walkShown(engine, [&](const Placed& placed) {
    const SceneObject* top = placed.object;
    while (top->parent() != nullptr) top = top->parent();
    if (!roots.contains(top)) return;  // the survivors: the banner advert
    auto* button = placed.object->getComponent<Button>();
    if (button == nullptr || !isMove(*button)) return;
    const Vec2 centre{placed.rect.x, placed.rect.y};
    const HitResult hit = engine.hitTest(centre);
    if (hit.button != button || seen.contains(button)) return;
    // A tap-object line taps the centre of the object of that name.
    if (engine.findAny(placed.object->name()) != placed.object) return;
    seen.insert(button);
    out.push_back(Target{placed.object->name(), centre, boundToPuzzles(*button)});
  });
  return out;
}

class Explorer {
 public:
  Explorer(const Registry& registry, const std::filesystem::path& assetsDir,
           const ExploreOptions& options, Exploration& out)
      : loader_(registry, assetsDir), options_(options), out_(out) {
    engine_ = std::make_unique<Engine>(registry, devices_.services(), loader_.source());
    engine_->takePictureKeys(false);
  }

  void run(const std::vector<std::string>& allViews);

 private:
  // Runs frames until no delayed call is pending; false when that never comes. Every store
  // content met on the way is kept for a restart.
  bool settle(uint32_t& frames, uint32_t from, const std::vector<Tap>& via, uint32_t target);
  enum class Outcome { Played, Title, Stuck };
  // Puts `from` back, taps `target` and settles; the state then shown goes into `result`.
  Outcome play(uint32_t state, const Words& from, const std::vector<Tap>& via, const Target& target,
               Words& result);
  StateKey keyWithout(size_t puzzle, const Words& words);
  void frame() { engine_->runFrame(kFrameTime); }
  // The serial of the screen shown (0 for none): what was learnt of a screen is kept by it.
  uint64_t screenSerial() const {
    return engine_->currentScreen() != nullptr ? engine_->currentScreen()->serial() : 0;
  }
  // Puts a settled state back. Nothing waited when it was taken but the idle loops, which
  // only redraw a picture: whatever waits now belongs to another state and is dropped.
  void putBack(const Words& words) {
    engine_->scheduler().clear();
    out_.codec.restore(*engine_, devices_.store, words);
  }
  // Whether a delayed call other than an idle loop is pending.
  bool busy() {
    const size_t pending = engine_->scheduler().pending();
    if (pending == 0) return false;
    if (idleScreen_ != screenSerial()) {
      idleScreen_ = screenSerial();
      idleLoops_.clear();
      for (const auto& [object, handler] : kIdleLoops) {
        if (const Component* c = componentOn(*engine_, object, object)) {
          idleLoops_.emplace_back(c, handler);
        }
      }
    }
    size_t idle = 0;
    for (const auto& [c, handler] : idleLoops_) {
      idle += engine_->scheduler().pendingFor(*c, handler);
    }
    return pending > idle;
  }
  uint64_t idleScreen_ = 0;  // the serial of the screen idleLoops_ were found on
  std::vector<std::pair<const Component*, std::string_view>> idleLoops_;
  void runUntil(double t) {
    while (engine_->now() < t - kClockSlack) frame();
  }
  // Adds the settled screen as a state, or finds it; returns its index.
  uint32_t admit(Step step, uint32_t depth, bool restartRoot);
  void expand(uint32_t state);
  void restartFrom(size_t store);
  // Taps `button` of the title screen (shown first if it is not) and waits for the game
  // screen; false when it does not come.
  bool startFromTitle(const char* button);
  void analyse(const std::vector<std::string>& allViews);

  HeadlessDevices devices_;
  LayoutLoader loader_;
  const ExploreOptions& options_;
  Exploration& out_;
  std::unique_ptr<Engine> engine_;
  Probe probe_;

  std::unordered_map<StateKey, uint32_t, StateKeyHash> index_;
  std::vector<Target> targets_;  // of the state being played
  // Captured states not expanded yet, each kept as the words in which it differs from the
  // first state met: a state of the whole screen is tens of thousands of words, of which a
  // move changes a few hundred, and a search holds hundreds of thousands of them waiting.
  struct Packed {
    uint32_t size = 0;
    std::vector<std::pair<uint32_t, uint32_t>> changed;  // word, value
  };
  std::unordered_map<uint32_t, Packed> pending_;
  Words base_;
  Packed pack(const Words& words) {
    if (base_.empty()) base_ = words;
    Packed p;
    p.size = static_cast<uint32_t>(words.size());
    for (uint32_t i = 0; i < p.size; ++i) {
      if (i >= base_.size() || words[i] != base_[i]) p.changed.emplace_back(i, words[i]);
    }
    p.changed.shrink_to_fit();
    return p;
  }
  Words unpack(const Packed& p) const {
    Words words(base_.begin(), base_.begin() + std::min<size_t>(p.size, base_.size()));
    words.resize(p.size, 0);
    for (const auto& [i, v] : p.changed) words[i] = v;
    return words;
  }
  std::deque<uint32_t> queue_;
  Words scratch_;
  Words keyScratch_;
  // The words of each puzzle's parts (sorted), and of all of them, on the screen shown.
  uint64_t masked_ = 0;  // the serial of the screen the masks are of
  std::vector<std::vector<uint32_t>> masks_;
  std::vector<uint32_t> maskAll_;
  // The close-up's return button (shown while it is open) and its picture, by word, and the
  // words of the pictures its tap reads.
  uint32_t closeUpShownWord_ = UINT32_MAX;
  uint32_t closeUpPictureWord_ = UINT32_MAX;
  std::vector<uint32_t> closeUpPicturesRead_;
  std::vector<int32_t> owner_;  // by word: the puzzle it belongs to, or kOutside
  std::unordered_map<uint32_t, int32_t> storeKeyOwner_;  // store key (string id): its puzzle
  std::vector<uint32_t> skip_;
  std::unordered_map<uint32_t, int32_t> storeOwned_;
  template <class F>
  void storeOwners(const Words& words, F&& f);
  static constexpr int32_t kOutside = -1;
  static constexpr int32_t kUnchanged = -2;
  static constexpr int32_t kSeveral = -3;
  static constexpr int32_t kLooks = -4;  // a word that decides no tap
  // What tells `b` from `a`: nothing (kUnchanged), the parts of one puzzle (its index),
  // of several (kSeveral), or anything else (kOutside).
  int32_t differenceOf(const Words& a, const Words& b) {
    if (a.size() != b.size()) return kOutside;
    // Choosing a slot where none was chosen is a move: "none" is not folded with the rest.
    if ((selectionOf(a) == 0) != (selectionOf(b) == 0)) return kOutside;
    storeOwned_.clear();
    storeOwners(a, [&](uint32_t at, int32_t owner) { storeOwned_[at] = owner; });
    int32_t found = kUnchanged;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      int32_t o = i < owner_.size() ? owner_[i] : kOutside;
      if (i >= out_.codec.objectWords()) {
        auto it = storeOwned_.find(static_cast<uint32_t>(i));
        o = it == storeOwned_.end() ? kOutside : it->second;
      }
      if (o == kLooks) continue;
      if (o == kOutside) return kOutside;
      if (found == kUnchanged) {
        found = o;
      } else if (found != o) {
        found = kSeveral;
      }
    }
    return found;
  }

  // Stores met while playing, for the restarts: their contents and where they were met.
  struct SeenStore {
    std::vector<std::pair<std::string, int32_t>> values;
    uint32_t from;
    std::vector<Tap> via;
    Tap tap;
  };
  Tap lastTap_;
  // What the last tap played asked of the selection, from the tap to the end of its frames.
  IntReads lastReads_;

  // The selection fold. A state stands for every selection of its store and screen that the
  // item bar can choose from it (all of them, or only "none" while none is chosen): see the
  // command's help. By word: the selection and what is drawn from it alone.
  uint32_t selectionWord_ = UINT32_MAX;
  std::vector<uint32_t> foldWords_;
  int32_t selectionOf(const Words& words) const {
    return selectionWord_ < words.size() ? static_cast<int32_t>(words[selectionWord_]) : 0;
  }
  // A selection the bar chooses from a state, and the state it leads to.
  struct Member {
    Words words;
    Tap tap;
  };
  // By state: the selections met that it stands for, and (once played) those the bar was
  // seen to choose from it; bit v for selection v.
  std::vector<uint32_t> metSelections_;
  std::vector<uint32_t> barSelections_;
  std::vector<char> played_;
  void meet(uint32_t state, int32_t selection);
  // Plays `target` from `words` again for every selection of `members` that the play from
  // there (with `reads`) would not have answered alike; `each` is given the outcome of each.
  template <class F>
  bool cover(uint32_t state, const Words& words, const std::vector<Tap>& via, const Target& target,
             IntReads reads, const std::map<int32_t, Member>& members, F&& each);

  size_t expanded_ = 0;
  const std::vector<std::string> dialKeys_ = dialKeys();
  std::vector<char> unknown_;                           // by state: not played out
  std::unordered_map<uint64_t, uint32_t> storeHashes_;  // to the index in stores_
  std::vector<SeenStore> stores_;
  uint64_t seenCommits_ = UINT64_MAX;
  size_t restarted_ = 0;
  std::set<std::string> tapped_;
  std::set<std::string> allTargets_;
  // For --differences: the first state of each store and view, by their hash.
  std::unordered_map<uint64_t, Words> firstOfGroup_;
  void countDifferences(const StateInfo& info);
};

void Explorer::run(const std::vector<std::string>& allViews) {
  // New Game (or Load Game), as a player starts it: the title's opening, the tap, the game
  // screen.
  out_.loadGame = options_.loadGame;
  out_.savedGame = options_.savedGame;
  if (options_.loadGame) {
    for (const auto& [k, v] : options_.savedGame) devices_.store.setInt(k, v);
    devices_.store.commit();
  }
  if (!engine_->showScreen("TitleScene")) {
    out_.problems.push_back("the title screen does not load");
    return;
  }
  runUntil(kTitleOpening);
  const char* start = options_.loadGame ? "LoadGame" : "NewGame";
  SceneObject* newGame = engine_->findAny(start);
  if (newGame == nullptr) {
    out_.problems.push_back(std::string("the title screen has no ") + start);
    return;
  }
  const Rect r = canvasRectOf(*newGame);
  engine_->tap(Vec2{r.x, r.y});
  runUntil(engine_->now() + kToGameScreen);
  if (engine_->currentScreen() == nullptr || engine_->currentScreen()->name() != "GameScene") {
    out_.problems.push_back(std::string(start) + " does not reach the game screen");
    return;
  }
  probe_.screen = nullptr;
  uint32_t frames = 0;
  const uint32_t newGameName = out_.codec.internString(start);
  if (!settle(frames, UINT32_MAX, {}, newGameName)) return;
  Step first;
  first.last = Tap{newGameName, frames};
  admit(first, 0, false);

  while (!queue_.empty() || restarted_ < stores_.size()) {
    if (out_.states.size() >= options_.stateLimit) {
      out_.problems.push_back("more than " + std::to_string(options_.stateLimit) +
                              " states: the exploration stopped there, and only dead ends "
                              "whose every way on was played are reported");
      break;
    }
    if (!queue_.empty()) {
      const uint32_t s = queue_.front();
      queue_.pop_front();
      expand(s);
      if (!out_.problems.empty()) return;
    } else {
      restartFrom(restarted_++);
    }
    if (options_.progress && ++expanded_ % 200 == 0 && !queue_.empty()) {
      options_.progress(std::to_string(out_.states.size()) + " states, " +
                        std::to_string(queue_.size()) + " to go, " +
                        std::to_string(stores_.size()) + " stores, depth " +
                        std::to_string(out_.states[queue_.front()].depth));
    }
  }
  out_.restarts = restarted_;
  out_.stores = stores_.size();
  if (options_.differences) {
    // What multiplies the stores: a key absent from a store counts as a value of its own.
    std::map<std::string, std::set<std::optional<int32_t>>> values;
    for (const SeenStore& seen : stores_) {
      for (const auto& [key, value] : seen.values) values[key];
    }
    for (const SeenStore& seen : stores_) {
      std::map<std::string, int32_t> held(seen.values.begin(), seen.values.end());
      for (auto& [key, met] : values) {
        auto it = held.find(key);
        met.insert(it == held.end() ? std::nullopt : std::optional<int32_t>(it->second));
      }
    }
    for (const auto& [key, met] : values) {
      if (met.size() > 1) out_.storeKeyValues[key] = met.size();
    }
    std::unordered_set<uint64_t> withoutDials;
    MemoryStore scratch;
    for (const SeenStore& seen : stores_) {
      scratch.deleteAll();
      for (const auto& [key, value] : seen.values) scratch.setInt(key, value);
      withoutDials.insert(StateCodec::storeHash(scratch, dialKeys_));
    }
    out_.storesWithoutDials = withoutDials.size();
  }
  // What a stopped exploration has not played out yet may still win: only a dead end whose
  // every way on was played is reported.
  unknown_.assign(out_.states.size(), 0);
  for (const auto& [id, packed] : pending_) unknown_[id] = 1;
  analyse(allViews);
}

bool Explorer::settle(uint32_t& frames, uint32_t from, const std::vector<Tap>& via,
                      uint32_t target) {
  frames = 0;
  do {
    frame();
    ++frames;
    if (engine_->currentScreen() == nullptr || engine_->currentScreen()->name() != "GameScene") {
      return true;  // the ending's button back to the title: nothing further to play
    }
    // The store is read again only after a commit changed it.
    if (devices_.store.stats().commits == seenCommits_) continue;
    seenCommits_ = devices_.store.stats().commits;
    const uint64_t h = StateCodec::storeHash(devices_.store);
    if (storeHashes_.emplace(h, static_cast<uint32_t>(stores_.size())).second) {
      SeenStore seen{{}, from, via, Tap{target, frames}};
      for (const auto& [k, v] : devices_.store.values()) seen.values.emplace_back(k, v);
      stores_.push_back(std::move(seen));
    }
  } while (busy() && frames < kSettleLimit);
  if (busy()) {
    out_.problems.push_back("a tap on " + out_.codec.string(target) +
                            " starts something that never ends");
    return false;
  }
  return true;
}

uint32_t Explorer::admit(Step step, uint32_t depth, bool restartRoot) {
  probe_.refresh(*engine_);
  out_.codec.capture(*engine_, devices_.store, scratch_);
  const StateKey key = keyWithout(Probe::kAll, scratch_);
  auto it = index_.find(key);
  if (it != index_.end()) {
    meet(it->second, selectionOf(scratch_));
    return it->second;
  }
  const auto id = static_cast<uint32_t>(out_.states.size());
  index_.emplace(key, id);
  metSelections_.push_back(0);
  barSelections_.push_back(0);
  played_.push_back(0);
  meet(id, selectionOf(scratch_));
  StateInfo info;
  info.first = std::move(step);
  info.depth = depth;
  info.won = probe_.won();
  info.restartRoot = restartRoot;
  info.view = out_.codec.internString(probe_.view());
  info.storeHash = StateCodec::storeHash(devices_.store, dialKeys_);
  if (options_.hiddenNeeded) info.hiddenNeeded = options_.hiddenNeeded(*engine_);
  for (int i = 1; i <= 30; ++i) {
    if (probe_.found(i)) info.foundItems.push_back(static_cast<int8_t>(i));
  }
  if (options_.differences) countDifferences(info);
  out_.states.push_back(std::move(info));
  out_.edges.emplace_back();
  if (!out_.states.back().won) {
    pending_.emplace(id, pack(scratch_));
    queue_.push_back(id);
  }
  return id;
}

void Explorer::countDifferences(const StateInfo& info) {
  // Against the first state met with the same store and view: the fields of the state
  // (skip_ holds what the key just left out) that tell this one from it.
  const uint64_t group = info.storeHash * 0x9e3779b97f4a7c15ull + info.view;
  auto [first, fresh] = firstOfGroup_.try_emplace(group, scratch_);
  if (fresh || first->second.size() != scratch_.size()) return;
  std::vector<uint32_t> left = skip_;
  std::sort(left.begin(), left.end());
  std::set<std::string> fields;
  for (size_t i = 0; i < scratch_.size(); ++i) {
    if (first->second[i] == scratch_[i]) continue;
    if (std::binary_search(left.begin(), left.end(), static_cast<uint32_t>(i))) continue;
    const bool store = i >= out_.codec.objectWords() && i < out_.codec.privateStart(scratch_);
    fields.insert(store ? std::string("the store") : out_.codec.describe(static_cast<uint32_t>(i)));
  }
  for (const std::string& f : fields) ++out_.differences[f];
}

StateKey Explorer::keyWithout(size_t puzzle, const Words& words) {
  probe_.refresh(*engine_);
  if (masked_ != screenSerial()) {
    masked_ = screenSerial();
    masks_.clear();
    maskAll_.clear();
    for (const Probe::Puzzle& p : probe_.puzzles) {
      std::vector<uint32_t> mask;
      for (const SceneObject* o : p.parts) {
        for (uint32_t w : out_.codec.partWords(*engine_, *o)) mask.push_back(w);
      }
      if (p.state != nullptr && probe_.puzzleManager != nullptr) {
        for (uint32_t w : out_.codec.fieldWords(*engine_, *probe_.puzzleManager, p.state->name)) {
          mask.push_back(w);
        }
      }
      std::sort(mask.begin(), mask.end());
      maskAll_.insert(maskAll_.end(), mask.begin(), mask.end());
      masks_.push_back(std::move(mask));
    }
    // Fields that only show something and that no controller reads: they decide no tap.
    std::vector<uint32_t> looks;
    for (const auto& [type, field] : kLooksOnly) {
      for (uint32_t w : out_.codec.wordsOfField(*engine_, type, field)) looks.push_back(w);
    }
    if (const Screen* screen = engine_->currentScreen()) {
      struct Walk {
        Explorer& ex;
        std::vector<uint32_t>& looks;
        void operator()(const SceneObject& o) {
          for (const LooksOnly& l : kLooksOnlyObjects) {
            if (!nameMatches(l.name, o.name())) continue;
            const std::vector<uint32_t> part = ex.out_.codec.partWords(*ex.engine_, o);
            if (l.shown && !part.empty()) looks.push_back(part[0]);
            if (l.pictures) looks.insert(looks.end(), part.begin() + 1, part.end());
            if (l.colours) {
              for (const auto& c : o.components()) {
                if (c->type() == nullptr || c->type()->name() != "Image") continue;
                for (uint32_t w : ex.out_.codec.fieldWords(*ex.engine_, *c, "color")) {
                  looks.push_back(w);
                }
              }
            }
            break;
          }
          for (const auto& c : o.children()) (*this)(*c);
        }
      } walk{*this, looks};
      for (const auto& r : screen->roots) walk(*r);
    }
    // The selection and what is drawn from it alone are left out of the key like what only
    // shows something: the fold stands for them (whether any is chosen is kept, below).
    selectionWord_ = UINT32_MAX;
    foldWords_.clear();
    if (probe_.selection != nullptr) {
      const auto* owner = componentOn(*engine_, kSelectionOwner, kSelectionOwner);
      std::vector<uint32_t> fold =
          out_.codec.fieldWords(*engine_, *owner, std::string(kSelectionField));
      bool drawnOnly = fold.size() == 1;
      for (std::string_view name : kDrawnFromSelection) {
        const SceneObject* o = engine_->findAny(name);
        if (o == nullptr || catchesTaps(*o)) {
          drawnOnly = false;
          continue;
        }
        const std::vector<uint32_t> part = out_.codec.partWords(*engine_, *o);
        // An object's position follows its shown flag.
        if (!part.empty()) {
          for (uint32_t k = 1; k <= 3; ++k) fold.push_back(part[0] + k);
        }
      }
      if (drawnOnly) {
        selectionWord_ = fold[0];
        foldWords_ = fold;
        looks.insert(looks.end(), fold.begin(), fold.end());
      }
    }
    maskAll_.insert(maskAll_.end(), looks.begin(), looks.end());
    closeUpShownWord_ = closeUpPictureWord_ = UINT32_MAX;
    closeUpPicturesRead_.clear();
    const SceneObject* modori = engine_->findAny("About_Item_Modori");
    const SceneObject* picture = engine_->findAny("About_Item");
    if (modori != nullptr && picture != nullptr && probe_.items != nullptr) {
      const auto shown = out_.codec.partWords(*engine_, *modori);
      const auto pictures = out_.codec.partWords(*engine_, *picture);
      const auto* all = fieldOf<std::vector<SpriteRef>>(probe_.items, "about_Item");
      if (!shown.empty() && pictures.size() == 2 && all != nullptr) {
        closeUpShownWord_ = shown[0];
        closeUpPictureWord_ = pictures[1];
        for (size_t n : kCloseUpPicturesRead) {
          if (n < all->size())
            closeUpPicturesRead_.push_back(out_.codec.spriteWord((*all)[n].get()));
        }
      }
    }
    for (auto& mask : masks_) {
      mask.insert(mask.end(), looks.begin(), looks.end());
      std::sort(mask.begin(), mask.end());
      mask.erase(std::unique(mask.begin(), mask.end()), mask.end());
    }
    std::sort(maskAll_.begin(), maskAll_.end());
    maskAll_.erase(std::unique(maskAll_.begin(), maskAll_.end()), maskAll_.end());
    owner_.clear();
    storeKeyOwner_.clear();
    for (size_t n = 0; n < probe_.puzzles.size(); ++n) {
      for (const std::string& key : probe_.puzzles[n].storeKeys) {
        storeKeyOwner_[out_.codec.internString(key)] = static_cast<int32_t>(n);
      }
    }
    for (size_t n = 0; n < masks_.size(); ++n) {
      for (uint32_t w : masks_[n]) {
        if (owner_.size() <= w) owner_.resize(w + 1, kOutside);
        owner_[w] = static_cast<int32_t>(n);
      }
    }
    for (uint32_t w : looks) {
      if (owner_.size() <= w) owner_.resize(w + 1, kOutside);
      owner_[w] = kLooks;
    }
  }
  const std::vector<uint32_t>& objects = puzzle == Probe::kAll ? maskAll_ : masks_[puzzle];
  skip_ = objects;
  storeOwners(words, [&](uint32_t at, int32_t owner) {
    if (puzzle == Probe::kAll || owner == static_cast<int32_t>(puzzle)) skip_.push_back(at);
  });
  // The close-up shut: the picture it was left showing, unless its own tap reads it.
  if (closeUpShownWord_ < words.size() && words[closeUpShownWord_] == 0 &&
      closeUpPictureWord_ < words.size() &&
      std::find(closeUpPicturesRead_.begin(), closeUpPicturesRead_.end(),
                words[closeUpPictureWord_]) == closeUpPicturesRead_.end()) {
    skip_.push_back(closeUpPictureWord_);
  }
  std::sort(skip_.begin(), skip_.end());
  StateKey key = keyOf(words, skip_);
  // "None chosen" is not folded with the rest: the bar chooses a slot, never none again.
  if (selectionOf(words) != 0) key.b ^= 0x5851f42d4c957f2dull;
  return key;
}

template <class F>
void Explorer::storeOwners(const Words& words, F&& f) {
  const uint32_t start = out_.codec.objectWords();
  if (start >= words.size()) return;
  const uint32_t count = words[start];
  for (uint32_t e = 0; e < count; ++e) {
    const uint32_t at = start + 1 + 2 * e;
    auto it = storeKeyOwner_.find(words[at]);
    if (it != storeKeyOwner_.end()) f(at + 1, it->second);
  }
}

Explorer::Outcome Explorer::play(uint32_t state, const Words& from, const std::vector<Tap>& via,
                                 const Target& target, Words& result) {
  putBack(from);
  devices_.random = SeededRandom(1);
  tapped_.insert(target.name);
  const uint32_t name = out_.codec.internString(target.name);
  probe_.refresh(*engine_);
  const WatchedInt* selection = probe_.selection;
  const uint64_t screen = screenSerial();
  if (selection != nullptr) selection->forgetReads();
  engine_->tap(target.at);
  uint32_t frames = 0;
  const bool settled = settle(frames, state, via, name);
  // A tap that left the game screen (the ending's way back to the title) is read as reading
  // everything: its screen and what it watched are gone.
  lastReads_ = IntReads{};
  if (selection != nullptr) {
    lastReads_ = screenSerial() == screen ? selection->reads() : IntReads{true, 0};
  }
  if (!settled) return Outcome::Stuck;
  ++out_.moves;
  lastTap_ = Tap{name, frames};
  if (engine_->currentScreen()->name() != "GameScene") {
    // Back on the title screen: the game goes on only through Load Game, a restart on this
    // store, which the restarts cover. The screen is built again for the next tap.
    engine_->showScreen("GameScene");
    probe_.screen = nullptr;
    return Outcome::Title;
  }
  // A tap that changed the store goes on from the state it left, as the player goes on:
  // Load Game on the new store is a start of its own (restartFrom), not where the tap led.
  probe_.refresh(*engine_);
  out_.codec.capture(*engine_, devices_.store, result);
  return Outcome::Played;
}

void Explorer::meet(uint32_t state, int32_t selection) {
  if (selection == 0 || foldWords_.empty()) return;
  if (selection < 0 || selection > kMaxSelection) {
    out_.problems.push_back("a selection of " + std::to_string(selection) +
                            " is beyond what the fold tells apart");
    return;
  }
  metSelections_[state] |= 1u << selection;
  // Met after the state was played: the bar must have been seen to choose it from there.
  if (played_[state] && (barSelections_[state] >> selection & 1u) == 0) {
    out_.problems.push_back("the selection fold does not hold: a state was met with slot " +
                            std::to_string(selection) +
                            " selected, which the item bar does not choose from the state "
                            "that stands for it");
  }
}

template <class F>
bool Explorer::cover(uint32_t state, const Words& words, const std::vector<Tap>& via,
                     const Target& target, IntReads reads, const std::map<int32_t, Member>& members,
                     F&& each) {
  if (!reads.any() || members.empty()) return true;
  const int32_t played = selectionOf(words);
  // Each selection answered alike by a play already made behaves as that play did.
  std::vector<std::pair<int32_t, IntReads>> done{{played, reads}};
  const auto answered = [&](int32_t selection) {
    for (const auto& [at, asked] : done) {
      if (asked.alike(at, selection)) return true;
    }
    return false;
  };
  Words result;
  Words chosen;
  for (const auto& [selection, member] : members) {
    if (answered(selection)) continue;
    // The selection chosen from `words` as the bar chooses it; from the state itself that
    // is the member's state, from a puzzle's setting it is played.
    std::vector<Tap> path = via;
    const Words* from = &member.words;
    Tap choice = member.tap;
    if (!via.empty()) {
      const Target* slot = nullptr;
      for (const Target& t : targets_) {
        if (out_.codec.internString(t.name) == member.tap.target) slot = &t;
      }
      if (slot == nullptr) continue;
      const Outcome o = play(state, words, via, *slot, chosen);
      if (o == Outcome::Stuck) return false;
      if (o != Outcome::Played || lastReads_.any() || selectionOf(chosen) != selection ||
          differenceOf(words, chosen) != kUnchanged) {
        // The setting is stood for with every selection, so the bar must choose this one
        // here as it does from the state itself.
        out_.problems.push_back(
            "the selection fold does not hold: at a puzzle's setting the "
            "item bar does not choose slot " +
            std::to_string(selection) + " as it does from its state");
        return false;
      }
      from = &chosen;
      choice = lastTap_;
    }
    path.push_back(choice);
    const Outcome o = play(state, *from, path, target, result);
    if (o == Outcome::Stuck) return false;
    done.emplace_back(selection, lastReads_);
    each(o, std::move(path), result);
  }
  return true;
}

void Explorer::expand(uint32_t state) {
  const Words start = unpack(pending_.at(state));
  pending_.erase(state);
  putBack(start);
  targets_ = targetsOf(*engine_);
  const std::vector<Target>& targets = targets_;
  for (const Target& t : targets) allTargets_.insert(t.name);
  keyWithout(Probe::kAll, start);  // learns the masks of this screen
  const uint32_t depth = out_.states[state].depth + 1;
  const bool folded = !foldWords_.empty() && selectionOf(start) != 0;

  // Taps that turn a puzzle's parts and change nothing else, by puzzle.
  std::map<size_t, std::vector<size_t>> turns;
  std::vector<size_t> readers;  // taps a puzzle's setting may change the outcome of
  // The selections the bar chooses from here (this state's own among them), and the reads
  // of each tap played from here.
  std::map<int32_t, Member> members;
  std::vector<IntReads> reads(targets.size());
  Words result;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].puzzle) readers.push_back(i);
    const Outcome o = play(state, start, {}, targets[i], result);
    if (o == Outcome::Stuck) return;
    reads[i] = lastReads_;
    if (o != Outcome::Played) continue;
    const int32_t d = differenceOf(start, result);
    if (folded && d == kUnchanged && !lastReads_.any()) {
      // A tap that asked nothing of the selection and changed only it: from every
      // selection this state stands for it chooses this one.
      const int32_t chosen = selectionOf(result);
      if (chosen > 0 && chosen <= kMaxSelection)
        members.try_emplace(chosen, Member{result, lastTap_});
    }
    if (d == kUnchanged) continue;  // a tap that changes nothing
    if (d >= 0) turns[static_cast<size_t>(d)].push_back(i);
    if (d != kOutside) continue;
    const uint32_t to = admit(Step{state, {}, lastTap_, false, 0}, depth, false);
    out_.edges[state].push_back(Edge{to, lastTap_.target});
  }
  if (folded) {
    // The state stands for the selections met and no more: each must be one the bar
    // chooses from here, this state's own too (so each is chosen from every other).
    uint32_t bar = 0;
    for (const auto& [selection, member] : members) bar |= 1u << selection;
    played_[state] = 1;
    barSelections_[state] = bar;
    if ((metSelections_[state] & ~bar) != 0) {
      out_.problems.push_back(
          "the selection fold does not hold: a state was met with a selection the item bar "
          "does not choose from the state that stands for it");
      return;
    }
  } else {
    members.clear();
  }
  // Taps that asked something of the selection, for the selections they would answer
  // otherwise.
  std::map<size_t, std::vector<std::pair<std::vector<Tap>, Words>>> memberTurns;
  for (size_t i = 0; i < targets.size(); ++i) {
    const bool ok = cover(
        state, start, {}, targets[i], reads[i], members,
        [&](Outcome o, std::vector<Tap> path, const Words& after) {
          if (o != Outcome::Played) return;
          const int32_t d = differenceOf(start, after);
          if (d == kUnchanged) return;
          if (d >= 0) {
            turns[static_cast<size_t>(d)].push_back(i);
            path.push_back(lastTap_);
            memberTurns[static_cast<size_t>(d)].emplace_back(std::move(path), after);
            return;
          }
          if (d != kOutside) return;
          const uint32_t to = admit(Step{state, std::move(path), lastTap_, false, 0}, depth, false);
          out_.edges[state].push_back(Edge{to, lastTap_.target});
        });
    if (!ok) return;
  }

  // Every setting of each puzzle, turned from where this state left it: what a setting
  // makes possible is found here, and the state stands for all of them.
  for (auto& [puzzle, taps] : turns) {
    struct Setting {
      Words words;
      std::vector<Tap> via;
    };
    std::sort(taps.begin(), taps.end());
    taps.erase(std::unique(taps.begin(), taps.end()), taps.end());
    std::deque<Setting> todo;
    std::unordered_set<StateKey, StateKeyHash> seen{keyOf(start)};
    todo.push_back(Setting{start, {}});
    for (auto& [path, after] : memberTurns[puzzle]) {
      if (seen.insert(keyOf(after)).second) todo.push_back(Setting{after, std::move(path)});
    }
    std::vector<size_t> tried = taps;
    for (size_t r : readers) {
      if (std::find(tried.begin(), tried.end(), r) == tried.end()) tried.push_back(r);
    }
    bool first = true;
    while (!todo.empty()) {
      Setting s = std::move(todo.front());
      todo.pop_front();
      // What a play from this setting leads to: another setting, or a state of its own.
      const auto reached = [&](std::vector<Tap> via, const Words& after) {
        const int32_t d = differenceOf(start, after);
        if (d != kOutside) {
          // Another puzzle's turn is that puzzle's to follow.
          if (d != static_cast<int32_t>(puzzle)) return;
          via.push_back(lastTap_);
          if (seen.insert(keyOf(after)).second) todo.push_back(Setting{after, std::move(via)});
          return;
        }
        if (first) return;  // found by the taps from the state itself
        const uint32_t to = admit(Step{state, std::move(via), lastTap_, false, 0}, depth, false);
        out_.edges[state].push_back(Edge{to, lastTap_.target});
      };
      for (size_t i : (first ? taps : tried)) {
        const Outcome o = play(state, s.words, s.via, targets[i], result);
        if (o == Outcome::Stuck) return;
        const IntReads asked = lastReads_;
        if (o == Outcome::Played) reached(s.via, result);
        if (first) continue;  // the state's own selections were covered above
        const bool ok = cover(state, s.words, s.via, targets[i], asked, members,
                              [&](Outcome mo, std::vector<Tap> path, const Words& after) {
                                if (mo != Outcome::Played) return;
                                reached(std::move(path), after);
                              });
        if (!ok) return;
      }
      first = false;
    }
  }
}

void Explorer::restartFrom(size_t n) {
  const SeenStore& seen = stores_[n];
  devices_.store.deleteAll();
  for (const auto& [k, v] : seen.values) devices_.store.setInt(k, v);
  devices_.store.commit();
  // As a player comes back: the title screen, Load Game, and New Game when the title finds
  // nothing to load.
  bool newGame = false;
  if (!startFromTitle("LoadGame")) {
    newGame = true;
    if (!startFromTitle("NewGame")) {
      out_.problems.push_back(
          "neither Load Game nor New Game reaches the game screen on a "
          "store the game held");
      return;
    }
  }
  probe_.screen = nullptr;
  uint32_t frames = 0;
  if (!settle(frames, seen.from, seen.via, seen.tap.target)) return;
  Step step{seen.from, seen.via, seen.tap, true, frames, newGame};
  const uint32_t depth = seen.from == UINT32_MAX ? 0 : out_.states[seen.from].depth + 1;
  const uint32_t id = admit(step, depth, true);
  out_.states[id].restartRoot = true;
}

bool Explorer::startFromTitle(const char* button) {
  if (engine_->currentScreen() == nullptr || engine_->currentScreen()->name() != "TitleScene") {
    engine_->showScreen("TitleScene");
    runUntil(engine_->now() + kTitleOpening);
  }
  SceneObject* o = engine_->findAny(button);
  if (o == nullptr) return false;
  const Rect r = canvasRectOf(*o);
  engine_->tap(Vec2{r.x, r.y});
  runUntil(engine_->now() + kToGameScreen);
  return engine_->currentScreen() != nullptr && engine_->currentScreen()->name() == "GameScene";
}

void Explorer::analyse(const std::vector<std::string>& allViews) {
  const size_t n = out_.states.size();
  // Which states can still win: backwards from the won ones.
  std::vector<std::vector<uint32_t>> back(n);
  for (uint32_t s = 0; s < n; ++s) {
    for (const Edge& e : out_.edges[s]) back[e.to].push_back(s);
  }
  std::vector<char> live(n, 0);
  std::deque<uint32_t> todo;
  for (uint32_t s = 0; s < n; ++s) {
    if (out_.states[s].won || unknown_[s]) {
      live[s] = 1;
      todo.push_back(s);
    }
  }
  while (!todo.empty()) {
    const uint32_t s = todo.front();
    todo.pop_front();
    for (uint32_t p : back[s]) {
      if (!live[p]) {
        live[p] = 1;
        todo.push_back(p);
      }
    }
  }
  for (uint32_t s = 0; s < n; ++s) {
    if (!live[s]) out_.deadEnds.push_back(s);
  }
  // The fewest taps from New Game alone (no restarts on the way).
  std::vector<int64_t> dist(n, -1);
  dist[0] = 0;
  todo.push_back(0);
  while (!todo.empty()) {
    const uint32_t s = todo.front();
    todo.pop_front();
    if (out_.states[s].won) {
      out_.fewestTapsToWin = dist[s];
      break;
    }
    for (const Edge& e : out_.edges[s]) {
      if (dist[e.to] < 0) {
        dist[e.to] = dist[s] + 1;
        todo.push_back(e.to);
      }
    }
  }
  std::set<std::string> views;
  std::set<int> items;
  for (const StateInfo& s : out_.states) views.insert(out_.codec.string(s.view));
  for (const std::string& v : allViews) {
    if (!views.contains(v)) out_.unreachedViews.push_back(v);
  }
  // Tap targets: every button of the game screen that is a move.
  const Screen* screen = engine_->currentScreen();
  if (screen != nullptr) {
    std::set<std::string> buttons;
    struct Walk {
      std::set<std::string>& out;
      void operator()(const SceneObject& o) {
        if (auto* b = o.getComponent<Button>(); b != nullptr && isMove(*b)) out.insert(o.name());
        for (const auto& c : o.children()) (*this)(*c);
      }
    } walk{buttons};
    for (const auto& r : screen->roots) walk(*r);
    for (const std::string& b : buttons) {
      if (!tapped_.contains(b)) out_.unreachedTargets.push_back(b);
    }
  }
  for (const StateInfo& s : out_.states) {
    for (int i : s.foundItems) items.insert(i);
  }
  for (int i = 1; i <= 30; ++i) {
    if (!items.contains(i)) out_.unreachedItems.push_back(i);
  }
}

}  // namespace

void explore(const Registry& registry, const std::filesystem::path& assetsDir,
             const ExploreOptions& options, Exploration& out) {
  Explorer explorer(registry, assetsDir, options, out);
  explorer.run(options.allViews);
}

std::string scenarioTo(const Exploration& ex, uint32_t state) {
  std::vector<uint32_t> chain;
  for (uint32_t s = state; s != UINT32_MAX; s = ex.states[s].first.from) {
    chain.push_back(s);
    if (ex.states[s].first.from == UINT32_MAX) break;
  }
  std::ostringstream out;
  // The saved game first: store lines before any other are what the title screen finds.
  for (const auto& [k, v] : ex.savedGame) out << "store " << k << ' ' << v << "\n";
  out << "frame-time 0.015625\n";
  out << "wait " << kTitleOpening << "\n"
      << (ex.loadGame ? "tap-object LoadGame\n" : "tap-object NewGame\n") << "wait "
      << kToGameScreen << "\n";
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Step& step = ex.states[*it].first;
    for (const Tap& t : step.via) {
      out << "tap-object " << ex.codec.string(t.target) << "\nframes " << t.frames << "\n";
    }
    if (step.from != UINT32_MAX) out << "tap-object " << ex.codec.string(step.last.target) << "\n";
    out << "frames " << step.last.frames << "\n";
    if (step.restart) {
      // The game stopped there and was started again: Load Game on what the store held.
      out << "screen TitleScene\n"
          << "wait " << kTitleOpening << "\n"
          << "tap-object LoadGame\n"
          << "wait " << kToGameScreen << "\n";
      if (step.newGame) {
        // Nothing the title could load: the game goes on from New Game.
        out << "tap-object NewGame\n"
            << "wait " << kToGameScreen << "\n";
      }
      out << "frames " << step.afterLoad << "\n";
    }
  }
  const StateInfo& last = ex.states[state];
  out << "expect MoveManager.wallNo == \"" << ex.codec.string(last.view) << "\"\n";
  return out.str();
}

}  // namespace tr::solvability
