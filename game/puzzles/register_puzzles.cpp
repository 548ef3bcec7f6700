#include "game/puzzles/register_puzzles.h"

#include "game/puzzles/button_pass_manager.h"

namespace tr {

void ButtonPassManager::describe(TypeBuilder<ButtonPassManager>& type) {
  type.field("buttonNo", &ButtonPassManager::buttonNo)
      .field("buttonNo2", &ButtonPassManager::buttonNo2);
}

void registerPuzzleTypes(Registry& registry) {
  auto type = registry.add<ButtonPassManager>("ButtonPassManager");
  ButtonPassManager::describe(type);
}

}  // namespace tr
