/*
 * Ranks the views that may be shown next by reading the game's navigation tables. Candidates all
 * pass through add, which keeps a view at the first place it earns, so the order of the calls in
 * viewsNextTo is the ranking.
 */
#include "app/views_next.h"

#include <algorithm>

#include "game/navigation/back_table.h"
#include "game/navigation/move_manager.h"
#include "game/navigation/wall_rings.h"
#include "platform/engine.h"

namespace tr::app {

namespace {

// Drops an empty name, the view already on show and repeats, so callers can pass lookup results on
// unchecked.
void add(std::vector<std::string>& views, std::string_view view, const std::string& shown) {
  if (view.empty() || view == shown) return;
  if (std::find(views.begin(), views.end(), view) == views.end()) views.emplace_back(view);
}

// Every close-up whose back control leads to `parent`, in the table's order.
void addCloseUps(std::vector<std::string>& views, std::string_view parent,
                 const std::string& shown) {
  for (const BackStep& step : backTable()) {
    if (step.parent == parent) add(views, step.view, shown);
  }
  // A shared close-up has a second parent, kept in a table of its own, so both tables must be read
  // to find every child.
  for (const SharedCloseUp& shared : sharedCloseUps()) {
    if (shared.alternativeParent == parent) add(views, shared.view, shown);
  }
}

}  // namespace

std::vector<std::string> viewsNextTo(const std::string& view) {
  std::vector<std::string> views;
  addCloseUps(views, view, view);
  add(views, turnFrom(view, 1), view);
  add(views, turnFrom(view, -1), view);
  const std::string_view parent = parentOf(view);
  add(views, parent, view);
  if (const SharedCloseUp* shared = findSharedCloseUp(view)) {
    add(views, shared->alternativeParent, view);
  }
  // These are the view's siblings; the view itself is among them and add leaves it out. Without a
  // parent there are none to look for.
  if (!parent.empty()) addCloseUps(views, parent, view);
  return views;
}

std::vector<std::string> viewsNext(const Engine& engine) {
  const SceneObject* holder = engine.find("MoveManager");
  const MoveManager* manager = holder ? holder->getComponent<MoveManager>() : nullptr;
  // No manager, or one with no current view yet, gives an empty list rather than a guess.
  if (manager == nullptr || manager->wallNo().empty()) return {};
  return viewsNextTo(manager->wallNo());
}

}  // namespace tr::app
