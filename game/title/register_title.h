#pragma once

#include "platform/registry.h"

namespace tr {

void registerTitleTypes(Registry& registry);

}  // namespace tr
