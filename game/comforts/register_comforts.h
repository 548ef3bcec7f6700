#pragma once

#include "platform/registry.h"

namespace tr {

// The player's comforts beside the game's controllers: the hint panel.
void registerComfortTypes(Registry& registry);

}  // namespace tr
