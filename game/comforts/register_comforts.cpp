/*
 * Adds each panel type to the registry under its name, then passes the result to that type's own
 * describe.
 */
#include "game/comforts/register_comforts.h"

#include "game/comforts/hint_manager.h"
#include "game/comforts/settings_manager.h"

namespace tr {

void registerComfortTypes(Registry& registry) {
  auto hints = registry.add<HintManager>("HintManager");
  HintManager::describe(hints);
  auto settingsPanel = registry.add<SettingsManager>("SettingsManager");
  SettingsManager::describe(settingsPanel);
}

}  // namespace tr
