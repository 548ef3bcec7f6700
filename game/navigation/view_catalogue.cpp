/*
 * Maps each view name to its cell in the world panel's grid and works out where the panel must
 * stand to show that cell. A name goes through findView to a catalogue entry, and the entry's row
 * and column then give the position. MoveManager::Display uses the name overload of
 * panelPositionOf and moves the panel only when a position comes back. The tables are compile-time
 * constants, so lookups share no changing state and need no set-up.
 */
#include "game/navigation/view_catalogue.h"

#include <iterator>

namespace tr {

namespace {

// Columns 1 to 16 fill all eight rows, but columns 17 to 21 hold only rows 2 to 4: 16 * 8 + 5 * 3
// = 143 entries. An entry's index therefore does not give its cell across the whole table, which
// is why row and column are written out. Rows must stay within 1 to 8, as they index kRowY
// unchecked, and names must be unique, since findView stops at the first match.
constexpr ViewEntry kCatalogue[] = {
    // Column 1.
    {"WALL_FRONT", 1, 1},
    {"WALL_RIGHT", 2, 1},
    {"WALL_BACK", 3, 1},
    {"WALL_LEFT", 4, 1},
    {"NWALL_FRONT", 5, 1},
    {"NWALL_RIGHT", 6, 1},
    {"NWALL_BACK", 7, 1},
    {"NWALL_LEFT", 8, 1},
    // Column 2.
    {"E", 1, 2},
    {"SYOKIUE", 2, 2},
    {"EUP", 3, 2},
    {"CARD", 4, 2},
    {"BOOK", 5, 2},
    {"LASTPASS", 6, 2},
    {"MADOOBAKE", 7, 2},
    {"24_2", 8, 2},
    // Column 3.
    {"KABETANA", 1, 3},
    {"SYOKISITA", 2, 3},
    {"EOPENUP", 3, 3},
    {"CARDPASS", 4, 3},
    {"BOOKUP", 5, 3},
    {"LASTPASSUP", 6, 3},
    {"MADOOBAKEUP", 7, 3},
    {"24_3", 8, 3},
    // Column 4.
    {"KABETANAUP", 1, 4},
    {"RASINBAN", 2, 4},
    {"KOUMORIPASS", 3, 4},
    {"CARDPASSUP", 4, 4},
    {"BOOKOPEN", 5, 4},
    {"LASTPASSOPEN", 6, 4},
    {"SARAUP", 7, 4},
    {"24_4", 8, 4},
    // Column 5.
    {"KABETANAOPEN", 1, 5},
    {"TOKEI", 2, 5},
    {"KOUMORIPASSUP", 3, 5},
    {"CARDPASSOPEN", 4, 5},
    {"BOOKOPENUP", 5, 5},
    {"TETUGOUSI", 6, 5},
    {"23_5", 7, 5},
    {"24_5", 8, 5},
    // Column 6.
    {"DESK", 1, 6},
    {"TOKEIUP", 2, 6},
    {"KOUMORIPASSOPEN", 3, 6},
    {"SOTOKABOTYA", 4, 6},
    {"BINPASS", 5, 6},
    {"TETUGOUSIUP", 6, 6},
    {"23_6", 7, 6},
    {"24_6", 8, 6},
    // Column 7.
    {"CAKEDESK", 1, 7},
    {"KABETANA2", 2, 7},
    {"OBAKEPASS", 3, 7},
    {"HEKOMI", 4, 7},
    {"BINPASSUP", 5, 7},
    {"TETUGOUSIPASS", 6, 7},
    {"23_7", 7, 7},
    {"24_7", 8, 7},
    // Column 8.
    {"CAKEDESK1", 1, 8},
    {"KABOTYA", 2, 8},
    {"OBAKEPASSUP", 3, 8},
    {"KABOTYAPASS", 4, 8},
    {"BINPASSOPEN", 5, 8},
    {"UETANA2", 6, 8},
    {"23_8", 7, 8},
    {"24_8", 8, 8},
    // Column 9.
    {"CAKEDESK2", 1, 9},
    {"SYOKIUEOPEN", 2, 9},
    {"OBAKEPASSOPEN", 3, 9},
    {"KABOTYAPASSUP", 4, 9},
    {"CANDLEPASS", 5, 9},
    {"UETANA2UP", 6, 9},
    {"23_9", 7, 9},
    {"24_9", 8, 9},
    // Column 10.
    {"DONATUPASS", 1, 10},
    {"BOUSI", 2, 10},
    {"OTYA", 3, 10},
    {"KABOTYAPASSOPEN", 4, 10},
    {"CANDLEPASSUP", 5, 10},
    {"DENKI", 6, 10},
    {"23_10", 7, 10},
    {"24_10", 8, 10},
    // Column 11.
    {"DONATUPASSUP", 1, 11},
    {"BOUSIPASS", 2, 11},
    {"OTYAPASS", 3, 11},
    {"BIN", 4, 11},
    {"CANDLEPASSOPEN", 5, 11},
    {"DENKIOPEN", 6, 11},
    {"23_11", 7, 11},
    {"24_11", 8, 11},
    // Column 12.
    {"DONATUPASSOPEN", 1, 12},
    {"BOUSIPASSUP", 2, 12},
    {"OTYAPASSOPEN", 3, 12},
    {"BIN1", 4, 12},
    {"CAKEUP", 5, 12},
    {"DENKIOPENPUSH", 6, 12},
    {"23_12", 7, 12},
    {"24_12", 8, 12},
    // Column 13.
    {"AMEPASS", 1, 13},
    {"BOUSIPASSOPEN", 2, 13},
    {"SOTODESK", 3, 13},
    {"BIN2", 4, 13},
    {"KAMA", 5, 13},
    {"DROOM1", 6, 13},
    {"23_13", 7, 13},
    {"24_13", 8, 13},
    // Column 14.
    {"AMEPASSUP", 1, 14},
    {"KATEN1", 2, 14},
    {"CAKE", 3, 14},
    {"BIN3", 4, 14},
    {"DEKABOTYA1", 5, 14},
    {"DROOM2", 6, 14},
    {"23_14", 7, 14},
    {"24_14", 8, 14},
    // Column 15.
    {"AMEPASSOPEN", 1, 15},
    {"KATEN2", 2, 15},
    {"COOKY", 3, 15},
    {"MUKOU", 4, 15},
    {"DEKABOTYA2", 5, 15},
    {"DROOM3", 6, 15},
    {"23_15", 7, 15},
    {"24_15", 8, 15},
    // Column 16.
    {"1_16", 1, 16},
    {"KATEN3", 2, 16},
    {"SOTODESK2", 3, 16},
    {"HAKA", 4, 16},
    {"12_16", 5, 16},
    {"DROOM4", 6, 16},
    {"23_16", 7, 16},
    {"24_16", 8, 16},
    // Column 17.
    {"KATENPASS", 2, 17},
    {"CAKEPASS", 3, 17},
    {"COOKYPASS", 4, 17},
    // Column 18.
    {"KATENPASSUP", 2, 18},
    {"CAKEPASSOPEN", 3, 18},
    {"COOKYPASSUP", 4, 18},
    // Column 19.
    {"KATENPASSOPEN", 2, 19},
    {"3_19", 3, 19},
    {"COOKYPASSOPEN", 4, 19},
    // Column 20.
    {"KABOTYAOPEN", 2, 20},
    {"3_20", 3, 20},
    {"HAKAPASS", 4, 20},
    // Column 21.
    {"UETANA", 2, 21},
    {"3_21", 3, 21},
    {"HAKAPASSOPEN", 4, 21},
};

// Stops the build when an entry is lost or added without updating the count. It does not notice a
// repeated name or two views given the same cell.
static_assert(std::size(kCatalogue) == 143);

// Panel y for each row. The first row sits 716 above the second; the rest are 600 apart.
constexpr float kRowY[kCatalogueRows] = {0, 716, 1316, 1916, 2516, 3116, 3716, 4316};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run.
std::span<const ViewEntry> viewCatalogue() {
  return kCatalogue;
}

// A linear scan of at most 143 names. The pointer leads into the static table, so callers may keep
// it and must not free it.
const ViewEntry* findView(std::string_view name) {
  for (const ViewEntry& cell : kCatalogue) {
    if (cell.name == name) return &cell;
  }
  return nullptr;
}

// The panel moves left by one cell width for each column before the wanted one, hence the minus
// sign and the column - 1. RASINBAN in row 2, column 4 gives x = -700 * 3 = -2100 and y = kRowY[1]
// = 716. The entry's row is trusted to be 1 to 8.
Vec3 panelPositionOf(const ViewEntry& cell) {
  return Vec3{-kCellWidth * static_cast<float>(cell.column - 1), kRowY[cell.row - 1], 0};
}

std::optional<Vec3> panelPositionOf(std::string_view name) {
  const ViewEntry* cell = findView(name);
  // An unknown name yields no value instead of a zero vector, because {0, 0, 0} is a real
  // position: the one that shows WALL_FRONT in row 1, column 1.
  if (cell == nullptr) return std::nullopt;
  return panelPositionOf(*cell);
}

}  // namespace tr
