/*
 * Runs the check-solvable command and turns its findings into a report and an exit status. The
 * options and, with --data-dir, the integers of a saved game go into one ExploreOptions;
 * solvability::explore fills one Exploration from it, and everything printed afterwards is read
 * from that result by state index. The report goes to stdout, progress and complaints about the
 * command line to stderr. Dead ends entered from a state that could still win are also written out
 * as scenario files. Status 2 means the search never began; 0 and 1 are its verdict.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"
#include "backends/headless/script_store.h"
#include "backends/headless/solvability/explorer.h"
#include "game/inventory/item_manager.h"
#include "game/navigation/view_catalogue.h"
#include "platform/log.h"

namespace tr::app {

namespace {

constexpr const char* kUsage =
    "usage: threerooms check-solvable [--data-dir DIR] [--scenarios DIR] [--max-states N]\n"
    "                                 [--list] [--differences] [--quiet]\n";

int badCommandLine(const std::string& problem) {
  std::fprintf(stderr, "threerooms check-solvable: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

// Joins the numbers with ", " between them: {3, 7} gives "3, 7", and an empty list gives "".
std::string itemList(const std::vector<int>& items) {
  std::string out;
  for (int i : items) out += (out.empty() ? "" : ", ") + std::to_string(i);
  return out;
}

// The saved game in DIR, as Load Game would find it; false with the reason when there is
// none to read.
bool readSavedGame(const std::filesystem::path& dir,
                   std::vector<std::pair<std::string, int32_t>>& out, std::string& error) {
  // With an error_code the test answers false for a missing or unreadable folder instead of
  // throwing, so such a folder ends in the message below.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(dir / "settings.sqlite3", ec)) {
    error = "no saved game in \"" + dir.string() + "\" (no settings.sqlite3 there)";
    return false;
  }
  // The store's log goes to stderr, which keeps stdout for the report alone.
  StreamLog log(std::cerr);
  ScriptStore storage;
  if (!storage.open(dir, log, error)) return false;
  // Each key is read as an integer, with 0 as the fallback, and appended; `out` is not cleared
  // first, so the caller passes an empty list.
  for (const std::string& key : storage.store().keys()) {
    out.emplace_back(key, storage.store().getInt(key, 0));
  }
  return true;
}

}  // namespace

int runCheckSolvable(const CommandContext& ctx) {
  std::string scenarioDir = "dead-ends";
  std::string dataDir;
  // The help text in app/main.cpp quotes this default too, so the two change together.
  uint64_t maxStates = 3000000;
  bool quiet = false;
  bool list = false;
  bool differences = false;
  // The lambdas write straight into the locals above by reference, so the table must not outlive
  // this function. One that returns false refuses its value, as --max-states does for 0.
  const std::vector<Option> table = {
      {"--data-dir", "a folder holding a saved game",
       [&](const std::string& v) {
         dataDir = v;
         return !v.empty();
       }},
      {"--scenarios", "a folder",
       [&](const std::string& v) {
         scenarioDir = v;
         return !v.empty();
       }},
      {"--max-states", "a whole number from 1",
       [&](const std::string& v) { return parseWhole(v, maxStates) && maxStates > 0; }},
      {"--list", "",
       [&](const std::string&) {
         list = true;
         return true;
       }},
      {"--differences", "",
       [&](const std::string&) {
         differences = true;
         return true;
       }},
      {"--quiet", "",
       [&](const std::string&) {
         quiet = true;
         return true;
       }},
  };
  std::vector<std::string> operands;
  const std::string problem = readCommandLine(ctx.args, table, operands);
  if (!problem.empty()) return badCommandLine(problem);
  if (!operands.empty()) return badCommandLine("it takes no file (\"" + operands[0] + "\")");

  solvability::ExploreOptions options;
  options.stateLimit = maxStates;
  options.differences = differences;
  if (!dataDir.empty()) {
    std::string error;
    // loadGame is set only after the whole store was read; a failure leaves through status 2
    // before any exploring.
    if (!readSavedGame(dataDir, options.savedGame, error)) return badCommandLine(error);
    options.loadGame = true;
  }
  for (const ViewEntry& v : viewCatalogue()) options.allViews.emplace_back(v.name);
  // What the item bar draws, asked of the inventory itself.
  options.hiddenNeeded = [](const Engine& engine) {
    std::vector<int> out;
    const SceneObject* o = engine.findAny("ItemManager");
    const auto* items = o != nullptr ? o->getComponent<ItemManager>() : nullptr;
    // An engine without an ItemManager counts as hiding nothing.
    if (items == nullptr) return out;
    // Counting upwards keeps the list sorted and free of duplicates, so two states that hide the
    // same items give equal lists. The grouping by list further down depends on that.
    for (int n = 1; n <= 30; ++n) {
      if (items->needed(n) && !items->itemShown(n)) out.push_back(n);
    }
    return out;
  };
  if (!quiet) {
    options.progress = [](const std::string& line) {
      std::fprintf(stderr, "check-solvable: %s\n", line.c_str());
    };
  }
  // The steady clock is not moved by changes to the system time, so the duration cannot come out
  // negative.
  const auto start = std::chrono::steady_clock::now();
  solvability::Exploration ex;
  solvability::explore(ctx.registry, ctx.assetsDir, options, ex);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  for (const std::string& p : ex.problems) std::printf("check-solvable: %s\n", p.c_str());
  size_t restartRoots = 0;
  for (const auto& s : ex.states) restartRoots += s.restartRoot ? 1 : 0;
  std::printf(
      "from %s: %zu states reached, %zu moves played; %zu stores met, %zu of them started "
      "again by Load Game (%zu of them new states); %.1f s\n",
      ex.loadGame ? "Load Game" : "New Game", ex.states.size(), ex.moves, ex.stores, ex.restarts,
      restartRoots, seconds);
  // A negative count stands for a win that was never reached; 0 would still be printed as a
  // number.
  if (ex.fewestTapsToWin >= 0) {
    std::printf("fewest taps to the congratulation screen: %lld\n",
                static_cast<long long>(ex.fewestTapsToWin));
  } else {
    std::printf("the congratulation screen is never reached\n");
  }
  if (list) {
    std::printf("states (view, taps from the start):\n");
    // `edges` runs parallel to `states`. The index printed here is also the number after an edge's
    // arrow and the one in a dead-end file's name, so the listing and the files can be matched.
    for (size_t s = 0; s < ex.states.size(); ++s) {
      std::printf("  %zu %s %u%s%s\n", s, ex.codec.string(ex.states[s].view).c_str(),
                  ex.states[s].depth, ex.states[s].won ? " won" : "",
                  ex.states[s].restartRoot ? " (after Load Game)" : "");
      for (const auto& e : ex.edges[s]) {
        std::printf("    tap %s -> %u\n", ex.codec.string(e.target).c_str(), e.to);
      }
    }
  }

  // The ways in: dead ends whose first step came from a state that could still win. Every
  // other dead end lies beyond one of them.
  std::vector<char> dead(ex.states.size(), 0);
  // One flag for each state, so the loop below can ask about a predecessor without searching the
  // list of dead ends.
  for (uint32_t s : ex.deadEnds) dead[s] = 1;
  std::vector<uint32_t> entries;
  // If live state 5 leads to dead state 8, and 8 to dead state 9, only 8 is an entry. What counts
  // is the predecessor recorded in `first`, not each edge that arrives. UINT32_MAX marks a state
  // without a predecessor, and must be tested first because it is no valid index into `dead`.
  for (uint32_t s : ex.deadEnds) {
    const uint32_t from = ex.states[s].first.from;
    if (from == UINT32_MAX || !dead[from]) entries.push_back(s);
  }
  std::printf("dead ends: %zu states, entered from %zu\n", ex.deadEnds.size(), entries.size());
  if (!entries.empty()) {
    std::error_code ec;
    // A folder that cannot be made does not throw; it shows when the files in it fail to open,
    // which the line printed for each entry then says.
    std::filesystem::create_directories(scenarioDir, ec);
    for (uint32_t s : entries) {
      const auto& info = ex.states[s];
      const std::string file =
          (std::filesystem::path(scenarioDir) / ("dead-end-" + std::to_string(s) + ".scn"))
              .string();
      // Binary mode keeps the line ends as written on every platform. A file of the same name is
      // replaced, while files with other state numbers from earlier runs stay in the folder.
      std::ofstream out(file, std::ios::binary);
      out << "# A dead end found by threerooms check-solvable: from here the congratulation\n"
          << "# screen cannot be reached. Played by taps alone"
          << (info.first.restart ? ", and a Load Game" : "") << ".\n"
          << solvability::scenarioTo(ex, s);
      std::printf("  %s: at %s after %u taps, the last on %s%s%s\n", file.c_str(),
                  ex.codec.string(info.view).c_str(), info.depth,
                  ex.codec.string(info.first.last.target).c_str(),
                  info.first.restart ? ", then Load Game" : "", out ? "" : " (cannot write it)");
    }
  }
  std::printf("views no state shows: %zu\n", ex.unreachedViews.size());
  for (const auto& v : ex.unreachedViews) std::printf("  %s\n", v.c_str());
  std::printf("tap targets no state taps: %zu\n", ex.unreachedTargets.size());
  for (const auto& v : ex.unreachedTargets) std::printf("  %s\n", v.c_str());
  std::printf("items no state finds: %zu%s\n", ex.unreachedItems.size(),
              ex.unreachedItems.empty() ? "" : (" (" + itemList(ex.unreachedItems) + ")").c_str());
  // Found items whose use is still to come but that the item bar no longer shows.
  std::map<std::vector<int>, std::pair<size_t, uint32_t>> hidden;  // items: states, first
  for (uint32_t s = 0; s < ex.states.size(); ++s) {
    const auto& items = ex.states[s].hiddenNeeded;
    if (items.empty()) continue;
    // try_emplace leaves an existing group alone, so the state stored with it stays the lowest
    // index that hides those items. If states 4 and 9 both hide {2, 7}, the entry for {2, 7} ends
    // as 2 states, first 4.
    auto [it, fresh] = hidden.try_emplace(items, 0, s);
    ++it->second.first;
    (void)fresh;
  }
  size_t hiddenStates = 0;
  // Each state falls into at most one group, so the sum counts states, not items.
  for (const auto& [items, count] : hidden) hiddenStates += count.first;
  std::printf("states where the item bar hides a found item still needed: %zu\n", hiddenStates);
  for (const auto& [items, count] : hidden) {
    std::printf("  items %s hidden in %zu states, first at %s after %u taps\n",
                itemList(items).c_str(), count.first,
                ex.codec.string(ex.states[count.second].view).c_str(),
                ex.states[count.second].depth);
  }
  if (differences) {
    // The fields that multiply the states: what to look at for a further reduction.
    std::vector<std::pair<size_t, std::string>> byCount;
    // The pairs are turned round so that sorting compares counts first. Sorting through reverse
    // iterators puts the largest count on top, and equal counts in reverse order of name.
    for (const auto& [field, count] : ex.differences) byCount.emplace_back(count, field);
    std::sort(byCount.rbegin(), byCount.rend());
    std::printf("fields that tell states of one store and view apart:\n");
    for (const auto& [count, field] : byCount) std::printf("  %zu %s\n", count, field.c_str());
    std::printf("store keys that tell the %zu stores met apart, with the values they take:\n",
                ex.stores);
    for (const auto& [key, count] : ex.storeKeyValues)
      std::printf("  %s %zu\n", key.c_str(), count);
    std::printf("stores met, told apart without the dials' keys: %zu\n", ex.storesWithoutDials);
  }
  const bool complete = ex.problems.empty();
  if (!complete) std::printf("the check did not finish: nothing is proven\n");
  // Views, targets and items that no state reaches are reported only; they do not change the
  // status. An unfinished search gives 1 even when it met no dead end.
  return complete && ex.deadEnds.empty() && hiddenStates == 0 ? 0 : 1;
}

}  // namespace tr::app
