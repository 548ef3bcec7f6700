#include "game/navigation/register_navigation.h"

namespace tr {

void registerNavigationTypes(Registry& registry) { (void)registry; }

}  // namespace tr
