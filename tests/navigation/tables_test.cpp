/*
 * Checks the navigation tables against a second, hand-written copy of the room plan: where each
 * view sits on the panel, which wall follows which on a turn, and where a step back leads. The
 * tests look up each entry of the copy and also compare sizes or walk the table itself, so neither
 * a missing nor an extra entry slips through. They also check the tables against each other: walls
 * and parents must exist in the catalogue, and every chain of parents must end at a wall. A change
 * to a table needs the same change here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/navigation/back_table.h"
#include "game/navigation/view_catalogue.h"
#include "game/navigation/wall_rings.h"
#include "print_vec.h"

namespace tr {
namespace {

// Every view with the panel position that shows it, as the room plan gives them.
struct Placement {
  const char* view;
  float x;
  float y;
};
// The positions form a grid. A column is 700 wide, so x = -700 * (column - 1): 24_16 is in column
// 16 and has x = -700 * 15 = -10500. Row 1 is at y = 0 and row 2 at 716, and each further row adds
// 600, so row 8 is at 716 + 6 * 600 = 4316. Columns 1 to 16 are full with eight views each;
// columns 17 to 21 use only rows 2 to 4. That makes 128 + 15 = 143 views.
constexpr Placement kPlacements[] = {
    {"WALL_FRONT", 0, 0},
    {"WALL_RIGHT", 0, 716},
    {"WALL_BACK", 0, 1316},
    {"WALL_LEFT", 0, 1916},
    {"NWALL_FRONT", 0, 2516},
    {"NWALL_RIGHT", 0, 3116},
    {"NWALL_BACK", 0, 3716},
    {"NWALL_LEFT", 0, 4316},
    {"E", -700, 0},
    {"SYOKIUE", -700, 716},
    {"EUP", -700, 1316},
    {"CARD", -700, 1916},
    {"BOOK", -700, 2516},
    {"LASTPASS", -700, 3116},
    {"MADOOBAKE", -700, 3716},
    {"24_2", -700, 4316},
    {"KABETANA", -1400, 0},
    {"SYOKISITA", -1400, 716},
    {"EOPENUP", -1400, 1316},
    {"CARDPASS", -1400, 1916},
    {"BOOKUP", -1400, 2516},
    {"LASTPASSUP", -1400, 3116},
    {"MADOOBAKEUP", -1400, 3716},
    {"24_3", -1400, 4316},
    {"KABETANAUP", -2100, 0},
    {"RASINBAN", -2100, 716},
    {"KOUMORIPASS", -2100, 1316},
    {"CARDPASSUP", -2100, 1916},
    {"BOOKOPEN", -2100, 2516},
    {"LASTPASSOPEN", -2100, 3116},
    {"SARAUP", -2100, 3716},
    {"24_4", -2100, 4316},
    {"KABETANAOPEN", -2800, 0},
    {"TOKEI", -2800, 716},
    {"KOUMORIPASSUP", -2800, 1316},
    {"CARDPASSOPEN", -2800, 1916},
    {"BOOKOPENUP", -2800, 2516},
    {"TETUGOUSI", -2800, 3116},
    {"23_5", -2800, 3716},
    {"24_5", -2800, 4316},
    {"DESK", -3500, 0},
    {"TOKEIUP", -3500, 716},
    {"KOUMORIPASSOPEN", -3500, 1316},
    {"SOTOKABOTYA", -3500, 1916},
    {"BINPASS", -3500, 2516},
    {"TETUGOUSIUP", -3500, 3116},
    {"23_6", -3500, 3716},
    {"24_6", -3500, 4316},
    {"CAKEDESK", -4200, 0},
    {"KABETANA2", -4200, 716},
    {"OBAKEPASS", -4200, 1316},
    {"HEKOMI", -4200, 1916},
    {"BINPASSUP", -4200, 2516},
    {"TETUGOUSIPASS", -4200, 3116},
    {"23_7", -4200, 3716},
    {"24_7", -4200, 4316},
    {"CAKEDESK1", -4900, 0},
    {"KABOTYA", -4900, 716},
    {"OBAKEPASSUP", -4900, 1316},
    {"KABOTYAPASS", -4900, 1916},
    {"BINPASSOPEN", -4900, 2516},
    {"UETANA2", -4900, 3116},
    {"23_8", -4900, 3716},
    {"24_8", -4900, 4316},
    {"CAKEDESK2", -5600, 0},
    {"SYOKIUEOPEN", -5600, 716},
    {"OBAKEPASSOPEN", -5600, 1316},
    {"KABOTYAPASSUP", -5600, 1916},
    {"CANDLEPASS", -5600, 2516},
    {"UETANA2UP", -5600, 3116},
    {"23_9", -5600, 3716},
    {"24_9", -5600, 4316},
    {"DONATUPASS", -6300, 0},
    {"BOUSI", -6300, 716},
    {"OTYA", -6300, 1316},
    {"KABOTYAPASSOPEN", -6300, 1916},
    {"CANDLEPASSUP", -6300, 2516},
    {"DENKI", -6300, 3116},
    {"23_10", -6300, 3716},
    {"24_10", -6300, 4316},
    {"DONATUPASSUP", -7000, 0},
    {"BOUSIPASS", -7000, 716},
    {"OTYAPASS", -7000, 1316},
    {"BIN", -7000, 1916},
    {"CANDLEPASSOPEN", -7000, 2516},
    {"DENKIOPEN", -7000, 3116},
    {"23_11", -7000, 3716},
    {"24_11", -7000, 4316},
    {"DONATUPASSOPEN", -7700, 0},
    {"BOUSIPASSUP", -7700, 716},
    {"OTYAPASSOPEN", -7700, 1316},
    {"BIN1", -7700, 1916},
    {"CAKEUP", -7700, 2516},
    {"DENKIOPENPUSH", -7700, 3116},
    {"23_12", -7700, 3716},
    {"24_12", -7700, 4316},
    {"AMEPASS", -8400, 0},
    {"BOUSIPASSOPEN", -8400, 716},
    {"SOTODESK", -8400, 1316},
    {"BIN2", -8400, 1916},
    {"KAMA", -8400, 2516},
    {"DROOM1", -8400, 3116},
    {"23_13", -8400, 3716},
    {"24_13", -8400, 4316},
    {"AMEPASSUP", -9100, 0},
    {"KATEN1", -9100, 716},
    {"CAKE", -9100, 1316},
    {"BIN3", -9100, 1916},
    {"DEKABOTYA1", -9100, 2516},
    {"DROOM2", -9100, 3116},
    {"23_14", -9100, 3716},
    {"24_14", -9100, 4316},
    {"AMEPASSOPEN", -9800, 0},
    {"KATEN2", -9800, 716},
    {"COOKY", -9800, 1316},
    {"MUKOU", -9800, 1916},
    {"DEKABOTYA2", -9800, 2516},
    {"DROOM3", -9800, 3116},
    {"23_15", -9800, 3716},
    {"24_15", -9800, 4316},
    {"1_16", -10500, 0},
    {"KATEN3", -10500, 716},
    {"SOTODESK2", -10500, 1316},
    {"HAKA", -10500, 1916},
    {"12_16", -10500, 2516},
    {"DROOM4", -10500, 3116},
    {"23_16", -10500, 3716},
    {"24_16", -10500, 4316},
    {"KATENPASS", -11200, 716},
    {"CAKEPASS", -11200, 1316},
    {"COOKYPASS", -11200, 1916},
    {"KATENPASSUP", -11900, 716},
    {"CAKEPASSOPEN", -11900, 1316},
    {"COOKYPASSUP", -11900, 1916},
    {"KATENPASSOPEN", -12600, 716},
    {"3_19", -12600, 1316},
    {"COOKYPASSOPEN", -12600, 1916},
    {"KABOTYAOPEN", -13300, 716},
    {"3_20", -13300, 1316},
    {"HAKAPASS", -13300, 1916},
    {"UETANA", -14000, 716},
    {"3_21", -14000, 1316},
    {"HAKAPASSOPEN", -14000, 1916},
};

TEST(ViewCatalogue, EveryViewSitsExactlyWhereThePlanPutsIt) {
  // The loop below only visits the views listed here, so the sizes are compared first; otherwise
  // an extra view in the catalogue would go unnoticed.
  ASSERT_EQ(viewCatalogue().size(), std::size(kPlacements));
  for (const auto& p : kPlacements) {
    const auto position = panelPositionOf(p.view);
    // An unknown name gives an empty optional, so the test has to stop here before the value is
    // read.
    ASSERT_TRUE(position.has_value()) << p.view;
    // Exact: the panel must land on the very pixel the view was drawn for.
    EXPECT_EQ(*position, (Vec3{p.x, p.y, 0})) << p.view;
  }
}

TEST(ViewCatalogue, NamesAreDistinctAndCellsAreNotShared) {
  std::set<std::string_view> names;
  std::set<std::pair<int, int>> cells;
  for (const ViewEntry& v : viewCatalogue()) {
    // insert() reports false in second when the element was there already, so the first repeated
    // name or cell fails with the view that repeats it.
    EXPECT_TRUE(names.insert(v.name).second) << v.name;
    EXPECT_TRUE(cells.insert({v.row, v.column}).second) << v.name;
    // Rows and columns count from 1, not from 0.
    EXPECT_GE(v.row, 1);
    EXPECT_LE(v.row, kCatalogueRows);
    EXPECT_GE(v.column, 1);
    EXPECT_LE(v.column, kCatalogueColumns);
  }
}

TEST(ViewCatalogue, HoldsTwelveWallsThirtyTwoNumberedCellsAndNinetyNineCloseUps) {
  int walls = 0, numbered = 0, closeUps = 0;
  for (const ViewEntry& v : viewCatalogue()) {
    // The search returns 0 only if the very first character is a digit. So 24_16 counts as
    // numbered, while CAKEDESK1, with its digit at the end, does not.
    const bool digits = v.name.find_first_of("0123456789") == 0;
    // Walls are sorted out first. DROOM1 does not begin with a digit either and would otherwise be
    // counted among the close-ups.
    if (isWallView(v.name)) {
      ++walls;
    } else if (digits) {
      ++numbered;
      // A numbered cell is named after its column.
      const auto column = v.name.substr(v.name.find('_') + 1);
      EXPECT_EQ(std::string(column), std::to_string(v.column)) << v.name;
    } else {
      ++closeUps;
    }
  }
  // The three groups add up to the whole catalogue: 12 + 32 + 99 = 143.
  EXPECT_EQ(walls, 12);
  EXPECT_EQ(numbered, 32);
  EXPECT_EQ(closeUps, 99);
}

// The names tried are near misses: other case, a space before or after, the beginning of a real
// name such as WALL or EU, and one number too far, as 24_17 where the row ends at 24_16. A lookup
// that trims, folds case or matches prefixes would accept some of them.
TEST(ViewCatalogue, LookupIsExactAndCaseSensitive) {
  for (const char* outside : {"wall_front", "Wall_Front", "WALL_FRONT ", " WALL_FRONT", "", "WALL",
                              "EU", "E ", "24_17", "UETANA3"}) {
    EXPECT_EQ(findView(outside), nullptr) << '"' << outside << '"';
    EXPECT_FALSE(panelPositionOf(outside).has_value()) << '"' << outside << '"';
  }
  // Short names that are prefixes of others are views of their own.
  EXPECT_EQ(*panelPositionOf("E"), (Vec3{-700, 0, 0}));
  EXPECT_EQ(*panelPositionOf("EUP"), (Vec3{-700, 1316, 0}));
  EXPECT_EQ(*panelPositionOf("EOPENUP"), (Vec3{-1400, 1316, 0}));
}

TEST(ViewCatalogue, FirstRowStepIsLongerThanTheOthers) {
  // 716 - 0 is the one long step; the later ones are 1316 - 716 = 600 and 4316 - 3716 = 600. With
  // 600 for the first step too, every view below the first row would be off by 116.
  EXPECT_EQ(panelPositionOf("WALL_RIGHT")->y - panelPositionOf("WALL_FRONT")->y, 716);
  EXPECT_EQ(panelPositionOf("WALL_BACK")->y - panelPositionOf("WALL_RIGHT")->y, 600);
  EXPECT_EQ(panelPositionOf("NWALL_LEFT")->y - panelPositionOf("NWALL_BACK")->y, 600);
}

// Each room is listed in the order of right turns, so the neighbours can be worked out from the
// index and compared with turnFrom in both directions.
TEST(WallRings, EachRoomTurnsRightThroughItsFourWallsAndLeftBack) {
  const std::vector<std::vector<std::string_view>> rooms = {
      {"WALL_FRONT", "WALL_RIGHT", "WALL_BACK", "WALL_LEFT"},
      {"NWALL_FRONT", "NWALL_RIGHT", "NWALL_BACK", "NWALL_LEFT"},
      {"DROOM1", "DROOM2", "DROOM3", "DROOM4"},
  };
  for (const auto& room : rooms) {
    for (size_t i = 0; i < room.size(); ++i) {
      const auto right = room[(i + 1) % 4];
      // Adding 3 modulo 4 is one step to the left without a negative index: from 0 it gives 3, so
      // WALL_FRONT turns left to WALL_LEFT.
      const auto left = room[(i + 3) % 4];
      EXPECT_EQ(turnFrom(room[i], 1), right) << room[i];
      EXPECT_EQ(turnFrom(room[i], -1), left) << room[i];
      // A step of 4 is a full circle, so turnFrom has to wrap round for steps larger than one as
      // well.
      EXPECT_EQ(turnFrom(room[i], 4), room[i]) << room[i];
      EXPECT_TRUE(isWallView(room[i]));
      EXPECT_NE(findView(room[i]), nullptr) << room[i];
    }
  }
  std::set<std::string_view> inRings;
  // A set keeps each name once, so with three rings of four walls a wall placed in two of them
  // would leave fewer than twelve.
  for (const WallRing& ring : wallRings()) inRings.insert(ring.walls.begin(), ring.walls.end());
  EXPECT_EQ(inRings.size(), 12u) << "a wall belongs to one ring only";
}

// For a view outside the rings turnFrom returns an empty name, which is how a caller can tell that
// there is nowhere to turn and keep the view it has.
TEST(WallRings, NothingButAWallTurns) {
  for (const char* view : {"DESK", "DENKIOPENPUSH", "24_16", "wall_front", ""}) {
    EXPECT_FALSE(isWallView(view)) << view;
    EXPECT_TRUE(turnFrom(view, 1).empty()) << view;
    EXPECT_TRUE(turnFrom(view, -1).empty()) << view;
  }
}

// Every close-up with the view its back control leads to.
struct Step {
  const char* view;
  const char* parent;
};
// The views that lead straight to a wall come first, then those that lead to another close-up. The
// name does not settle the parent: AMEPASSUP goes back to AMEPASS, but AMEPASSOPEN skips it and
// goes to WALL_RIGHT. The three shared close-ups, DESK, DEKABOTYA1 and SOTODESK, are listed with
// their usual parent only.
constexpr Step kBackSteps[] = {
    {"DENKI", "WALL_FRONT"},
    {"DENKIOPEN", "WALL_FRONT"},
    {"TOKEI", "WALL_FRONT"},
    {"UETANA", "WALL_FRONT"},
    {"UETANA2", "WALL_FRONT"},
    {"AMEPASS", "WALL_RIGHT"},
    {"AMEPASSOPEN", "WALL_RIGHT"},
    {"E", "WALL_RIGHT"},
    {"EOPENUP", "WALL_RIGHT"},
    {"SYOKISITA", "WALL_RIGHT"},
    {"SYOKIUE", "WALL_RIGHT"},
    {"SYOKIUEOPEN", "WALL_RIGHT"},
    {"KATEN1", "WALL_BACK"},
    {"KATEN2", "WALL_BACK"},
    {"KATEN3", "WALL_BACK"},
    {"DESK", "WALL_LEFT"},
    {"KABETANA", "WALL_LEFT"},
    {"KABETANA2", "WALL_LEFT"},
    {"KABETANAOPEN", "WALL_LEFT"},
    {"CANDLEPASS", "NWALL_FRONT"},
    {"CANDLEPASSOPEN", "NWALL_FRONT"},
    {"LASTPASS", "NWALL_FRONT"},
    {"LASTPASSOPEN", "NWALL_FRONT"},
    {"CARDPASS", "NWALL_RIGHT"},
    {"CARDPASSOPEN", "NWALL_RIGHT"},
    {"KAMA", "NWALL_RIGHT"},
    {"SOTODESK", "NWALL_RIGHT"},
    {"DEKABOTYA1", "NWALL_BACK"},
    {"HEKOMI", "NWALL_BACK"},
    {"SOTODESK2", "NWALL_BACK"},
    {"TETUGOUSI", "NWALL_LEFT"},
    {"MADOOBAKE", "DROOM3"},
    {"MADOOBAKEUP", "DROOM3"},
    {"AMEPASSUP", "AMEPASS"},
    {"BIN1", "BIN"},
    {"BIN2", "BIN"},
    {"BIN3", "BIN"},
    {"BINPASSUP", "BINPASS"},
    {"BOOKOPEN", "BOOK"},
    {"BOOKOPENUP", "BOOK"},
    {"BOOKUP", "BOOK"},
    {"BOUSIPASSUP", "BOUSIPASS"},
    {"CAKEUP", "CAKE"},
    {"CAKEDESK1", "CAKEDESK"},
    {"CAKEDESK2", "CAKEDESK"},
    {"CANDLEPASSUP", "CANDLEPASS"},
    {"CARDPASSUP", "CARDPASS"},
    {"BINPASS", "CARDPASSOPEN"},
    {"BINPASSOPEN", "CARDPASSOPEN"},
    {"SOTOKABOTYA", "CARDPASSOPEN"},
    {"COOKYPASSUP", "COOKYPASS"},
    {"CAKEDESK", "DESK"},
    {"OTYAPASS", "DESK"},
    {"OTYAPASSOPEN", "DESK"},
    {"DONATUPASSUP", "DONATUPASS"},
    {"EUP", "E"},
    {"COOKYPASS", "HAKA"},
    {"COOKYPASSOPEN", "HAKA"},
    {"BIN", "HEKOMI"},
    {"BOOK", "HEKOMI"},
    {"KABOTYAPASS", "HEKOMI"},
    {"KABOTYAPASSOPEN", "HEKOMI"},
    {"KABETANAUP", "KABETANA"},
    {"KABOTYA", "KABETANA2"},
    {"KABOTYAOPEN", "KABETANA2"},
    {"OBAKEPASS", "KABETANA2"},
    {"OBAKEPASSOPEN", "KABETANA2"},
    {"DONATUPASS", "KABETANAOPEN"},
    {"DONATUPASSOPEN", "KABETANAOPEN"},
    {"OTYA", "KABETANAOPEN"},
    {"KABOTYAPASSUP", "KABOTYAPASS"},
    {"KATENPASSUP", "KATENPASS"},
    {"KOUMORIPASSUP", "KOUMORIPASS"},
    {"LASTPASSUP", "LASTPASS"},
    {"SARAUP", "LASTPASSOPEN"},
    {"DEKABOTYA2", "MUKOU"},
    {"HAKA", "MUKOU"},
    {"OBAKEPASSUP", "OBAKEPASS"},
    {"CAKE", "SOTODESK"},
    {"COOKY", "SOTODESK"},
    {"HAKAPASS", "SOTODESK"},
    {"HAKAPASSOPEN", "SOTODESK"},
    {"CAKEPASS", "SOTODESK2"},
    {"CAKEPASSOPEN", "SOTODESK2"},
    {"CARD", "SOTODESK2"},
    {"BOUSIPASS", "SYOKISITA"},
    {"BOUSIPASSOPEN", "SYOKISITA"},
    {"RASINBAN", "SYOKISITA"},
    {"BOUSI", "SYOKIUEOPEN"},
    {"KATENPASS", "SYOKIUEOPEN"},
    {"KATENPASSOPEN", "SYOKIUEOPEN"},
    {"KOUMORIPASS", "SYOKIUEOPEN"},
    {"KOUMORIPASSOPEN", "SYOKIUEOPEN"},
    {"MUKOU", "TETUGOUSI"},
    {"TETUGOUSIPASS", "TETUGOUSI"},
    {"TETUGOUSIUP", "TETUGOUSI"},
    {"TOKEIUP", "TOKEI"},
    {"UETANA2UP", "UETANA2"},
};

TEST(BackTable, EveryCloseUpButOneStepsBackToItsListedParent) {
  // 98 is the 99 close-ups of the catalogue less DENKIOPENPUSH, which has no way back.
  ASSERT_EQ(backTable().size(), 98u);
  ASSERT_EQ(backTable().size(), std::size(kBackSteps));
  for (const auto& s : kBackSteps) EXPECT_EQ(parentOf(s.view), s.parent) << s.view;
  for (const BackStep& step : backTable()) {
    // A misspelt name at either end would be a view that cannot be shown, so both are looked up in
    // the catalogue.
    EXPECT_NE(findView(step.view), nullptr) << step.view;
    EXPECT_NE(findView(step.parent), nullptr) << step.parent;
    // A view that is its own parent would make the back control do nothing there.
    EXPECT_NE(step.view, step.parent);
  }
  // The close-ups without a parent: only the third room's doorway.
  for (const ViewEntry& v : viewCatalogue()) {
    const bool numbered = v.name.find_first_of("0123456789") == 0;
    // Goes through the catalogue rather than the table, so that a new close-up without a parent
    // fails here. Walls and numbered cells must have none, and parentOf says so with an empty
    // name.
    const bool expectsParent = !isWallView(v.name) && !numbered && v.name != "DENKIOPENPUSH";
    EXPECT_EQ(!parentOf(v.name).empty(), expectsParent) << v.name;
  }
}

// Follows the parents upwards from each close-up. One of the long chains is COOKYPASSUP,
// COOKYPASS, HAKA, MUKOU, TETUGOUSI, NWALL_LEFT, which takes five steps.
TEST(BackTable, EveryCloseUpReachesAWallByStepsBack) {
  for (const BackStep& step : backTable()) {
    std::string_view view = step.view;
    int steps = 0;
    // The limit of 10 steps keeps a circle of parents from hanging the test: the loop then ends on
    // a view that is not a wall, and the check after it fails. A chain that really needed more
    // than 10 steps would fail in the same way.
    while (!isWallView(view) && steps < 10) {
      view = parentOf(view);
      // A chain that breaks off before a wall stops the test, naming the close-up where it
      // started.
      ASSERT_FALSE(view.empty()) << step.view;
      ++steps;
    }
    EXPECT_TRUE(isWallView(view)) << step.view << " goes round in circles";
  }
}

TEST(BackTable, SharedCloseUpsHaveTwoParents) {
  struct Shared {
    const char* view;
    const char* usual;
    const char* alternative;
  } cases[] = {
      {"DESK", "WALL_LEFT", "WALL_BACK"},
      {"DEKABOTYA1", "NWALL_BACK", "NWALL_RIGHT"},
      {"SOTODESK", "NWALL_RIGHT", "NWALL_FRONT"},
  };
  // Sizes are compared because the loop would not notice a fourth shared close-up.
  ASSERT_EQ(sharedCloseUps().size(), std::size(cases));
  for (const auto& c : cases) {
    const SharedCloseUp* shared = findSharedCloseUp(c.view);
    ASSERT_NE(shared, nullptr) << c.view;
    // The usual parent comes from the back table and the alternative from the shared table, so an
    // entry is needed in both.
    EXPECT_EQ(parentOf(c.view), c.usual);
    EXPECT_EQ(shared->alternativeParent, c.alternative);
  }
  // CAKEDESK lies below the shared DESK but is not shared itself, and SOTODESK2 only begins like
  // SOTODESK, so the lookup has to compare whole names.
  EXPECT_EQ(findSharedCloseUp("CAKEDESK"), nullptr);
  EXPECT_EQ(findSharedCloseUp("SOTODESK2"), nullptr);
}

}  // namespace
}  // namespace tr
