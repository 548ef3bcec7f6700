/*
 * Declares the function that registers the inventory's types in a given registry.
 */
#pragma once

#include "platform/registry.h"

namespace tr {

void registerInventoryTypes(Registry& registry);

}  // namespace tr
