#include "game/comforts/register_comforts.h"

#include "game/comforts/hint_manager.h"

namespace tr {

void registerComfortTypes(Registry& registry) {
  auto hints = registry.add<HintManager>("HintManager");
  HintManager::describe(hints);
}

}  // namespace tr
