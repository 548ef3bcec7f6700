/*
 * Adds each title-screen component type to the registry under a fixed name, then passes the
 * builder that add returns to the class's own describe, so every class lists its own members.
 */
#include "game/title/register_title.h"

#include "game/title/fades.h"
#include "game/title/ignore_touch.h"
#include "game/title/save_notice.h"
#include "game/title/title_manager.h"

namespace tr {

void registerTitleTypes(Registry& registry) {
  auto titleManager = registry.add<TitleManager>("TitleManager");
  TitleManager::describe(titleManager);
  auto fadeIn = registry.add<fadein>("fadein");
  fadein::describe(fadeIn);
  auto fadeOut = registry.add<fadeout>("fadeout");
  fadeout::describe(fadeOut);
  auto ignoreTouch = registry.add<IgnoreTouch>("IgnoreTouch");
  IgnoreTouch::describe(ignoreTouch, registry);
  auto saveNotice = registry.add<SaveNotice>("SaveNotice");
  SaveNotice::describe(saveNotice);
}

}  // namespace tr
