/*
 * Checks the inventory of the real GameScene layout against what ItemManager registers and draws
 * with. open() loads the screen and runs a frame; the tests then walk the object tree, compare
 * rectangles on the canvas and ask the engine which button a tap would reach. Where a test goes
 * through the registry's handlers or fields, a newly registered one is checked without being named
 * here. The last test writes a small layout of its own to see the loader refuse it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/headless_devices.h"
#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"
#include "game/navigation/view_cell.h"
#include "game/register_game.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene_walk.h"
#include "print_vec.h"
#include "tests/support/scratch_dir.h"

namespace tr {
namespace {

// Heights grow upwards on this canvas: one thing lies below another when its top() is no greater
// than the other's bottom().
constexpr Rect kCanvas{0, 0, 720, 1280};

// The inventory's part of the real game screen, loaded from its layout files.
class InventoryLayout : public ::testing::Test, public HeadlessDevices {
 protected:
  InventoryLayout() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
  }
  // A failed assertion leaves only open(), with items still null if the screen did not load. The
  // frame at the end lets the controllers draw their state before a test looks at it.
  void open() {
    ASSERT_TRUE(engine.showScreen("GameScene")) << (log.messages.empty() ? "" : log.messages[0]);
    items = engine.findAny("ItemManager")->getComponent<ItemManager>();
    ASSERT_NE(items, nullptr);
    engine.runFrame(1.0f / 60);
  }
  // Every object of the screen, shown or not.
  void forEachObject(const std::function<void(SceneObject&)>& visit) {
    // A std::function rather than auto, because the lambda has to call itself by name for the
    // children.
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
      visit(o);
      for (const auto& child : o.children()) walk(*child);
    };
    engine.forEachRoot(walk);
  }
  SceneObject& object(std::string_view name) {
    SceneObject* o = engine.findAny(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // The view an object lies in, or "" when it lies in none.
  static std::string viewOf(const SceneObject& o) {
    // The climb starts at the parent, so the nearest enclosing ViewCell counts and a view is not
    // reported as lying in itself.
    for (const SceneObject* p = o.parent(); p != nullptr; p = p->parent()) {
      if (p->getComponent<ViewCell>()) return p->name();
    }
    return "";
  }

  // The order matters: the loader is built from the registry, and the engine from the registry and
  // the loader's source. Both take the registry while it is empty, which works because the
  // constructor's body registers the types before open() loads anything.
  Registry registry;
  LayoutLoader loader{registry, TR_ASSETS_DIR};
  Engine engine{registry, services(), loader.source()};
  ItemManager* items = nullptr;
};

TEST_F(InventoryLayout, EveryPublicHandlerOfItemManagerIsBoundByAControl) {
  open();
  std::set<std::string> bound;
  forEachObject([&](SceneObject& o) {
    if (const auto* button = o.getComponent<Button>()) {
      for (const Binding& b : button->onTap) {
        // Only bindings to this very ItemManager count, so a handler of the same name on another
        // component does not hide a missing control.
        if (b.target.get() == items && b.handler != nullptr) bound.insert(b.handler->name);
      }
    }
  });
  size_t publicHandlers = 0;
  for (const auto& [name, handler] : registry.typeOf<ItemManager>()->handlers()) {
    if (handler.access != Access::Public) continue;
    // Counted before the exception below, so Push_Item23Get is one of the 30 pick-ups in the
    // total.
    ++publicHandlers;
    if (name == "Push_Item23Get") {
      // The last key is the ghost's to hand over once the three sweets lie on their plates; a
      // control of its own would give it away before.
      EXPECT_FALSE(bound.count(name)) << "a control of the layout hands over the last key";
      continue;
    }
    EXPECT_TRUE(bound.count(name)) << "no control of the layout runs ItemManager." << name;
  }
  // The sum is 69. The loop can only check handlers that are registered; the total also notices
  // one that has been dropped, and has to be changed along with the handlers.
  EXPECT_EQ(publicHandlers, 2u + 30 + 10 + 3 + 3 + 18 + 3)
      << "Save, All, pick-ups, slots, close-up, its choices, uses (the plaque's two settings one "
         "each), cauldrons";
}

TEST_F(InventoryLayout, EveryFieldTheInventoryDrawsWithIsFilled) {
  open();
  for (const FieldInfo& field : registry.typeOf<ItemManager>()->fields()) {
    // conect3 is the one object field that may stay empty on this screen.
    if (field.kind == FieldKind::Object && field.name != "conect3") {
      EXPECT_TRUE(*field.get<ObjectRef>(*items)) << field.name;
    }
    if (field.kind == FieldKind::Clip) {
      EXPECT_TRUE(*field.get<ClipRef>(*items)) << field.name;
    }
  }
  EXPECT_FALSE(items->sikakeLink) << "this screen has no SikakeManager";
  for (const ObjectRef& mask : items->Item_Kesi) {
    EXPECT_TRUE(mask);
  }
  const std::vector<SpriteRef>* slots[] = {
      &items->item1, &items->item2, &items->item3, &items->item4, &items->item5,
      &items->item6, &items->item7, &items->item8, &items->item9, &items->item10};
  std::set<const Sprite*> itemPictures;
  for (int k = 1; k <= 10; ++k) {
    const auto& pictures = *slots[k - 1];
    // Index 0 is the empty slot and 1 to 3 are the slot's items, so slot 3 has pictures for items
    // 3, 13 and 23. Slot 5 needs index 4 as well, for the screwdriver.
    for (int i = 0; i <= (k == 5 ? 4 : 3); ++i) {
      EXPECT_TRUE(pictures.at(i)) << k << " " << i;
    }
    // Sprites are compared by pointer, so two items sharing one would leave fewer than 10 * 3 = 30
    // in the set.
    for (int i = 1; i <= 3; ++i) itemPictures.insert(pictures.at(i).get());
    EXPECT_EQ(pictures[0], items->item1[0]) << "one empty picture";
  }
  EXPECT_EQ(itemPictures.size(), 30u) << "each item its own picture";
  std::set<std::string> large;
  // The close-up pictures are compared by source, so the same image loaded under two entries would
  // count once. Thirty items, the cake's second picture (38) and the screwdriver (39) make 32.
  for (int i = 1; i <= 30; ++i) large.insert(items->about_Item.at(i)->source);
  large.insert(items->about_Item.at(38)->source);
  large.insert(items->about_Item.at(39)->source);
  EXPECT_EQ(large.size(), 32u);
  for (const auto* cauldron : {&items->Kama1_sp, &items->Kama2_sp, &items->Kama3_sp}) {
    for (const SpriteRef& picture : *cauldron) {
      EXPECT_TRUE(picture);
    }
  }
}

TEST_F(InventoryLayout, TheBarSitsBelowTheViewWithSlotsAPlayerCanTap) {
  open();
  const Rect view = canvasRectOf(object("ViewArea"));
  std::vector<Rect> arrows;
  for (const char* arrow : {"TurnLeft", "TurnRight", "StepBack"}) {
    arrows.push_back(canvasRectOf(object(arrow)));
  }
  for (int k = 1; k <= 10; ++k) {
    const std::string name = "Item" + std::to_string(k) + "_Icon";
    SceneObject& icon = object(name);
    const Rect slot = canvasRectOf(object("Item" + std::to_string(k) + "_Slot"));
    EXPECT_GE(slot.w, 96) << name;
    EXPECT_GE(slot.h, 96) << name;
    EXPECT_LE(slot.top(), view.bottom()) << name << " lies below the view";
    EXPECT_GE(slot.bottom(), kCanvas.bottom()) << name;
    for (const Rect& arrow : arrows) {
      EXPECT_FALSE(slot.overlaps(arrow)) << name;
    }
    // A tap anywhere on the slot selects it, masked or not.
    for (const Vec2 at : {Vec2{slot.x, slot.y}, Vec2{slot.left() + 2, slot.top() - 2}}) {
      // The second point lies 2 units inside the slot's top left corner, so an icon smaller than
      // its slot would miss that tap.
      const Button* hit = engine.hitTest(at).button;
      EXPECT_TRUE(hit != nullptr && &hit->object() == &icon) << name;
    }
    // Row k / 5 of the bar: slots 1 to 5 above, 6 to 10 below.
    if (k > 5) {
      EXPECT_LT(slot.y, canvasRectOf(object("Item" + std::to_string(k - 5) + "_Slot")).y);
    }
    // The frame comes to sit on the slot.
    items->item_Flame_Set = k;
    // The field is written directly instead of through a slot's handler, so the frame object moves
    // only when the next engine frame runs.
    engine.runFrame(1.0f / 60);
    const Rect frame = canvasRectOf(object("Item_Flame"));
    EXPECT_NEAR(frame.x, slot.x, 0.01) << name;
    EXPECT_NEAR(frame.y, slot.y, 0.01) << name;
  }
  items->item_Flame_Set = 0;
  engine.runFrame(1.0f / 60);
  EXPECT_FALSE(canvasRectOf(object("Item_Flame")).overlaps(kCanvas)) << "parked off the screen";
}

TEST_F(InventoryLayout, TheCloseUpOpensOverTheViewAndLeavesTheBarFree) {
  open();
  const Rect closed = canvasRectOf(object("Item_Panel"));
  EXPECT_FALSE(closed.overlaps(kCanvas));
  items->Push_About_Item();
  const Rect open = canvasRectOf(object("Item_Panel"));
  const Rect view = canvasRectOf(object("ViewArea"));
  EXPECT_TRUE(open.overlaps(view));
  // Slot 1 is in the upper row, so a panel that ends above it leaves the lower row free too.
  EXPECT_LE(canvasRectOf(object("Item1_Slot")).top(), open.bottom()) << "the bar stays free";
  const Rect close = canvasRectOf(object("About_Item_Modori"));
  EXPECT_GE(close.w, 96);
  EXPECT_GE(close.h, 96);
  // Size alone is not enough: the hit test also fails if something else in the panel takes the tap
  // meant for the close button.
  const Button* hit = engine.hitTest({close.x, close.y}).button;
  EXPECT_TRUE(hit != nullptr && hit->object().name() == "About_Item_Modori");
}

TEST_F(InventoryLayout, PickUpsRoomObjectsAndUsesLieInTheirViewsItemGroups) {
  open();
  size_t pickUps = 0;
  size_t uses = 0;
  forEachObject([&](SceneObject& o) {
    const std::string& n = o.name();
    // Pick-ups are told by name alone, so one without a button is still counted; a use must also
    // carry a Button, which leaves out mere pictures named Use_.
    const bool pickUp = n.find("_Ari") != std::string::npos && n.rfind("Item", 0) == 0;
    const bool use = n.rfind("Use_", 0) == 0 && o.getComponent<Button>() != nullptr;
    if (!pickUp && !use) return;
    // Counting comes before the early return for Item23_Ari, so the 33 pick-ups include it.
    pickUp ? ++pickUps : ++uses;
    if (n == "Item23_Ari") {
      // The last key is drawn in the hand of the ghost that gives it, and cannot be taken.
      EXPECT_EQ(o.parent()->name(), "PObake_Go");
      EXPECT_EQ(o.getComponent<Button>(), nullptr);
      return;
    }
    const std::string view = viewOf(o);
    // Inside the lambda a failed assertion skips only this object, and the walk goes on to the
    // next.
    ASSERT_FALSE(view.empty()) << n;
    bool inGroup = false;
    // The whole chain of parents is searched, since an object may lie several levels below its
    // view's group.
    for (const SceneObject* p = o.parent(); p != nullptr; p = p->parent()) {
      if (p->name() == "Items_" + view) inGroup = true;
    }
    EXPECT_TRUE(inGroup) << n << " in " << view;
  });
  EXPECT_EQ(pickUps, 33u);
  EXPECT_EQ(uses, 21u) << "18 uses (the plaque's two settings one each) and 3 cauldrons";
  for (const FieldInfo& field : registry.typeOf<ItemManager>()->fields()) {
    const std::string& n = field.name;
    // Picks the fields whose names end in _Go; the length check keeps substr from being given a
    // start before the beginning of a short name.
    if (field.kind != FieldKind::Object || n.size() < 3 || n.substr(n.size() - 3) != "_Go") {
      continue;
    }
    const SceneObject* o = field.get<ObjectRef>(*items)->get();
    ASSERT_NE(o, nullptr) << n;
    EXPECT_FALSE(viewOf(*o).empty()) << n;
  }
}

TEST_F(InventoryLayout, NothingOfTheRoomsOrPuzzlesLiesOverAPickUpOrAUse) {
  open();
  MoveManager* move = engine.findAny("MoveManager")->getComponent<MoveManager>();
  // The controls are gathered before any view is changed, so the walk over the tree is finished
  // when Display() starts to switch what is shown.
  std::vector<SceneObject*> controls;
  forEachObject([&](SceneObject& o) {
    const std::string& n = o.name();
    const bool pickUp = n.find("_Ari") != std::string::npos && n.rfind("Item", 0) == 0;
    if ((pickUp || n.rfind("Use_", 0) == 0) && o.getComponent<Button>()) controls.push_back(&o);
  });
  for (SceneObject* control : controls) {
    if (!control->parent()->activeInHierarchy()) continue;  // shown only after a use
    *registry.typeOf<MoveManager>()->field("wallNo")->get<std::string>(*move) = viewOf(*control);
    // Display() has to follow the change of wallNo, or the hit test would still see the view of
    // the control before.
    move->Display();
    engine.runFrame(1.0f / 60);
    const Rect r = canvasRectOf(*control);
    const Button* hit = engine.hitTest({r.x, r.y}).button;
    EXPECT_TRUE(hit != nullptr && &hit->object() == control)
        << control->name() << " in " << viewOf(*control) << " is covered by "
        << (hit ? hit->object().path() : std::string("nothing that takes taps"));
  }
}

TEST_F(InventoryLayout, PictureArraysTooShortForTheBarOrTheCloseUpStopTheLoad) {
  test::ScratchDir dir("inventory-layout");
  std::filesystem::create_directories(dir.path() / "layouts");
  const auto file = dir.path() / "layouts" / "Short.json";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // load() reads it. Each array is shorter than the indexes drawn from it: four entries in item5
  // end at index 3, while the screwdriver is at index 4.
  std::ofstream(file) << R"({"objects": [{"name": "ItemManager", "components": [
      {"type": "ItemManager", "item5": [null, null, null, null], "about_Item": [null, null],
       "Item_Kesi": [null]}]}]})";
  std::vector<std::string> problems;
  EXPECT_EQ(LayoutLoader(registry, dir.path()).load(file, problems), nullptr);
  // All three arrays must be reported from one load, not just the first one found.
  ASSERT_EQ(problems.size(), 3u);
  for (const char* named : {"item5 holds 4 pictures", "about_Item holds 2", "Item_Kesi holds 1"}) {
    // The problems are searched without regard to their order, so the loader may report the arrays
    // in any sequence.
    bool found = false;
    for (const auto& p : problems) found = found || p.find(named) != std::string::npos;
    EXPECT_TRUE(found) << named;
  }
}

}  // namespace
}  // namespace tr
