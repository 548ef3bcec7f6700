/*
 * Finds the MoveManager once at start; a press then reads its `door` and, if that is 1, schedules
 * the second handler by name.
 */
#include "game/ads/review_manager.h"

#include "game/navigation/component_of.h"
#include "game/navigation/move_manager.h"

namespace tr {

namespace {
constexpr float kReviewDelaySeconds = 10.0f;
}  // namespace

void ReviewManager::describe(TypeBuilder<ReviewManager>& type) {
  // PushButtonReview_0 passes the second handler's name to invoke as a string, so both spellings
  // must change together.
  type.field("conect", &ReviewManager::roomsLink)
      .handler("PushButtonReview_0", &ReviewManager::PushButtonReview_0)
      .handler("PushButtonReview_1", &ReviewManager::PushButtonReview_1, Access::Private);
}

void ReviewManager::start() {
  roomsLink = find("MoveManager");
}

void ReviewManager::PushButtonReview_0() {
  const MoveManager* move = componentOf<MoveManager>(roomsLink);
  // Read at the press, not when the delay ends: a door opened later needs another press.
  if (move == nullptr || move->door != 1) return;
  invoke("PushButtonReview_1", kReviewDelaySeconds);
}

void ReviewManager::PushButtonReview_1() {
  // The prompt shows nothing of its own.
}

}  // namespace tr
