#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/headless_devices.h"
#include "game/navigation/back_table.h"
#include "game/navigation/move_manager.h"
#include "game/navigation/view_catalogue.h"
#include "game/navigation/view_cell.h"
#include "game/navigation/wall_rings.h"
#include "game/register_game.h"
#include "game/rooms/lock_openings.h"
#include "game/rooms/transitions.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene_walk.h"

namespace tr {
namespace {

// One control of the real layout that runs MoveManager handlers.
struct Control {
  SceneObject* object;
  std::string view;  // the view it lies on, "" for the screen-wide ones
  std::vector<std::string> handlers;
  bool rooms;  // a control of the rooms (its first action is MoveManager's), not a puzzle's
  bool runs(std::string_view handler) const {
    for (const auto& h : handlers) {
      if (h == handler) return true;
    }
    return false;
  }
};

// MoveManager's public handlers that no control needs: the delayed steps of the ending and
// the fades, which code asks for by name, the display itself, and the reset and the test draw,
// which stay off the player's screen.
const std::set<std::string, std::less<>> kNotForControls = {
    "Display",        "All",     "AATest_0",  "CLEAR_Display",
    "congratulation", "OPENURL", "AAAFADE_0", "AAAFADE2_0"};

class GameSceneRooms : public ::testing::Test, public HeadlessDevices {
 protected:
  GameSceneRooms() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
  }
  void SetUp() override {
    ASSERT_TRUE(engine.showScreen("GameScene")) << (log.messages.empty() ? "" : log.messages[0]);
    move = engine.findAny("MoveManager")->getComponent<MoveManager>();
    ASSERT_NE(move, nullptr);
    engine.runFrame(1.0f / 60);
    engine.forEachRoot([&](SceneObject& root) { collect(root, ""); });
  }
  void collect(SceneObject& o, std::string view) {
    if (o.getComponent<ViewCell>()) view = o.name();
    if (const auto* button = o.getComponent<Button>()) {
      Control c{&o, view, {}, !button->onTap.empty() && button->onTap.front().target.get() == move};
      for (const Binding& b : button->onTap) {
        if (b.target.get() == move) c.handlers.push_back(b.handler->name);
      }
      if (!c.handlers.empty()) controls.push_back(c);
    }
    for (const auto& child : o.children()) collect(*child, view);
  }
  void goTo(std::string_view view) {
    *registry.typeOf<MoveManager>()->field("wallNo")->get<std::string>(*move) = std::string(view);
    move->Display();
    engine.runFrame(1.0f / 60);
  }

