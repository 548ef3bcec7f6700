#include "game/register_game.h"

#include "game/navigation/register_navigation.h"
#include "game/title/register_title.h"

namespace tr {

void registerGameTypes(Registry& registry) {
  registerNavigationTypes(registry);
  registerTitleTypes(registry);
}

}  // namespace tr
