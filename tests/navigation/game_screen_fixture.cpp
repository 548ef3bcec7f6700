/*
 * Builds a playable game screen in code, so that tests need no scene data. The constructor
 * registers the engine's and the game's types; show() then assembles the controllers and named
 * objects, wires them into MoveManager and hands the screen to the engine. The pointers move,
 * items and puzzles are null until show() has run, so a test calls it before using them.
 */
#include "game_screen_fixture.h"

#include <gtest/gtest.h>

#include "game/register_game.h"
#include "platform/elements.h"

namespace tr::testing {

namespace {

// The scene-object fields of MoveManager that its frame update and Display touch, with the
// objects that fill them.
struct ObjectField {
  const char* name;
  ObjectRef MoveManager::*field;
};
constexpr ObjectField kFilledFields[] = {
    {"LeftRightBack", &MoveManager::LeftRightBack},
    {"BGM", &MoveManager::BGM},
    {"BGM2", &MoveManager::BGM2},
    {"No_Back", &MoveManager::No_Back},
    {"PObake_Go", &MoveManager::PObake_Go},
    {"Kama1_Go", &MoveManager::Kama1_Go},
    {"Kama1Hiki_Go", &MoveManager::Kama1Hiki_Go},
    {"Kama1Hiki2_Go", &MoveManager::Kama1Hiki2_Go},
    {"Kama2_Go", &MoveManager::Kama2_Go},
    {"Kama2Hiki_Go", &MoveManager::Kama2Hiki_Go},
    {"T9open_Go", &MoveManager::T9open_Go},
};

}  // namespace

// The registry is declared before the engine and so exists when the engine is constructed with it;
// its types are registered just afterwards, in the body.
GameScreenFixture::GameScreenFixture()
    : engine(registry, EngineServices{store, audio, browser, adverts, random, log, config},
             ScreenSource()) {
  registerEngineTypes(registry);
  registerGameTypes(registry);
}

void GameScreenFixture::show() {
  auto screen = std::make_unique<Screen>("GameScene");
  SceneObject& controller = screen->addRoot("MoveManager");
  move = &controller.add<MoveManager>();
  controller.add<SoundPlayer>();
  items = &screen->addRoot("ItemManager").add<ItemManager>();
  puzzles = &screen->addRoot("ButtonPassManager").add<ButtonPassManager>();

  SceneObject& view = screen->addRoot("View");
  view.add<Viewport>();
  view.setSize({700, 600});
  move->move = view.addChild("move").ref();
  for (const auto& f : kFilledFields) move->*f.field = screen->addRoot(f.name).ref();
  // Some start hidden and the rest shown, so the frame update is seen to do both.
  for (const char* hidden : {"No_Back", "Kama1_Go", "T9open_Go"}) {
    screen->findAny(hidden)->setActive(false);
  }
  // The move empties screen, so all wiring and hiding is done before this call.
  engine.showScreen(std::move(screen));
}

SceneObject& GameScreenFixture::object(std::string_view name) const {
  SceneObject* o = engine.findAny(name);
  EXPECT_NE(o, nullptr) << name;
  return *o;
}

// Reaches the field through its registered name, so wallNo has to stay registered as a
// std::string.
void GameScreenFixture::setView(std::string_view view) {
  const FieldInfo* field = registry.typeOf<MoveManager>()->field("wallNo");
  *field->get<std::string>(*move) = std::string(view);
}

}  // namespace tr::testing
