/*
 * Holds the view catalogue, the wall rings and the back table to copies of the room plan written
 * out below. kPlanGrid is the reference for names, cells and panel positions, kPlanFamilies for
 * where a step back leads. Both plans are compared in two directions: planned entries are looked
 * up one by one, then the whole set or map is compared, so an extra entry fails as a missing one
 * does. The tables are also checked against each other, since ring walls and both ends of a back
 * step must be catalogued views. The tests share only constants, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/navigation/back_table.h"
#include "game/navigation/view_catalogue.h"
#include "game/navigation/wall_rings.h"
#include "print_vec.h"

namespace tr {
namespace {

// The catalogue as the room plan draws it: a column of the panel with its x, and the view in
// each of its eight rows ("" for an empty cell). The rows' y are not evenly spaced.
struct PlanColumn {
  float x;
  // All eight cells have to be written out, empty ones as "". A shorter list would leave null
  // pointers at the end, and building a string_view from null is undefined behaviour.
  const char* rows[8];
};
// The order of the entries counts as well as x, because a view's catalogue column is expected to
// be its index here plus one. BOOK, at index 1, belongs to column 2 at x = -700. Swapping two
// entries breaks the test even if each keeps its x.
const PlanColumn kPlanGrid[] = {
    {0,
     {"WALL_FRONT", "WALL_RIGHT", "WALL_BACK", "WALL_LEFT", "NWALL_FRONT", "NWALL_RIGHT",
      "NWALL_BACK", "NWALL_LEFT"}},
    {-700, {"E", "SYOKIUE", "EUP", "CARD", "BOOK", "LASTPASS", "MADOOBAKE", "24_2"}},
    {-1400,
     {"KABETANA", "SYOKISITA", "EOPENUP", "CARDPASS", "BOOKUP", "LASTPASSUP", "MADOOBAKEUP",
      "24_3"}},
    {-2100,
     {"KABETANAUP", "RASINBAN", "KOUMORIPASS", "CARDPASSUP", "BOOKOPEN", "LASTPASSOPEN", "SARAUP",
      "24_4"}},
    {-2800,
     {"KABETANAOPEN", "TOKEI", "KOUMORIPASSUP", "CARDPASSOPEN", "BOOKOPENUP", "TETUGOUSI", "23_5",
      "24_5"}},
    {-3500,
     {"DESK", "TOKEIUP", "KOUMORIPASSOPEN", "SOTOKABOTYA", "BINPASS", "TETUGOUSIUP", "23_6",
      "24_6"}},
    {-4200,
     {"CAKEDESK", "KABETANA2", "OBAKEPASS", "HEKOMI", "BINPASSUP", "TETUGOUSIPASS", "23_7",
      "24_7"}},
    {-4900,
     {"CAKEDESK1", "KABOTYA", "OBAKEPASSUP", "KABOTYAPASS", "BINPASSOPEN", "UETANA2", "23_8",
      "24_8"}},
    {-5600,
     {"CAKEDESK2", "SYOKIUEOPEN", "OBAKEPASSOPEN", "KABOTYAPASSUP", "CANDLEPASS", "UETANA2UP",
      "23_9", "24_9"}},
    {-6300,
     {"DONATUPASS", "BOUSI", "OTYA", "KABOTYAPASSOPEN", "CANDLEPASSUP", "DENKI", "23_10", "24_10"}},
    {-7000,
     {"DONATUPASSUP", "BOUSIPASS", "OTYAPASS", "BIN", "CANDLEPASSOPEN", "DENKIOPEN", "23_11",
      "24_11"}},
    {-7700,
     {"DONATUPASSOPEN", "BOUSIPASSUP", "OTYAPASSOPEN", "BIN1", "CAKEUP", "DENKIOPENPUSH", "23_12",
      "24_12"}},
    {-8400, {"AMEPASS", "BOUSIPASSOPEN", "SOTODESK", "BIN2", "KAMA", "DROOM1", "23_13", "24_13"}},
    {-9100, {"AMEPASSUP", "KATEN1", "CAKE", "BIN3", "DEKABOTYA1", "DROOM2", "23_14", "24_14"}},
    {-9800, {"AMEPASSOPEN", "KATEN2", "COOKY", "MUKOU", "DEKABOTYA2", "DROOM3", "23_15", "24_15"}},
    {-10500, {"1_16", "KATEN3", "SOTODESK2", "HAKA", "12_16", "DROOM4", "23_16", "24_16"}},
    {-11200, {"", "KATENPASS", "CAKEPASS", "COOKYPASS", "", "", "", ""}},
    {-11900, {"", "KATENPASSUP", "CAKEPASSOPEN", "COOKYPASSUP", "", "", "", ""}},
    {-12600, {"", "KATENPASSOPEN", "3_19", "COOKYPASSOPEN", "", "", "", ""}},
    {-13300, {"", "KABOTYAOPEN", "3_20", "HAKAPASS", "", "", "", ""}},
    {-14000, {"", "UETANA", "3_21", "HAKAPASSOPEN", "", "", "", ""}},
};
// Indexed from zero, while the catalogue counts rows from one. The third row is 716 + 600 = 1316,
// so multiplying the row by a fixed step would not give these values.
constexpr float kRowY[8] = {0, 716, 1316, 1916, 2516, 3116, 3716, 4316};

TEST(ViewCatalogue, EveryViewSitsExactlyWhereThePlanPutsIt) {
  std::set<std::string_view> planned;
  for (std::size_t column = 0; column < std::size(kPlanGrid); ++column) {
    for (std::size_t row = 0; row < 8; ++row) {
      const std::string_view view = kPlanGrid[column].rows[row];
      // Columns 17 to 21 fill only rows 2 to 4. Their blanks are no views and must not enter the
      // planned set, or the comparison at the end would look for a view with an empty name.
      if (view.empty()) continue;
      SCOPED_TRACE(std::string(view));
      planned.insert(view);
      const auto position = panelPositionOf(view);
      // An assertion that ends the test, since the next check dereferences the optional.
      ASSERT_TRUE(position.has_value());
      // Exact: the panel must land on the very pixel the view was drawn for.
      EXPECT_EQ(*position, (Vec3{kPlanGrid[column].x, kRowY[row], 0}));
      const ViewEntry* entry = findView(view);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->column, static_cast<int>(column) + 1);
      EXPECT_EQ(entry->row, static_cast<int>(row) + 1);
    }
  }
  std::set<std::string_view> catalogued;
  for (const ViewEntry& v : viewCatalogue()) catalogued.insert(v.name);
  // The loop above proves that the planned views are catalogued. This adds the other direction: a
  // catalogue entry absent from the plan makes the sets differ.
  EXPECT_EQ(catalogued, planned) << "the catalogue holds views the plan does not, or lacks some";
}

TEST(ViewCatalogue, NamesAreDistinctAndCellsAreNotShared) {
  std::set<std::string_view> names;
  std::set<std::pair<int, int>> cells;
  for (const ViewEntry& v : viewCatalogue()) {
    // insert() reports false in second when the value is already in the set, which is how a
    // repeated name, or a cell used twice below, shows up.
    EXPECT_TRUE(names.insert(v.name).second) << v.name;
    EXPECT_TRUE(cells.insert({v.row, v.column}).second) << v.name;
    EXPECT_GE(v.row, 1);
    EXPECT_LE(v.row, kCatalogueRows);
    EXPECT_GE(v.column, 1);
    EXPECT_LE(v.column, kCatalogueColumns);
  }
}

// The three counts add up to 143, which matches the plan: 21 columns of 8 cells make 168, less 25
// blanks.
TEST(ViewCatalogue, HoldsTwelveWallsThirtyTwoNumberedCellsAndNinetyNineCloseUps) {
  int walls = 0, numbered = 0, closeUps = 0;
  for (const ViewEntry& v : viewCatalogue()) {
    // Only a leading digit marks a numbered cell. CAKEDESK1 has its digit at the end and counts as
    // a close-up; DROOM1 is caught earlier by the wall check.
    const bool digits = v.name.find_first_of("0123456789") == 0;
    if (isWallView(v.name)) {
      ++walls;
    } else if (digits) {
      ++numbered;
      // A numbered cell is named after its column.
      const auto column = v.name.substr(v.name.find('_') + 1);
      // For 24_13 the part after the underscore is 13, the column it must sit in. A name without
      // an underscore would be compared whole, because npos + 1 wraps round to 0.
      EXPECT_EQ(std::string(column), std::to_string(v.column)) << v.name;
    } else {
      ++closeUps;
    }
  }
  EXPECT_EQ(walls, 12);
  EXPECT_EQ(numbered, 32);
  EXPECT_EQ(closeUps, 99);
}

TEST(ViewCatalogue, LookupIsExactAndCaseSensitive) {
  // Near misses of real names: wrong case, stray spaces, a cut-off name, and numbers one past the
  // last in their series, such as 24_17 after 24_16.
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

// Repeats the spacing with literal numbers, independently of kRowY, so that a mistake made in both
// the catalogue and that array would still show.
TEST(ViewCatalogue, FirstRowStepIsLongerThanTheOthers) {
  EXPECT_EQ(panelPositionOf("WALL_RIGHT")->y - panelPositionOf("WALL_FRONT")->y, 716);
  EXPECT_EQ(panelPositionOf("WALL_BACK")->y - panelPositionOf("WALL_RIGHT")->y, 600);
  EXPECT_EQ(panelPositionOf("NWALL_LEFT")->y - panelPositionOf("NWALL_BACK")->y, 600);
}

TEST(WallRings, EachRoomTurnsRightThroughItsFourWallsAndLeftBack) {
  const std::vector<std::vector<std::string_view>> rooms = {
      {"WALL_FRONT", "WALL_RIGHT", "WALL_BACK", "WALL_LEFT"},
      {"NWALL_FRONT", "NWALL_RIGHT", "NWALL_BACK", "NWALL_LEFT"},
      {"DROOM1", "DROOM2", "DROOM3", "DROOM4"},
  };
  for (const auto& room : rooms) {
    for (size_t i = 0; i < room.size(); ++i) {
      const auto right = room[(i + 1) % 4];
      // Adding 3 modulo 4 steps one place back without taking the unsigned index below zero. For i
      // = 0 the left neighbour is room[3] and the right one is room[1].
      const auto left = room[(i + 3) % 4];
      EXPECT_EQ(turnFrom(room[i], 1), right) << room[i];
      EXPECT_EQ(turnFrom(room[i], -1), left) << room[i];
      // Four turns go once round the ring, so a turn count larger than one has to wrap as well.
      EXPECT_EQ(turnFrom(room[i], 4), room[i]) << room[i];
      EXPECT_TRUE(isWallView(room[i]));
      EXPECT_NE(findView(room[i]), nullptr) << room[i];
    }
  }
  std::set<std::string_view> inRings;
  // Pours the walls of all rings into one set. Three rooms of four give 12 names; a wall repeated
  // in place of another would leave fewer.
  for (const WallRing& ring : wallRings()) inRings.insert(ring.walls.begin(), ring.walls.end());
  EXPECT_EQ(inRings.size(), 12u) << "a wall belongs to one ring only";
}

TEST(WallRings, NothingButAWallTurns) {
  // DESK and 24_16 are catalogued views, so being in the catalogue is not enough to turn. The
  // refusal is an empty view, which callers have to test for.
  for (const char* view : {"DESK", "DENKIOPENPUSH", "24_16", "wall_front", ""}) {
    EXPECT_FALSE(isWallView(view)) << view;
    EXPECT_TRUE(turnFrom(view, 1).empty()) << view;
    EXPECT_TRUE(turnFrom(view, -1).empty()) << view;
  }
}

// The back table as the room plan lists it: each parent with the close-ups that step back to
// it (the shared close-ups under the parent of their usual way).
struct Family {
  const char* parent;
  std::vector<const char*> views;
};
// A view may stand once as a close-up and also be a parent: HEKOMI steps back to NWALL_BACK and is
// itself where BIN steps back to.
const std::vector<Family> kPlanFamilies = {
    {"WALL_FRONT", {"DENKI", "DENKIOPEN", "TOKEI", "UETANA", "UETANA2"}},
    {"WALL_RIGHT",
     {"AMEPASS", "AMEPASSOPEN", "E", "EOPENUP", "SYOKISITA", "SYOKIUE", "SYOKIUEOPEN"}},
    {"WALL_BACK", {"KATEN1", "KATEN2", "KATEN3"}},
    {"WALL_LEFT", {"DESK", "KABETANA", "KABETANA2", "KABETANAOPEN"}},
    {"NWALL_FRONT", {"CANDLEPASS", "CANDLEPASSOPEN", "LASTPASS", "LASTPASSOPEN"}},
    {"NWALL_RIGHT", {"CARDPASS", "CARDPASSOPEN", "KAMA", "SOTODESK"}},
    {"NWALL_BACK", {"DEKABOTYA1", "HEKOMI", "SOTODESK2"}},
    {"NWALL_LEFT", {"TETUGOUSI"}},
    {"DROOM3", {"MADOOBAKE", "MADOOBAKEUP"}},
    {"AMEPASS", {"AMEPASSUP"}},
    {"BIN", {"BIN1", "BIN2", "BIN3"}},
    {"BINPASS", {"BINPASSUP"}},
    {"BOOK", {"BOOKOPEN", "BOOKOPENUP", "BOOKUP"}},
    {"BOUSIPASS", {"BOUSIPASSUP"}},
    {"CAKE", {"CAKEUP"}},
    {"CAKEDESK", {"CAKEDESK1", "CAKEDESK2"}},
    {"CANDLEPASS", {"CANDLEPASSUP"}},
    {"CARDPASS", {"CARDPASSUP"}},
    {"CARDPASSOPEN", {"BINPASS", "BINPASSOPEN", "SOTOKABOTYA"}},
    {"COOKYPASS", {"COOKYPASSUP"}},
    {"DESK", {"CAKEDESK", "OTYAPASS", "OTYAPASSOPEN"}},
    {"DONATUPASS", {"DONATUPASSUP"}},
    {"E", {"EUP"}},
    {"HAKA", {"COOKYPASS", "COOKYPASSOPEN"}},
    {"HEKOMI", {"BIN", "BOOK", "KABOTYAPASS", "KABOTYAPASSOPEN"}},
    {"KABETANA", {"KABETANAUP"}},
    {"KABETANA2", {"KABOTYA", "KABOTYAOPEN", "OBAKEPASS", "OBAKEPASSOPEN"}},
    {"KABETANAOPEN", {"DONATUPASS", "DONATUPASSOPEN", "OTYA"}},
    {"KABOTYAPASS", {"KABOTYAPASSUP"}},
    {"KATENPASS", {"KATENPASSUP"}},
    {"KOUMORIPASS", {"KOUMORIPASSUP"}},
    {"LASTPASS", {"LASTPASSUP"}},
    {"LASTPASSOPEN", {"SARAUP"}},
    {"MUKOU", {"DEKABOTYA2", "HAKA"}},
    {"OBAKEPASS", {"OBAKEPASSUP"}},
    {"SOTODESK", {"CAKE", "COOKY", "HAKAPASS", "HAKAPASSOPEN"}},
    {"SOTODESK2", {"CAKEPASS", "CAKEPASSOPEN", "CARD"}},
    {"SYOKISITA", {"BOUSIPASS", "BOUSIPASSOPEN", "RASINBAN"}},
    {"SYOKIUEOPEN", {"BOUSI", "KATENPASS", "KATENPASSOPEN", "KOUMORIPASS", "KOUMORIPASSOPEN"}},
    {"TETUGOUSI", {"MUKOU", "TETUGOUSIPASS", "TETUGOUSIUP"}},
    {"TOKEI", {"TOKEIUP"}},
    {"UETANA2", {"UETANA2UP"}},
};

TEST(BackTable, EveryCloseUpButOneStepsBackToItsListedParent) {
  std::map<std::string_view, std::string_view> planned;
  for (const Family& family : kPlanFamilies) {
    for (const char* view : family.views) {
      // emplace() does not overwrite an existing key, so a view placed under two parents is
      // reported here instead of silently keeping one of them.
      EXPECT_TRUE(planned.emplace(view, family.parent).second) << view << " is listed twice";
      EXPECT_EQ(parentOf(view), family.parent) << view;
    }
  }
  std::map<std::string_view, std::string_view> table;
  for (const BackStep& step : backTable()) table.emplace(step.view, step.parent);
  EXPECT_EQ(table, planned);
  for (const BackStep& step : backTable()) {
    EXPECT_NE(findView(step.view), nullptr) << step.view;
    EXPECT_NE(findView(step.parent), nullptr) << step.parent;
    EXPECT_NE(step.view, step.parent);
  }
  // The close-ups without a parent: only the third room's doorway.
  for (const ViewEntry& v : viewCatalogue()) {
    const bool numbered = v.name.find_first_of("0123456789") == 0;
    // Walls, numbered cells and DENKIOPENPUSH must give an empty parent; the remaining catalogued
    // views must give one. A new close-up therefore needs an entry in the back table too.
    const bool expectsParent = !isWallView(v.name) && !numbered && v.name != "DENKIOPENPUSH";
    EXPECT_EQ(!parentOf(v.name).empty(), expectsParent) << v.name;
  }
}

TEST(BackTable, EveryCloseUpReachesAWallByStepsBack) {
  for (const BackStep& step : backTable()) {
    std::string_view view = step.view;
    int steps = 0;
    // The limit of ten keeps a cycle from hanging the test; the check after the loop then fails.
    // The longest way in the plan takes five steps: COOKYPASSUP, COOKYPASS, HAKA, MUKOU,
    // TETUGOUSI, NWALL_LEFT.
    while (!isWallView(view) && steps < 10) {
      view = parentOf(view);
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
  // Equal sizes rule out a further shared close-up that the cases below would not notice.
  ASSERT_EQ(sharedCloseUps().size(), std::size(cases));
  for (const auto& c : cases) {
    const SharedCloseUp* shared = findSharedCloseUp(c.view);
    ASSERT_NE(shared, nullptr) << c.view;
    EXPECT_EQ(parentOf(c.view), c.usual);
    // parentOf() knows only the usual parent; the second one is found through the shared entry
    // alone.
    EXPECT_EQ(shared->alternativeParent, c.alternative);
  }
  // Both names contain that of a shared close-up, DESK and SOTODESK, but have a single parent, so
  // the lookup must compare whole names.
  EXPECT_EQ(findSharedCloseUp("CAKEDESK"), nullptr);
  EXPECT_EQ(findSharedCloseUp("SOTODESK2"), nullptr);
}

}  // namespace
}  // namespace tr
