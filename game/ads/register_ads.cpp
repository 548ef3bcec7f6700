/*
 * Adds each component type to the registry, then hands the builder that add returns to the type's
 * own describe, which binds its fields and handlers by name.
 */
#include "game/ads/register_ads.h"

#include "game/ads/ad_mob_banner.h"
#include "game/ads/ad_mob_interstitial.h"
#include "game/ads/review_manager.h"

namespace tr {

void registerAdsTypes(Registry& registry) {
  auto banner = registry.add<AdMobBanner>("AdMobBanner");
  AdMobBanner::describe(banner);
  auto interstitial = registry.add<AdMobinterstitial>("AdMobinterstitial");
  AdMobinterstitial::describe(interstitial);
  auto review = registry.add<ReviewManager>("ReviewManager");
  ReviewManager::describe(review);
}

}  // namespace tr
