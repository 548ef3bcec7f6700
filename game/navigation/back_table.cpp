#include "game/navigation/back_table.h"

#include <iterator>

namespace tr {

namespace {

constexpr BackStep kBackTable[] = {
    // Back to "WALL_FRONT".
    {"DENKI", "WALL_FRONT"},
    {"DENKIOPEN", "WALL_FRONT"},
    {"TOKEI", "WALL_FRONT"},
    {"UETANA", "WALL_FRONT"},
    {"UETANA2", "WALL_FRONT"},
    // Back to "WALL_RIGHT".
    {"AMEPASS", "WALL_RIGHT"},
    {"AMEPASSOPEN", "WALL_RIGHT"},
    {"E", "WALL_RIGHT"},
    {"EOPENUP", "WALL_RIGHT"},
    {"SYOKISITA", "WALL_RIGHT"},
    {"SYOKIUE", "WALL_RIGHT"},
    {"SYOKIUEOPEN", "WALL_RIGHT"},
    // Back to "WALL_BACK".
    {"KATEN1", "WALL_BACK"},
    {"KATEN2", "WALL_BACK"},
    {"KATEN3", "WALL_BACK"},
    // Back to "WALL_LEFT".
    {"DESK", "WALL_LEFT"},
    {"KABETANA", "WALL_LEFT"},
    {"KABETANA2", "WALL_LEFT"},
    {"KABETANAOPEN", "WALL_LEFT"},
    // Back to "NWALL_FRONT".
    {"CANDLEPASS", "NWALL_FRONT"},
    {"CANDLEPASSOPEN", "NWALL_FRONT"},
    {"LASTPASS", "NWALL_FRONT"},
    {"LASTPASSOPEN", "NWALL_FRONT"},
    // Back to "NWALL_RIGHT".
    {"CARDPASS", "NWALL_RIGHT"},
    {"CARDPASSOPEN", "NWALL_RIGHT"},
    {"KAMA", "NWALL_RIGHT"},
    {"SOTODESK", "NWALL_RIGHT"},
    // Back to "NWALL_BACK".
    {"DEKABOTYA1", "NWALL_BACK"},
    {"HEKOMI", "NWALL_BACK"},
    {"SOTODESK2", "NWALL_BACK"},
    // Back to "NWALL_LEFT".
    {"TETUGOUSI", "NWALL_LEFT"},
    // Back to "DROOM3".
    {"MADOOBAKE", "DROOM3"},
    {"MADOOBAKEUP", "DROOM3"},
    // Back to "AMEPASS".
    {"AMEPASSUP", "AMEPASS"},
    // Back to "BIN".
    {"BIN1", "BIN"},
    {"BIN2", "BIN"},
    {"BIN3", "BIN"},
    // Back to "BINPASS".
    {"BINPASSUP", "BINPASS"},
    // Back to "BOOK".
    {"BOOKOPEN", "BOOK"},
    {"BOOKOPENUP", "BOOK"},
    {"BOOKUP", "BOOK"},
    // Back to "BOUSIPASS".
    {"BOUSIPASSUP", "BOUSIPASS"},
    // Back to "CAKE".
    {"CAKEUP", "CAKE"},
    // Back to "CAKEDESK".
    {"CAKEDESK1", "CAKEDESK"},
    {"CAKEDESK2", "CAKEDESK"},
    // Back to "CANDLEPASS".
    {"CANDLEPASSUP", "CANDLEPASS"},
    // Back to "CARDPASS".
    {"CARDPASSUP", "CARDPASS"},
    // Back to "CARDPASSOPEN".
    {"BINPASS", "CARDPASSOPEN"},
    {"BINPASSOPEN", "CARDPASSOPEN"},
    {"SOTOKABOTYA", "CARDPASSOPEN"},
    // Back to "COOKYPASS".
    {"COOKYPASSUP", "COOKYPASS"},
    // Back to "DESK".
    {"CAKEDESK", "DESK"},
    {"OTYAPASS", "DESK"},
    {"OTYAPASSOPEN", "DESK"},
    // Back to "DONATUPASS".
    {"DONATUPASSUP", "DONATUPASS"},
    // Back to "E".
    {"EUP", "E"},
    // Back to "HAKA".
    {"COOKYPASS", "HAKA"},
    {"COOKYPASSOPEN", "HAKA"},
    // Back to "HEKOMI".
    {"BIN", "HEKOMI"},
    {"BOOK", "HEKOMI"},
    {"KABOTYAPASS", "HEKOMI"},
    {"KABOTYAPASSOPEN", "HEKOMI"},
    // Back to "KABETANA".
    {"KABETANAUP", "KABETANA"},
    // Back to "KABETANA2".
    {"KABOTYA", "KABETANA2"},
    {"KABOTYAOPEN", "KABETANA2"},
    {"OBAKEPASS", "KABETANA2"},
    {"OBAKEPASSOPEN", "KABETANA2"},
    // Back to "KABETANAOPEN".
    {"DONATUPASS", "KABETANAOPEN"},
    {"DONATUPASSOPEN", "KABETANAOPEN"},
    {"OTYA", "KABETANAOPEN"},
    // Back to "KABOTYAPASS".
    {"KABOTYAPASSUP", "KABOTYAPASS"},
    // Back to "KATENPASS".
    {"KATENPASSUP", "KATENPASS"},
    // Back to "KOUMORIPASS".
    {"KOUMORIPASSUP", "KOUMORIPASS"},
    // Back to "LASTPASS".
    {"LASTPASSUP", "LASTPASS"},
    // Back to "LASTPASSOPEN".
    {"SARAUP", "LASTPASSOPEN"},
    // Back to "MUKOU".
    {"DEKABOTYA2", "MUKOU"},
    {"HAKA", "MUKOU"},
    // Back to "OBAKEPASS".
    {"OBAKEPASSUP", "OBAKEPASS"},
    // Back to "SOTODESK".
    {"CAKE", "SOTODESK"},
    {"COOKY", "SOTODESK"},
    {"HAKAPASS", "SOTODESK"},
    {"HAKAPASSOPEN", "SOTODESK"},
    // Back to "SOTODESK2".
    {"CAKEPASS", "SOTODESK2"},
    {"CAKEPASSOPEN", "SOTODESK2"},
    {"CARD", "SOTODESK2"},
    // Back to "SYOKISITA".
    {"BOUSIPASS", "SYOKISITA"},
    {"BOUSIPASSOPEN", "SYOKISITA"},
    {"RASINBAN", "SYOKISITA"},
    // Back to "SYOKIUEOPEN".
    {"BOUSI", "SYOKIUEOPEN"},
    {"KATENPASS", "SYOKIUEOPEN"},
    {"KATENPASSOPEN", "SYOKIUEOPEN"},
    {"KOUMORIPASS", "SYOKIUEOPEN"},
    {"KOUMORIPASSOPEN", "SYOKIUEOPEN"},
    // Back to "TETUGOUSI".
    {"MUKOU", "TETUGOUSI"},
    {"TETUGOUSIPASS", "TETUGOUSI"},
    {"TETUGOUSIUP", "TETUGOUSI"},
    // Back to "TOKEI".
    {"TOKEIUP", "TOKEI"},
    // Back to "UETANA2".
    {"UETANA2UP", "UETANA2"},
};

static_assert(std::size(kBackTable) == 98);

constexpr SharedCloseUp kSharedCloseUps[] = {
    {"DESK", "WALL_BACK"},
    {"DEKABOTYA1", "NWALL_RIGHT"},
    {"SOTODESK", "NWALL_FRONT"},
};

}  // namespace

std::span<const BackStep> backTable() {
  return kBackTable;
}
std::span<const SharedCloseUp> sharedCloseUps() {
  return kSharedCloseUps;
}

std::string_view parentOf(std::string_view view) {
  for (const BackStep& step : kBackTable) {
    if (step.view == view) return step.parent;
  }
  return {};
}

const SharedCloseUp* findSharedCloseUp(std::string_view view) {
  for (const SharedCloseUp& shared : kSharedCloseUps) {
    if (shared.view == view) return &shared;
  }
  return nullptr;
}

}  // namespace tr
