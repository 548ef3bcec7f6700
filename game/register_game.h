#pragma once

#include "platform/registry.h"

namespace tr {

// Every controller and component of the game, under the names the layouts use.
void registerGameTypes(Registry& registry);

}  // namespace tr
