/*
 * Declares the call that registers the puzzle controller with a registry.
 */
#pragma once

#include "platform/registry.h"

namespace tr {

void registerPuzzleTypes(Registry& registry);

}  // namespace tr
