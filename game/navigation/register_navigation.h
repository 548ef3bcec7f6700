/*
 * Declares the call that enters the navigation types in a registry.
 */
#pragma once

#include "platform/registry.h"

namespace tr {

void registerNavigationTypes(Registry& registry);

}  // namespace tr
