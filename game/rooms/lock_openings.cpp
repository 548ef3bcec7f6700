/*
 * Holds the data that lets one routine, MoveManager::openLock, work the puzzle locks. It reads a
 * row's flag and further condition first, then compares the puzzle's result, and on success
 * switches the view and raises the flag. The flag a row raises can be what another row waits for,
 * as lock 12 waits for lock 11.
 */
#include "game/rooms/lock_openings.h"

#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"

namespace tr {

namespace {

// A row with result 1 also opens when the symbol dials tied to its flag show their answer, so
// changing that 1 cuts the dials off. Lock 12, for example: while flag 11 is 0, even buttonNo 6
// only leaves the try waiting; once it is 1, a 6 raises flag 12, clears buttonNo and displays the
// opened view 0.18 seconds later. Fields must keep the order of LockOpening's declaration.
const LockOpening kLocks[] = {
    {.handler = "AButton_Pass_Open1",
     .flag = lockFlag(1),
     .result = 1,
     .openedView = "KABETANAOPEN"},
    {.handler = "AButton_Pass_Open2",
     .flag = lockFlag(2),
     .result = 1,
     .openedView = "DONATUPASSOPEN"},
    {.handler = "AButton_Pass_Open3",
     .flag = lockFlag(3),
     .result = 1,
     .openedView = "AMEPASSOPEN"},
    {.handler = "AButton_Pass_Open5",
     .flag = lockFlag(5),
     .result = 5,
     .further = itemIs(&ItemManager::key_In, 1),
     .openedView = "BOUSIPASSOPEN"},
    {.handler = "AButton_Pass_Open6",
     .flag = lockFlag(6),
     .result = 1,
     .openedView = "KATENPASSOPEN"},
    {.handler = "AButton_Pass_Open7",
     .flag = lockFlag(7),
     .result = 6,
     .further = itemIs(&ItemManager::nezi_In, 1),
     .openedView = "KOUMORIPASSOPEN"},
    {.handler = "AButton_Pass_Open8",
     .flag = lockFlag(8),
     .result = 1,
     .further = itemIs(&ItemManager::nezi2_In, 1),
     .openedView = "OBAKEPASSOPEN"},
    {.handler = "AButton_Pass_Open9",
     .flag = lockFlag(9),
     .result = 4,
     .orLampCounter = true,
     .openedView = "OTYAPASSOPEN"},
    {.handler = "AButton_Pass_Open10",
     .flag = lockFlag(10),
     .result = 6,
     .openedView = "CAKEPASSOPEN"},
    {.handler = "AButton_Pass_Open11",
     .flag = lockFlag(11),
     .result = 1,
     .openedView = "CARDPASSOPEN"},
    {.handler = "AButton_Pass_Open12",
     .flag = lockFlag(12),
     .result = 6,
     .further = roomIs(lockFlag(11), 1),
     .openedView = "KABOTYAPASSOPEN"},
    {.handler = "AButton_Pass_Open13",
     .flag = lockFlag(13),
     .result = 6,
     .openedView = "COOKYPASSOPEN"},
    {.handler = "AButton_Pass_Open14",
     .flag = lockFlag(14),
     .result = 5,
     .further = itemIs(heldItem(13), 1),
     .openedView = "HAKAPASSOPEN"},
    {.handler = "AButton_Pass_Open15",
     .flag = lockFlag(15),
     .result = 1,
     .openedView = "BINPASSOPEN"},
    {.handler = "AButton_Pass_Open16",
     .flag = lockFlag(16),
     .result = 4,
     .further = itemIs(&ItemManager::cake_In, 1),
     .openedView = "CANDLEPASSOPEN",
     .displaySeconds = 0.17f,
     .putsCandlesOut = true},
    {.handler = "AButton_Pass_Open17",
     .flag = lockFlag(17),
     .result = 6,
     .further = roomIs(&MoveManager::Kama2_In, 1),
     .openedView = "LASTPASSOPEN",
     .displaySeconds = 0.17f},
};

}  // namespace

// The span views a static array, so it and references to its rows stay valid while the program
// runs.
std::span<const LockOpening> lockOpenings() {
  return kLocks;
}

}  // namespace tr