  Registry registry;
  LayoutLoader loader{registry, TR_ASSETS_DIR};
  Engine engine{registry, services(), loader.source()};
  MoveManager* move = nullptr;
  std::vector<Control> controls;
};

TEST_F(GameSceneRooms, EveryPublicHandlerOfTheRoomsIsBoundByAControl) {
  std::set<std::string> bound;
  for (const Control& c : controls) bound.insert(c.handlers.begin(), c.handlers.end());
  for (const auto& [name, handler] : registry.typeOf<MoveManager>()->handlers()) {
    if (handler.access != Access::Public || kNotForControls.count(name)) continue;
    EXPECT_TRUE(bound.count(name)) << name << " is bound by no control";
  }
  EXPECT_FALSE(bound.count("AATest_0")) << "the test draw stays off the player's screen";
}

// Where a player taps for a view: the view it steps back to, or for a shared close-up its
// other parent on a control that also marks the other way back; or, for a hotspot that leads
// back out, a view that steps back to its target.
TEST_F(GameSceneRooms, EveryHotspotLiesWhereThePlayerStepsBackTo) {
  const std::map<std::string_view, std::string_view> kFadeFrom = {{"AANiwa", "WALL_FRONT"},
                                                                  {"AAAWall_Front", "NWALL_BACK"}};
  for (const Transition& row : transitions()) {
    if (row.access == Access::Private) continue;
    const std::string_view target = row.lock ? row.closedView : row.view;
    std::set<std::string> expected;
    if (kFadeFrom.count(row.handler)) {
      expected.insert(std::string(kFadeFrom.at(row.handler)));
    } else if (!parentOf(target).empty()) {
      expected.insert(std::string(parentOf(target)));
    }
    if (const SharedCloseUp* shared = findSharedCloseUp(target)) {
      expected.insert(std::string(shared->alternativeParent));
    }
    bool found = false;
    std::vector<std::string> where;
    for (const Control& c : controls) {
      if (!c.runs(row.handler)) continue;
      where.push_back(c.view);
      const bool alternative =
          findSharedCloseUp(target) && c.view == findSharedCloseUp(target)->alternativeParent;
      if (alternative) {
        EXPECT_TRUE(c.runs("AAABack2")) << row.handler << " on " << c.view;
      }
      // A hotspot that leads one step out, to the view its own view steps back to, counts too.
      const bool leadsOut = parentOf(c.view) == target;
      if (expected.empty() || expected.count(c.view) || leadsOut) found = true;
    }
    EXPECT_FALSE(where.empty()) << row.handler << " has no hotspot";
    EXPECT_TRUE(found) << row.handler << " lies on none of the views it belongs to";
  }
  // Each shared close-up's other way in marks the way back.
  for (const char* view : {"WALL_BACK", "NWALL_RIGHT", "NWALL_FRONT"}) {
    bool marked = false;
    for (const Control& c : controls) marked |= c.view == view && c.runs("AAABack2");
    EXPECT_TRUE(marked) << view;
  }
}

// The views a control can lead to, whatever the flags.
std::vector<std::string_view> targetsOf(std::string_view handler) {
  std::vector<std::string_view> out;
  for (const Transition& row : transitions()) {
    if (row.handler != handler) continue;
    for (std::string_view v : {row.view, row.closedView}) {
      if (!v.empty()) out.push_back(v);
    }
    if (row.handler == "AANiwa") out.push_back("NWALL_FRONT");
    if (row.handler == "AAAWall_Front") out.push_back("WALL_BACK");
    if (row.later == "DROOM") out.push_back("DROOM1");
  }
  for (const LockOpening& lock : lockOpenings()) {
    if (lock.handler == handler) out.push_back(lock.openedView);
  }
  if (handler == "AButton_Pass_Open4") out.push_back("KABOTYA");
  return out;
}

TEST_F(GameSceneRooms, EveryCloseUpCanBeReachedByTapsFromTheFrontWall) {
  std::map<std::string, std::vector<std::string>> edges;
  for (const ViewEntry& view : viewCatalogue()) {
    const std::string name(view.name);
    for (int step : {1, -1}) {
      const std::string_view next = turnFrom(name, step);
      if (!next.empty()) edges[name].push_back(std::string(next));
    }
    if (!parentOf(name).empty()) edges[name].push_back(std::string(parentOf(name)));
    if (const SharedCloseUp* shared = findSharedCloseUp(name)) {
      edges[name].push_back(std::string(shared->alternativeParent));
    }
  }
  for (const Control& c : controls) {
    if (c.view.empty()) continue;
    for (const auto& h : c.handlers) {
      for (std::string_view t : targetsOf(h)) edges[c.view].push_back(std::string(t));
    }
  }
  std::set<std::string> reached{"WALL_FRONT"};
  std::vector<std::string> todo{"WALL_FRONT"};
  while (!todo.empty()) {
    const std::string v = todo.back();
    todo.pop_back();
    for (const auto& next : edges[v]) {
      if (reached.insert(next).second) todo.push_back(next);
    }
  }
  for (const ViewEntry& view : viewCatalogue()) {
    const std::string name(view.name);
    if (parentOf(name).empty() && !isWallView(name) && name != "DENKIOPENPUSH") continue;
    EXPECT_TRUE(reached.count(name)) << name << " cannot be reached from WALL_FRONT";
  }
  for (const Control& c : controls) {
    if (!c.view.empty()) {
      EXPECT_TRUE(reached.count(c.view)) << c.object->name();
    }
  }
}

TEST_F(GameSceneRooms, EveryHotspotIsTappableInItsViewAndBigEnough) {
  for (const Control& c : controls) {
    if (c.view.empty()) continue;
    goTo(c.view);
    // A control inside a room object that shows once its item is set (the compass's dial in
    // its case) is tried with that object shown.
    std::vector<SceneObject*> revealed;
    for (SceneObject* p = c.object->parent(); p != nullptr; p = p->parent()) {
      if (!p->activeSelf()) {
        p->setActive(true);
        revealed.push_back(p);
      }
    }
    const Rect r = canvasRectOf(*c.object);
    if (c.rooms) {
      EXPECT_GE(r.w, 96) << c.object->name();
      EXPECT_GE(r.h, 96) << c.object->name();
    }
    const HitResult hit = engine.hitTest(Vec2{r.x, r.y});
    EXPECT_EQ(hit.button, c.object->getComponent<Button>())
        << c.object->name() << " in " << c.view << " is covered by "
        << (hit.object ? hit.object->path() : std::string("nothing"));
    // The picture shows what to tap: a hotspot is an invisible area over it, or a drawn
    // control of its own, never a labelled box.
    for (const auto& child : c.object->children()) {
      EXPECT_EQ(child->getComponent<TextElement>(), nullptr)
          << c.object->name() << " carries the label " << child->name();
    }
    if (c.object->name().rfind("Hot_", 0) == 0) {
      const auto* image = c.object->getComponent<ImageElement>();
      ASSERT_NE(image, nullptr) << c.object->name();
      EXPECT_TRUE(image->sprite != nullptr || image->color.a == 0.0f)
          << c.object->name() << " is drawn as a coloured box";
    }
    for (SceneObject* p : revealed) p->setActive(false);
  }
}

// The lamp and candle puzzles clear their result 0.18 s after the fourth press, so their locks
// open on that press: every lamp and candle runs its lock's opening right after itself.
TEST_F(GameSceneRooms, TheLampsAndCandlesOpenTheirLocksOnTheSolvingPress) {
  struct Puzzle {
    const char* prefix;
    const char* opening;
  };
  for (const Puzzle& p :
       {Puzzle{"ButtonPassManager.APush_Tentou1_", "MoveManager.AButton_Pass_Open9"},
        Puzzle{"ButtonPassManager.AAPush_Candle_", "MoveManager.AButton_Pass_Open16"}}) {
    int buttons = 0;
    engine.forEachRoot([&](SceneObject& root) {
      std::vector<SceneObject*> todo{&root};
      while (!todo.empty()) {
        SceneObject* o = todo.back();
        todo.pop_back();
        for (const auto& child : o->children()) todo.push_back(child.get());
        const auto* button = o->getComponent<Button>();
        if (button == nullptr) continue;
        for (size_t i = 0; i < button->onTap.size(); ++i) {
          if (button->onTap[i].text.rfind(p.prefix, 0) != 0) continue;
          ++buttons;
          EXPECT_TRUE(i + 1 < button->onTap.size() && button->onTap[i + 1].text == p.opening)
              << o->name() << " must run " << p.opening << " right after " << button->onTap[i].text;
        }
      }
    });
    EXPECT_EQ(buttons, 4) << p.prefix;
  }
}

TEST_F(GameSceneRooms, ThePictureArraysAreFullAndEachRestingPictureIsInItsCycle) {
  struct Array {
    const char* name;
    std::vector<SpriteRef> MoveManager::*pictures;
    size_t length;
    const char* shownBy;
  };
  for (const Array& a : {Array{"DoorMove_Sp", &MoveManager::DoorMove_Sp, 6, "DoorMove_Go"},
                         Array{"Fade_Sp", &MoveManager::Fade_Sp, 14, "Fade_Go"},
                         Array{"Fade2_Sp", &MoveManager::Fade2_Sp, 14, "Fade2_Go"},
                         Array{"Book1_Sp", &MoveManager::Book1_Sp, 10, "Book1_Go"},
                         Array{"Rasinban_Sp", &MoveManager::Rasinban_Sp, 12, "Rasinban_Go"},
                         Array{"Tokei1_Sp", &MoveManager::Tokei1_Sp, 12, "Tokei1_Go"},
                         Array{"Tokei2_Sp", &MoveManager::Tokei2_Sp, 12, "Tokei2_Go"}}) {
    const auto& pictures = move->*a.pictures;
    ASSERT_EQ(pictures.size(), a.length) << a.name;
    std::set<const Sprite*> distinct;
    for (const auto& p : pictures) {
      EXPECT_TRUE(p) << a.name;
      distinct.insert(p.get());
    }
    EXPECT_EQ(distinct.size(), a.length) << a.name << " repeats a picture";
    const auto* image = engine.findAny(a.shownBy)->getComponent<ImageElement>();
    ASSERT_NE(image, nullptr) << a.shownBy;
    EXPECT_EQ(image->sprite, pictures[0]) << a.shownBy << " rests on picture 0";
  }
  // At rest the fades let taps through to the hotspots beneath.
  for (const char* overlay : {"Fade_Go", "Fade2_Go"}) {
    EXPECT_FALSE(engine.findAny(overlay)->getComponent<ImageElement>()->catchesTaps);
  }
}

}  // namespace
}  // namespace tr
