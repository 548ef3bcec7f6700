#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backends/headless/solvability/game_state.h"
#include "platform/registry.h"

namespace tr::solvability {

inline constexpr float kFrameTime = 1.0f / 64;

// A tap on the object of that name (a string id of the codec), and the frames run after it.
struct Tap {
  uint32_t target = 0;
  uint32_t frames = 0;
};

// How a state was first reached: by taps from an earlier state (those of `via`, which only
// turn a puzzle's parts, then `last`), or by starting the game screen again on what the
// store held `last.frames` frames after those taps: the title screen, Load Game (New Game
// when the title finds nothing to load), then `afterLoad` frames to settle.
struct Step {
  uint32_t from = UINT32_MAX;  // UINT32_MAX: from New Game
  std::vector<Tap> via;
  Tap last;
  bool restart = false;
  uint32_t afterLoad = 0;
  bool newGame = false;  // the title found nothing to load: New Game instead
};

struct StateInfo {
  Step first;          // the step of a shortest path that found it
  uint32_t depth = 0;  // taps on that path
  bool won = false;    // the congratulation screen is shown
  bool restartRoot = false;
  uint32_t view = 0;  // MoveManager.wallNo (a string id)
  uint64_t storeHash = 0;
  // Items found whose use is still to come and that the item bar does not show.
  std::vector<int> hiddenNeeded;
  std::vector<int8_t> foundItems;
};

struct Edge {
  uint32_t to;
  uint32_t target;
};

struct Exploration {
  StateCodec codec;
  bool loadGame = false;  // play started from a saved game
  std::vector<std::pair<std::string, int32_t>> savedGame;
  std::vector<StateInfo> states;
  std::vector<std::vector<Edge>> edges;  // by state
  size_t moves = 0;
  size_t stores = 0;               // distinct contents of the store met at the end of a frame
  size_t restarts = 0;             // distinct stores that were started again
  std::vector<uint32_t> deadEnds;  // states from which no tap sequence wins
  int64_t fewestTapsToWin = -1;
  std::vector<std::string> unreachedViews;
  std::vector<std::string> unreachedTargets;
  std::vector<int> unreachedItems;
  std::vector<std::string> problems;  // what stopped the exploration, if anything
  // With ExploreOptions::differences: for each field (object, or object.Type.field), how
  // many states it tells from the first state of the same store and view.
  std::map<std::string, size_t> differences;
  // With ExploreOptions::differences: the store keys that tell the stores met apart, each
  // with how many values they give it.
  std::map<std::string, size_t> storeKeyValues;
  size_t storesWithoutDials = 0;  // the stores met, told apart without the dials' keys
};

struct ExploreOptions {
  // Progress lines (every so many states) go here when set.
  std::function<void(const std::string&)> progress;
  size_t stateLimit = 3000000;
  // Where play starts: New Game, or Load Game on a store holding these keys.
  bool loadGame = false;
  std::vector<std::pair<std::string, int32_t>> savedGame;
  // The items found and still to be used that the item bar of the screen shown does not
  // show; the game's inventory answers it.
  std::function<std::vector<int>(const Engine&)> hiddenNeeded;
  // Count the fields that tell states of one store and view apart (Exploration::differences).
  bool differences = false;
  // Every view of the game, to name those no state shows.
  std::vector<std::string> allViews;
};

// Plays every tap sequence from New Game (and every Load Game on what the store can hold)
// through the real screens of `assetsDir` on a virtual clock; see the check-solvable
// command's help for what a state is and why its reductions are sound.
void explore(const Registry& registry, const std::filesystem::path& assetsDir,
             const ExploreOptions& options, Exploration& out);

// The scenario lines that reach `state` from the title screen, taps only (and the restarts
// that Load Game stands for).
std::string scenarioTo(const Exploration& ex, uint32_t state);

}  // namespace tr::solvability
