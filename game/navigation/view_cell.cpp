#include "game/navigation/view_cell.h"

#include "game/navigation/view_catalogue.h"
#include "platform/scene_object.h"

namespace tr {

void ViewCell::awake() {
  // The panel is moved by minus this to show the view, so the view sits at the opposite.
  if (const auto shown = panelPositionOf(object().name())) {
    object().setPosition(Vec3{-shown->x, -shown->y, 0});
  }
}

void ViewCell::checkLayout(std::vector<std::string>& problems) const {
  if (findView(object().name()) == nullptr) {
    problems.push_back("\"" + object().name() +
                       "\" is not a view of the catalogue (view names are case-sensitive)");
  }
}

}  // namespace tr
