/*
 * Builds a game screen in code and gives tests short ways to drive and read it. The constructor
 * registers the types, show() creates the controllers and fills ItemManager's fields from their
 * registered descriptions, and wait(), call() and holdOut() then act on the running engine. show()
 * has to come first, because it sets the items pointer the handlers run on and the screen that
 * object() searches.
 */
#include "inventory_fixture.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/register_game.h"
#include "platform/screen.h"

namespace tr::testing {

// The registry is declared before the engine and so exists when the engine takes it. An empty
// ScreenSource is enough, as show() hands over a finished screen.
InventoryFixture::InventoryFixture() : engine(registry, services(), ScreenSource()) {
  registerEngineTypes(registry);
  registerGameTypes(registry);
}

void InventoryFixture::show() {
  auto screen = std::make_unique<Screen>("GameScene");
  SceneObject& moveRoot = screen->addRoot("MoveManager");
  move = &moveRoot.add<MoveManager>();
  moveRoot.add<SoundPlayer>();
  SceneObject& itemRoot = screen->addRoot("ItemManager");
  items = &itemRoot.add<ItemManager>();
  itemRoot.add<SoundPlayer>();
  puzzles = &screen->addRoot("ButtonPassManager").add<ButtonPassManager>();
  move->move = screen->addRoot("move").ref();
  move->LeftRightBack = screen->addRoot("LeftRightBack").ref();

  const auto pictured = [&](const std::string& name) {
    SceneObject& o = screen->addRoot(name);
    o.add<ImageElement>();
    return o.ref();
  };
  // Going by the registered fields means that a new object, array or clip field is filled without
  // a change here.
  for (const FieldInfo& field : registry.typeOf<ItemManager>()->fields()) {
    if (field.name.rfind("conect", 0) == 0) continue;  // looked up by name at start-up
    switch (field.kind) {
      case FieldKind::Object:
        *field.get<ObjectRef>(*items) = pictured(field.name);
        break;
      case FieldKind::ObjectArray: {
        auto& array = *field.get<std::vector<ObjectRef>>(*items);
        // The arrays keep the length ItemManager gave them; only their entries are set.
        for (size_t i = 0; i < array.size(); ++i) {
          const std::string name = field.name + "[" + std::to_string(i) + "]";
          array[i] = pictured(name);
          // The bar's other items and the close-up's choices carry their item's picture on
          // a child, over their backing.
          if (field.name == "Item_Others" || field.name == "About_Item_Choice") {
            array[i].get()->addChild(name + "_Picture").add<ImageElement>();
          }
        }
        break;
      }
      case FieldKind::SpriteArray: {
        auto& array = *field.get<std::vector<SpriteRef>>(*items);
        for (size_t i = 0; i < array.size(); ++i) {
          array[i] = std::make_shared<Sprite>(
              Sprite{pictureId(field.name, static_cast<int>(i)), "emoji:?"});
        }
        break;
      }
      case FieldKind::Clip:
        *field.get<ClipRef>(*items) = std::make_shared<Clip>(Clip{field.name, field.name});
        break;
      default:
        break;
    }
  }
  // The lines are text.
  for (const char* line : {"Item_Say", "About_Item_Line"}) {
    screen->findAny(line)->add<TextElement>();
  }
  // The layout keeps the cauldrons hidden until they brew, and the line under the bar until
  // it has something to say.
  for (const char* hidden : {"Kama1_Go", "Kama2_Go", "Kama3_Go", "Item_Say"}) {
    screen->findAny(hidden)->setActive(false);
  }
  // The fields must be filled by now, since this call runs the awakes and starts.
  engine.showScreen(std::move(screen));
}

void InventoryFixture::wait(double seconds) {
  const double until = engine.now() + seconds - 1e-9;
  while (engine.now() < until) frame();
}

void InventoryFixture::call(std::string_view handler) {
  const HandlerInfo* info = registry.typeOf<ItemManager>()->handler(handler);
  // The assertion leaves only this method: the test is marked as failed but goes on.
  ASSERT_NE(info, nullptr) << handler;
  engine.call(*items, *info);
}

void InventoryFixture::holdOut(int number) {
  // Thirty items share ten slots: 19 gives 18 % 10 + 1 = 9, and 10 gives 10.
  const int slot = (number - 1) % 10 + 1;
  items->item_Flame_Set = slot;
  call("Push_About_Item");
  // The tabs list the slot's items in the hand in their order.
  int tab = 0;
  // For item 19 this visits 9 and 19. With 9 held and still of use, 19 is tab 2; with 9 used up it
  // is tab 1. The wanted item counts even when it is used up itself.
  for (int n = slot; n <= number; n += 10) {
    if (*items->item(n) == 1 && (n == number || !items->usedUp(n))) ++tab;
  }
  call("Push_About_Item_Choice" + std::to_string(tab));
  // A keepsake stays in front only while its close-up is open.
  if (items->needed(number)) call("Push_About_Item_End");
  ASSERT_EQ(items->selectedItem(), number);
}

SceneObject& InventoryFixture::object(std::string_view name) const {
  SceneObject* o = engine.findAny(name);
  EXPECT_NE(o, nullptr) << name;
  return *o;
}

std::string InventoryFixture::sprite(std::string_view name) const {
  const auto* image = object(name).getComponent<ImageElement>();
  return image && image->sprite ? image->sprite->id : "";
}

std::string InventoryFixture::pictureId(std::string_view array, int index) {
  return std::string(array) + "[" + std::to_string(index) + "]";
}

std::vector<std::string> InventoryFixture::played() {
  std::vector<std::string> out(audio.played.begin() + static_cast<long>(heard_),
                               audio.played.end());
  // show() does not reset this mark, so clips of an earlier screen that nobody asked for come out
  // with the next call.
  heard_ = audio.played.size();
  return out;
}

}  // namespace tr::testing
