/*
 * Builds a stand-alone game screen in code and gives the puzzle tests short calls to drive it.
 * show() walks the registered fields of ButtonPassManager, first making sprites and clips, then
 * the objects that show them, and hands the finished screen to the engine. From then on press()
 * runs handlers through the engine, wait() advances its clock, and the remaining calls look up
 * objects and sprites by the names show() gave them. A test must call show() before any of these.
 */
#include "puzzle_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/register_game.h"
#include "platform/elements.h"
#include "platform/screen.h"

namespace tr::testing {

namespace {

std::string indexed(const std::string& field, std::size_t i) {
  return field + "[" + std::to_string(i) + "]";
}

// The arrays whose objects are pictures switched on while pressed, lit or turned.
bool startsHidden(const std::string& field) {
  // Prefixes stand for whole groups: "Tika" covers Tika1_Go to Tika6_Go.
  for (const char* prefix : {"Tika", "Candle", "Tentou", "Omoteura", "Ok"}) {
    if (field.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// The picture array an object array's elements start on, when they are dials or colour
// elements: one shared array for the dials, one per element for the colours.
std::string startArray(const std::string& field, std::size_t i) {
  // Cuts off the "_Go" ending, so the field name must have one. Entry 0 of Iroiro2_Go then starts
  // on Iroiro2_1_Sp, since the colour arrays count from 1.
  const std::string set = field.substr(0, field.size() - 3);  // "Change1", "Iroiro2"
  if (set.rfind("Change", 0) == 0) return set + "_Sp";
  if (set.rfind("Iroiro", 0) == 0) return set + "_" + std::to_string(i + 1) + "_Sp";
  return "";
}

}  // namespace

// The engine gets an empty source because show() passes it a ready screen. The types are
// registered after the engine is built but before any screen is shown.
PuzzleScreen::PuzzleScreen() : engine(registry, services(), ScreenSource()) {
  registerEngineTypes(registry);
  registerGameTypes(registry);
}

void PuzzleScreen::show() {
  auto screen = std::make_unique<Screen>("GameScene");
  move = &screen->addRoot("MoveManager").add<MoveManager>();
  items = &screen->addRoot("ItemManager").add<ItemManager>();
  SceneObject& controller = screen->addRoot("ButtonPassManager");
  puzzles = &controller.add<ButtonPassManager>();
  controller.add<SoundPlayer>();

  const TypeInfo& type = *registry.typeOf<ButtonPassManager>();
  // Sprites come in a pass of their own because the object pass below looks them up by name.
  for (const FieldInfo& field : type.fields()) {
    if (auto* array = field.get<std::vector<SpriteRef>>(*puzzles)) {
      for (std::size_t i = 0; i < array->size(); ++i) {
        (*array)[i] = std::make_shared<Sprite>(Sprite{indexed(field.name, i), "test.svg"});
        screen->sprites[(*array)[i]->id] = (*array)[i];
      }
    } else if (auto* clip = field.get<ClipRef>(*puzzles)) {
      *clip = std::make_shared<Clip>(Clip{field.name, field.name});
    }
  }
  for (const FieldInfo& field : type.fields()) {
    // The conect arrays get no picture objects and stay as the controller made them.
    if (field.name.rfind("conect", 0) == 0) continue;
    if (auto* array = field.get<std::vector<ObjectRef>>(*puzzles)) {
      for (std::size_t i = 0; i < array->size(); ++i) {
        SceneObject& o = screen->addRoot(indexed(field.name, i));
        ImageElement& image = o.add<ImageElement>();
        const std::string start = startArray(field.name, i);
        if (!start.empty()) image.sprite = screen->sprites[start + "[0]"];
        o.setActive(!startsHidden(field.name));
        (*array)[i] = o.ref();
      }
    } else if (auto* single = field.get<ObjectRef>(*puzzles)) {
      SceneObject& o = screen->addRoot(field.name);
      ImageElement& image = o.add<ImageElement>();
      if (field.name != "Ok_Go") {
        image.sprite = screen->sprites[field.name.substr(0, 7) + "_Sp[0]"];  // "Button2"
      }
      o.setActive(!startsHidden(field.name));
      *single = o.ref();
    }
  }
  // Only ownership moves here; the Screen itself stays where it is, so move, items and puzzles
  // still point at its components.
  engine.showScreen(std::move(screen));
}

void PuzzleScreen::press(std::string_view handler) {
  const HandlerInfo* h = registry.typeOf<ButtonPassManager>()->handler(handler);
  // A failed ASSERT leaves this function but not the calling test, which records the failure and
  // goes on.
  ASSERT_NE(h, nullptr) << handler;
  ASSERT_EQ(h->access, Access::Public) << handler;
  engine.call(*puzzles, *h);
}

void PuzzleScreen::pressAll(std::string_view prefix, const std::vector<int>& buttons) {
  for (int b : buttons) press(std::string(prefix) + std::to_string(b));
}

void PuzzleScreen::wait(float seconds, float step) {
  // Added-up steps can land a hair below the end; the small allowance keeps 0.19 seconds at 19
  // frames of 0.01 instead of 20.
  const double end = engine.now() + seconds - 1e-6;
  while (engine.now() < end) engine.runFrame(step);
}

SceneObject& PuzzleScreen::object(std::string_view name) const {
  SceneObject* o = engine.findAny(name);
  EXPECT_NE(o, nullptr) << name;
  return *o;
}

bool PuzzleScreen::shown(std::string_view name) const {
  return object(name).activeSelf();
}

std::string PuzzleScreen::pictureOn(std::string_view name) const {
  const auto* image = object(name).getComponent<ImageElement>();
  return image && image->sprite ? image->sprite->id : "";
}

void PuzzleScreen::setPicture(std::string_view name, std::string_view sprite) {
  const auto& sprites = engine.currentScreen()->sprites;
  auto it = sprites.find(sprite);
  ASSERT_NE(it, sprites.end()) << sprite;
  // Shares the screen's own sprite instead of copying it, because the puzzles tell pictures apart
  // by identity.
  object(name).getComponent<ImageElement>()->sprite = it->second;
}

// The audio log only grows, so the total at the last call is kept for each clip. After four plays
// the first call gives 4 and the next gives 0; asking for one clip leaves the others' tallies
// alone.
int PuzzleScreen::played(std::string_view clip) {
  const auto total = static_cast<int>(std::count(audio.played.begin(), audio.played.end(), clip));
  int& counted = counted_[std::string(clip)];
  const int since = total - counted;
  counted = total;
  return since;
}

}  // namespace tr::testing
