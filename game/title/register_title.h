#pragma once

#include "platform/registry.h"

namespace tr {

// TitleManager, fadein, fadeout and IgnoreTouch. The engine's types must already be
// registered: IgnoreTouch takes over the fields of Button.
void registerTitleTypes(Registry& registry);

}  // namespace tr
