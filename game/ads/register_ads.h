#pragma once

#include "platform/registry.h"

namespace tr {

// AdMobBanner, AdMobinterstitial and ReviewManager, under their layout names.
void registerAdsTypes(Registry& registry);

}  // namespace tr
