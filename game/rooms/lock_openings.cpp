/*
 * Lists what each puzzle lock needs in order to open and what it shows then. openLock takes a row
 * and tests the puzzle result, then that the lock's flag is still 0, then the further condition.
 * Only when these pass does it schedule the view, set the flag to 1 and clear buttonNo, so a
 * failed try changes nothing.
 */
#include "game/rooms/lock_openings.h"

#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"

namespace tr {

namespace {

// Members left out keep their defaults: no further condition, a 0.18 second delay and no effect on
// the candles. The named members must stay in the order the struct declares them. Results follow
// the puzzle's kind: a row of pictures or toggles gives 1, while a sequence gives its final count,
// such as 5 for the pad guarded by t5open. A further condition can make one lock wait for another:
// lock 12 needs a result of 6 and also t11open at 1, so lock 11 has to be opened first.
const LockOpening kLocks[] = {
    {.handler = "AButton_Pass_Open1",
     .flag = &MoveManager::t1open,
     .result = 1,
     .openedView = "KABETANAOPEN"},
    {.handler = "AButton_Pass_Open2",
     .flag = &MoveManager::t2open,
     .result = 1,
     .openedView = "DONATUPASSOPEN"},
    {.handler = "AButton_Pass_Open3",
     .flag = &MoveManager::t3open,
     .result = 1,
     .openedView = "AMEPASSOPEN"},
    {.handler = "AButton_Pass_Open5",
     .flag = &MoveManager::t5open,
     .result = 5,
     .further = itemIs(&ItemManager::key_In, 1),
     .openedView = "BOUSIPASSOPEN"},
    {.handler = "AButton_Pass_Open6",
     .flag = &MoveManager::t6open,
     .result = 1,
     .openedView = "KATENPASSOPEN"},
    {.handler = "AButton_Pass_Open7",
     .flag = &MoveManager::t7open,
     .result = 6,
     .further = itemIs(&ItemManager::nezi_In, 1),
     .openedView = "KOUMORIPASSOPEN"},
    {.handler = "AButton_Pass_Open8",
     .flag = &MoveManager::t8open,
     .result = 1,
     .further = itemIs(&ItemManager::nezi2_In, 1),
     .openedView = "OBAKEPASSOPEN"},
    {.handler = "AButton_Pass_Open9",
     .flag = &MoveManager::t9open,
     .result = 4,
     .orLampCounter = true,
     .openedView = "OTYAPASSOPEN"},
    {.handler = "AButton_Pass_Open10",
     .flag = &MoveManager::t10open,
     .result = 6,
     .openedView = "CAKEPASSOPEN"},
    {.handler = "AButton_Pass_Open11",
     .flag = &MoveManager::t11open,
     .result = 1,
     .openedView = "CARDPASSOPEN"},
    {.handler = "AButton_Pass_Open12",
     .flag = &MoveManager::t12open,
     .result = 6,
     .further = roomIs(&MoveManager::t11open, 1),
     .openedView = "KABOTYAPASSOPEN"},
    {.handler = "AButton_Pass_Open13",
     .flag = &MoveManager::t13open,
     .result = 6,
     .openedView = "COOKYPASSOPEN"},
    {.handler = "AButton_Pass_Open14",
     .flag = &MoveManager::t14open,
     .result = 5,
     .further = itemIs(&ItemManager::haveItem13, 1),
     .openedView = "HAKAPASSOPEN"},
    {.handler = "AButton_Pass_Open15",
     .flag = &MoveManager::t15open,
     .result = 1,
     .openedView = "BINPASSOPEN"},
    {.handler = "AButton_Pass_Open16",
     .flag = &MoveManager::t16open,
     .result = 4,
     .further = itemIs(&ItemManager::cake_In, 1),
     .openedView = "CANDLEPASSOPEN",
     .displaySeconds = 0.17f,
     .putsCandlesOut = true},
    {.handler = "AButton_Pass_Open17",
     .flag = &MoveManager::t17open,
     .result = 6,
     .further = roomIs(&MoveManager::Kama2_In, 1),
     .openedView = "LASTPASSOPEN",
     .displaySeconds = 0.17f},
};

}  // namespace

std::span<const LockOpening> lockOpenings() {
  // The view refers to the static table, so callers may keep references to its rows.
  return kLocks;
}

}  // namespace tr
