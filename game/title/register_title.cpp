#include "game/title/register_title.h"

namespace tr {

void registerTitleTypes(Registry& registry) { (void)registry; }

}  // namespace tr
