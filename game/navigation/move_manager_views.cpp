#include "game/navigation/back_table.h"
#include "game/navigation/component_of.h"
#include "game/navigation/move_manager.h"
#include "game/navigation/view_catalogue.h"
#include "game/navigation/wall_rings.h"
#include "game/puzzles/button_pass_manager.h"
#include "platform/scene_object.h"

// Showing a view, turning between walls and stepping back out of close-ups.

namespace tr {

void MoveManager::Display() {
  if (const auto position = panelPositionOf(wallNo_)) setPosition(move, *position);
  // A view shown afresh starts with no attempt entered, as its puzzle does.
  clearMarks();
}

void MoveManager::showView(std::string_view view) {
  wallNo_ = std::string(view);
  Display();
}

void MoveManager::turn(int steps) {
  const std::string_view next = turnFrom(wallNo_, steps);
  if (!next.empty()) wallNo_ = std::string(next);
  Display();
}

void MoveManager::PushButtonRight() {
  turn(1);
}

void MoveManager::PushButtonLeft() {
  turn(-1);
}

void MoveManager::PushButtonBack() {
  // A half-entered code is dropped whenever the player steps back, wherever they are.
  if (auto* pad = puzzles()) pad->buttonNo = 0;

  std::string_view parent;
  if (const SharedCloseUp* shared = findSharedCloseUp(wallNo_)) {
    if (Back2_In == 0) {
      parent = parentOf(wallNo_);
    } else if (Back2_In == 1) {
      parent = shared->alternativeParent;
      Back2_In = 0;
    }
  } else {
    parent = parentOf(wallNo_);
  }
  if (!parent.empty()) wallNo_ = std::string(parent);
  Display();
}

void MoveManager::AAABack2() {
  Back2_In = 1;
}

}  // namespace tr
