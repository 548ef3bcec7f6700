#pragma once

#include "platform/registry.h"

namespace tr {

// The player's comforts beside the game's controllers: the hint and settings
// panels.
void registerComfortTypes(Registry& registry);

}  // namespace tr
