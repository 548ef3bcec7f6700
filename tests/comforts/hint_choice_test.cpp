#include "game/comforts/hint_choice.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "game/navigation/view_catalogue.h"

// Which lock the hint panel offers, from where the player stands and what is open, with the
// game's own hints.

namespace tr {
namespace {

using Done = std::set<std::string>;

std::string chosen(std::string_view view, const Done& done) {
  const LockHint* hint =
      chooseHint(lockHints(), view, [&](const LockHint& h) { return done.count(h.lock) != 0; });
  return hint ? hint->lock : "";
}

// Every lock of the route, and the ones of the study.
Done allLocks() {
  Done all;
  for (const LockHint& h : lockHints()) {
    if (!h.opensNothing) all.insert(h.lock);
  }
  return all;
}
const Done kStudy{"1", "2", "3", "4", "5", "6", "7", "8", "9", "plate", "garden"};

Done with(Done base, std::initializer_list<const char*> more) {
  for (const char* m : more) base.insert(m);
  return base;
}
Done without(Done base, std::initializer_list<const char*> less) {
  for (const char* l : less) base.erase(l);
  return base;
}

TEST(HintChoice, OffersTheNearestShutLockToWhereThePlayerStands) {
  const struct {
    const char* view;
    Done done;
    const char* lock;
  } cases[] = {
      // On a lock's own view, that lock.
      {"KOUMORIPASS", {}, "7"},
      {"CANDLEPASS", {}, "16"},
      {"HAKAPASS", {}, "14"},
      // Where the thing it waits for is: the compass stand is the clock's, the screws are
      // their boxes', the plate's screw is the plate's.
      {"RASINBAN", {}, "4"},
      {"BOUSI", {}, "7"},
      {"CAKEDESK2", {}, "8"},
      {"UETANA2", {}, "plate"},
      // Further in from here, in the order of the route.
      {"SYOKISITA", {}, "5"},
      {"SYOKIUEOPEN", {}, "6"},
      {"SYOKIUEOPEN", {"6"}, "7"},
      {"DESK", {}, "9"},
      {"DESK", {"9"}, "8"},
      {"KABETANAOPEN", {"1"}, "2"},
      {"WALL_FRONT", {}, "4"},
      {"WALL_FRONT", {"4"}, "plate"},
      // The desk is reached from the back wall too.
      {"WALL_BACK", {}, "9"},
      {"NWALL_LEFT", {}, "13"},
      {"NWALL_BACK", {}, "10"},
      {"NWALL_BACK", {"10"}, "12"},
      // Then the same wall: at the compass stand once the clock is set, on the painting.
      {"RASINBAN", {"4"}, "3"},
      {"RASINBAN", {"3", "4", "5", "6"}, "7"},
      {"E", {}, "3"},
      {"TOKEI", {"4"}, "plate"},
      {"MUKOU", {}, "13"},
      // Then the next lock of the route.
      // At the garden door's wall it is the door, once the wall's own locks are open; and it
      // comes before any lock of the kitchen.
      {"WALL_FRONT", {"4", "plate"}, "garden"},
      {"E", {"4", "plate"}, "3"},
      {"DROOM3", without(kStudy, {"garden"}), "garden"},
      {"DROOM3", without(kStudy, {"3", "garden"}), "3"},
      {"DROOM3", kStudy, "10"},
      {"DENKIOPENPUSH", {}, "3"},
      {"LASTPASS", without(allLocks(), {"17", "door"}), "17"},
      {"SARAUP", without(allLocks(), {"door"}), "door"},
      {"KAMA", without(allLocks(), {"16", "17", "door"}), "16"},
      // A puzzle that opens no lock is offered on its own view only, and says so.
      {"UETANA", {}, "bulbs"},
      {"UETANA2UP", {}, "shelf-buttons"},
      {"CARD", {}, "cards"},
      {"TETUGOUSIPASS", {}, "latch"},
      {"MADOOBAKEUP", allLocks(), "tiles"},
      {"MADOOBAKE", {}, "3"},
      // The cauldrons at the hearth, the brew at the great pumpkins, and next in the route once
      // the candles are lit; once the brew is made the hearth offers the pumpkins, never the
      // cauldrons again; the panel by the last door only once both pumpkins have had it.
      {"KAMA", {}, "cauldrons"},
      {"DEKABOTYA2", kStudy, "brew"},
      {"KAMA", without(allLocks(), {"cauldrons", "brew", "17", "door"}), "cauldrons"},
      {"KAMA", without(allLocks(), {"brew", "17", "door"}), "brew"},
      {"NWALL_RIGHT", without(allLocks(), {"brew", "17", "door"}), "brew"},
      {"DROOM3", with(kStudy, {"10", "11", "12", "13", "14", "15", "16"}), "cauldrons"},
      {"NWALL_BACK", with(kStudy, {"10", "11", "12", "13", "14", "15", "16"}), "brew"},
      {"NWALL_BACK", with(kStudy, {"10", "11", "12", "13", "14", "15", "16", "cauldrons", "brew"}),
       "17"},
      // Everything open.
      {"WALL_FRONT", allLocks(), ""},
      {"TOKEI", allLocks(), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chosen(c.view, c.done), c.lock)
        << "at " << c.view << " with " << ::testing::PrintToString(c.done);
  }
}

TEST(HintChoice, NeverOffersALockThatIsOpenWhereverThePlayerStands) {
  const Done all = allLocks();
  const std::vector<std::string> route(all.begin(), all.end());
  std::mt19937 random(26);
  for (const ViewEntry& view : viewCatalogue()) {
    for (int round = 0; round < 40; ++round) {
      Done done;
      for (const std::string& lock : route) {
        if (random() % 2 == 0) done.insert(lock);
      }
      const std::string lock = chosen(view.name, done);
      EXPECT_EQ(done.count(lock), 0u) << view.name << " offers " << lock << ", open already";
      // Nothing is offered only once every lock is open and this view has no puzzle of its own.
      if (lock.empty()) {
        EXPECT_EQ(done, all) << view.name;
      }
    }
  }
}

}  // namespace
}  // namespace tr
