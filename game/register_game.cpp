/*
 * Fills one registry by passing it to the registration function of each game area in turn; a new
 * area needs its own call here.
 */
#include "game/register_game.h"

#include "game/ads/register_ads.h"
#include "game/comforts/register_comforts.h"
#include "game/inventory/register_inventory.h"
#include "game/navigation/register_navigation.h"
#include "game/puzzles/register_puzzles.h"
#include "game/title/register_title.h"

namespace tr {

void registerGameTypes(Registry& registry) {
  registerNavigationTypes(registry);
  registerInventoryTypes(registry);
  registerPuzzleTypes(registry);
  registerTitleTypes(registry);
  registerAdsTypes(registry);
  registerComfortTypes(registry);
}

}  // namespace tr
