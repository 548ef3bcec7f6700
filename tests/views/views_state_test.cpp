#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/headless_devices.h"
#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"
#include "game/navigation/view_catalogue.h"
#include "game/navigation/view_cell.h"
#include "game/register_game.h"
#include "game/rooms/lock_openings.h"
#include "game/shared/picture_cycle.h"
#include "game/title/saved_keys.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/layout/layout_loader.h"
#include "platform/state_switch.h"

// What a player changes shows wherever the changed thing is drawn: every lock, opened, changes
// every view that draws its box, door, panel or cabinet, and the clock's hands read the same
// in all its views, after leaving the clock and after the game is loaded again.

namespace tr {
namespace {

// Each lock, the flag its opening sets and every view that draws what it opens, the views of
// the pictures' table (assets/pictures/game/views/states.py) that show it opened. Lock 4 is
// the clock, which opens the pumpkin on the bookcase; the glass doors open with a key.
struct LockViews {
  const char* lock;
  const char* key;  // the saved flag
  std::vector<std::string> views;
  // A thing that lies inside another changed thing shows on some views only while that one
  // has changed too: its flag, set for this row's test.
  const char* within = nullptr;
};

const std::vector<LockViews>& lockViews() {
  static const std::vector<LockViews> all = {
      {"1 wall cupboard", "KEY_T1OPEN", {"WALL_LEFT", "KABETANA", "KABETANA2"}},
      {"2 donut box", "KEY_T2OPEN", {"WALL_LEFT", "KABETANA", "KABETANAOPEN", "OTYA"}},
      {"3 sweet box", "KEY_T3OPEN", {"WALL_RIGHT", "SYOKISITA"}},
      {"4 clock: the pumpkin", "KEY_T4OPEN", {"WALL_LEFT", "KABETANA2", "KABOTYA"}},
      {"5 hat box", "KEY_T5OPEN", {"WALL_RIGHT", "SYOKISITA"}},
      {"6 curtain box", "KEY_T6OPEN", {"WALL_RIGHT", "SYOKIUE", "SYOKIUEOPEN", "BOUSI"}},
      {"7 bat box", "KEY_T7OPEN", {"WALL_RIGHT", "SYOKIUE", "SYOKIUEOPEN", "BOUSI"}},
      {"8 ghost box", "KEY_T8OPEN", {"WALL_LEFT", "KABETANA2", "KABETANAOPEN"}},
      {"9 lamp chest", "KEY_T9OPEN", {"WALL_LEFT", "DESK"}},
      {"10 cake box", "KEY_T10OPEN", {"NWALL_BACK", "HEKOMI", "SOTODESK2", "CARD"}},
      {"11 hatch", "KEY_T11OPEN", {"NWALL_RIGHT", "KAMA", "CARDPASS"}},
      {"12 pumpkin box", "KEY_T12OPEN", {"NWALL_BACK", "HEKOMI"}},
      {"13 offering box", "KEY_T13OPEN", {"MUKOU", "HAKA"}},
      {"14 gravestone box", "KEY_T14OPEN", {"NWALL_RIGHT", "SOTODESK", "KAMA"}},
      {"15 bottle box", "KEY_T15OPEN", {"NWALL_RIGHT", "CARDPASS", "CARDPASSOPEN", "SOTOKABOTYA"}},
      {"16 candle table", "KEY_T16OPEN", {"NWALL_FRONT"}},
      {"17 panel by the last door", "KEY_T17OPEN", {"NWALL_FRONT", "SARAUP"}},
      {"the dresser's glass doors", "KEY_KEY", {"WALL_RIGHT", "SYOKIUE", "SYOKISITA"}},
      // Not a lock: the painting hangs open on the wall once the envelope behind it is taken.
      {"the painting", "KEY_HAVEITEM14", {"WALL_RIGHT", "EOPENUP"}},
      // Not a lock: the dresser's lower doors stand open on the wall once the little key
      // behind them is taken (and the key is gone from where it lay).
      {"the dresser's lower doors",
       "KEY_HAVEITEM3",
       {"WALL_RIGHT", "SYOKIUE", "SYOKIUEOPEN", "AMEPASS", "AMEPASSOPEN", "SYOKISITA"}},
      // Not a lock: the brew in the garden pumpkin, steaming in the garden and through the
      // kitchen's grate, and waking the panel by the last door.
      {"the garden pumpkin's brew",
       "KEY_KAMA2",
       {"DEKABOTYA2", "MUKOU", "NWALL_LEFT", "TETUGOUSI", "LASTPASSUP"}},
      // Not locks: the sweets set on the opened panel's plates, seen with the panel from the
      // kitchen's front wall and in the panel's view; the plates' close-up shows them by its
      // items' pictures.
      {"the bonbon on the top plate", "KEY_KASI1", {"NWALL_FRONT", "LASTPASSOPEN", "SARAUP"}},
      {"the doughnut on the middle plate", "KEY_KASI2", {"NWALL_FRONT", "LASTPASSOPEN", "SARAUP"}},
      {"the lollipop on the bottom plate", "KEY_KASI3", {"NWALL_FRONT", "LASTPASSOPEN", "SARAUP"}},
      // Not locks, but set into the plaque over the pumpkin box: its close-ups show them too.
      {"the round emerald",
       "KEY_PANEL1",
       {"NWALL_BACK", "HEKOMI", "KABOTYAPASS", "KABOTYAPASSOPEN"}},
      {"the step-cut emerald",
       "KEY_PANEL2",
       {"NWALL_BACK", "HEKOMI", "KABOTYAPASS", "KABOTYAPASSOPEN"}},
      // Not locks: the cake set on its stand under the cloche, seen from the wall too; and the
      // brew made, its two cauldrons full on the hearth and on the wall.
      {"the cake on its stand", "KEY_CAKE", {"NWALL_RIGHT", "SOTODESK", "CAKE"}},
      {"the brew made", "KEY_KAMA", {"NWALL_RIGHT", "KAMA"}},
      // Not a lock: the compass set in its stand, inside the dresser's lower doors, and on
      // the wall while they stand open there.
      {"the compass in its stand",
       "KEY_RASINBAN",
       {"WALL_RIGHT", "SYOKISITA", "RASINBAN"},
       "KEY_HAVEITEM3"},
  };
  return all;
}

constexpr const char* kClockViews[] = {"WALL_FRONT", "TOKEI"};

class ViewsState : public ::testing::Test, public HeadlessDevices {
 protected:
  ViewsState() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
  }
  void SetUp() override { load(); }
  // Builds the game screen afresh on the same store, as Load Game does.
  void load() {
    ASSERT_TRUE(engine.showScreen("GameScene")) << (log.messages.empty() ? "" : log.messages[0]);
    views.clear();
    engine.forEachRoot([&](SceneObject& root) { collect(root); });
    move = engine.findAny("MoveManager")->getComponent<MoveManager>();
    items = engine.findAny("ItemManager")->getComponent<ItemManager>();
    frames(2);
  }
  void collect(SceneObject& o) {
    if (o.getComponent<ViewCell>() && findView(o.name())) {
      views[o.name()] = &o;
      return;
    }
    for (const auto& child : o.children()) collect(*child);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60);
  }
  // The pictures shown over a view's own, by object and source, in drawing order.
  std::vector<std::string> shown(const std::string& view) const {
    std::vector<std::string> out;
    const auto walk = [&](const SceneObject& o, const auto& self) -> void {
      for (const auto& child : o.children()) {
        if (!child->activeSelf()) continue;
        const auto* image = child->getComponent<ImageElement>();
        if (image && image->sprite) out.push_back(child->name() + "=" + image->sprite->source);
        self(*child, self);
      }
    };
    walk(*views.at(view), walk);
    return out;
  }
  std::map<std::string, std::vector<std::string>> shownEverywhere() const {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& [name, view] : views) out[name] = shown(name);
    return out;
  }
  // The views holding a switch on `key`, and the child each shows.
  std::map<std::string, std::vector<const StateSwitch*>> switchesOn(const std::string& key) const {
    std::map<std::string, std::vector<const StateSwitch*>> out;
    for (const auto& [name, view] : views) {
      const auto walk = [&](const SceneObject& o, const auto& self) -> void {
        for (const auto& child : o.children()) {
          const auto* s = child->getComponent<StateSwitch>();
          if (s && s->key == key) out[name].push_back(s);
          self(*child, self);
        }
      };
      walk(*view, walk);
    }
    return out;
  }
  static int shownChild(const StateSwitch& s) {
    const auto& children = s.object().children();
    int at = -1;
    for (size_t i = 0; i < children.size(); ++i) {
      if (children[i]->activeSelf()) {
        EXPECT_EQ(at, -1) << s.object().name() << " shows two pictures";
        at = static_cast<int>(i);
      }
    }
    return at;
  }
  void setFlag(const std::string& key, int32_t value) {
    for (const auto& saved : moveManagerKeys()) {
      if (saved.key == key) move->*saved.field = value;
    }
    for (const auto& saved : itemManagerKeys()) {
      if (saved.key == key) {
        items->*saved.field = value;
        items->Save();
      }
    }
  }
  void press(const std::string& object) {
    SceneObject* o = engine.findAny(object);
    ASSERT_NE(o, nullptr) << object;
    o->getComponent<Button>()->press();
  }

  Registry registry;
  LayoutLoader loader{registry, TR_ASSETS_DIR};
  Engine engine{registry, services(), loader.source()};
  std::map<std::string, const SceneObject*> views;
  MoveManager* move = nullptr;
  ItemManager* items = nullptr;
};

TEST_F(ViewsState, TheTableHasEveryLock) {
  std::set<std::string> keys;
  for (const LockViews& lock : lockViews()) keys.insert(lock.key);
  // the sixteen puzzle locks, by the flags they set, and the clock's
  for (const LockOpening& opening : lockOpenings()) {
    const auto saved = std::find_if(moveManagerKeys().begin(), moveManagerKeys().end(),
                                    [&](const auto& k) { return k.field == opening.flag; });
    ASSERT_NE(saved, moveManagerKeys().end()) << opening.handler;
    EXPECT_TRUE(keys.count(std::string(saved->key))) << opening.handler << " is not in the table";
  }
  EXPECT_TRUE(keys.count("KEY_T4OPEN")) << "the clock is not in the table";
  EXPECT_EQ(lockOpenings().size() + 1, 17u);
}

// Opened one at a time from a game where nothing is open, each lock changes the pictures of
// exactly the views of its row: every view that draws its thing and no other. And the layout
// holds switches on its flag only in those views.
TEST_F(ViewsState, EveryLockOpenedChangesEveryViewThatDrawsItsThing) {
  const auto shut = shownEverywhere();
  for (const LockViews& lock : lockViews()) {
    SCOPED_TRACE(lock.lock);
    if (lock.within != nullptr) {
      setFlag(lock.within, 1);
      frames(2);
    }
    const auto closed = shownEverywhere();
    for (const auto& [view, switches] : switchesOn(lock.key)) {
      EXPECT_NE(std::find(lock.views.begin(), lock.views.end(), view), lock.views.end())
          << view << " switches on " << lock.key << " but is not in the table";
    }
    setFlag(lock.key, 1);
    frames(2);
    const auto opened = shownEverywhere();
    std::set<std::string> changed;
    for (const auto& [view, pictures] : opened) {
      if (pictures != closed.at(view)) changed.insert(view);
    }
    const std::set<std::string> expected(lock.views.begin(), lock.views.end());
    EXPECT_EQ(changed, expected);
    for (const std::string& view : lock.views) {
      ASSERT_TRUE(views.count(view)) << view << " is not a view";
    }
    setFlag(lock.key, 0);
    frames(2);
    EXPECT_EQ(shownEverywhere(), closed) << "closing it again shows it closed";
    if (lock.within != nullptr) {
      setFlag(lock.within, 0);
      frames(2);
      EXPECT_EQ(shownEverywhere(), shut);
    }
  }
}

// All at once, as at the end of the game: every view still shows each of its things opened
// (an opened cabinet does not hide the box opened inside it).
TEST_F(ViewsState, AllLocksOpenShowTogether) {
  for (const LockViews& lock : lockViews()) setFlag(lock.key, 1);
  frames(2);
  for (const LockViews& lock : lockViews()) {
    for (const auto& [view, switches] : switchesOn(lock.key)) {
      for (const StateSwitch* s : switches) {
        EXPECT_EQ(shownChild(*s), s->childFor(1)) << lock.lock << " in " << view;
      }
    }
  }
}

// What is fixed to a door swings out of sight with it: the handle put on the wall cupboard and
// the glass tiles set in the hatch's windows are not left hanging in the open doorway.
TEST_F(ViewsState, WhatIsFixedToADoorGoesWithIt) {
  const struct {
    const char* key;
    std::vector<std::string> objects;
  } doors[] = {
      {"KEY_T1OPEN", {"Totte_Go", "TotteHiki_Go"}},
      {"KEY_T11OPEN",
       {"Panel2_1_Go", "Panel2_2_Go", "Panel2_3_Go", "Panel2_1Hiki_Go", "Panel2_2Hiki_Go",
        "Panel2_3Hiki_Go"}},
  };
  items->totte_In = 1;
  items->panel2_1_In = items->panel2_2_In = items->panel2_3_In = 1;
  const auto seen = [&](const std::string& name) {
    const SceneObject* o = engine.findAny(name);
    return o != nullptr && o->activeInHierarchy();
  };
  for (const auto& door : doors) {
    SCOPED_TRACE(door.key);
    frames(2);
    for (const std::string& name : door.objects) EXPECT_TRUE(seen(name)) << name << ", shut";
    setFlag(door.key, 1);
    frames(2);
    for (const std::string& name : door.objects) EXPECT_FALSE(seen(name)) << name << ", open";
  }
}

// Both gems set light the plaque between them in every view that shows it, the pumpkin box's
// close-ups under it too.
TEST_F(ViewsState, BothGemsLightThePlaqueInEveryViewOfIt) {
  const auto glows = [&](const std::string& view) {
    const std::vector<std::string> pictures = shown(view);
    return std::any_of(pictures.begin(), pictures.end(), [](const std::string& p) {
      return p.find("obj_emerald_pair.svg") != std::string::npos;
    });
  };
  const std::vector<std::string> plaque = {"NWALL_BACK", "HEKOMI", "KABOTYAPASS",
                                           "KABOTYAPASSOPEN"};
  setFlag("KEY_PANEL1", 1);
  frames(2);
  for (const std::string& view : plaque) EXPECT_FALSE(glows(view)) << view << ", one gem";
  setFlag("KEY_PANEL2", 1);
  frames(2);
  for (const std::string& view : plaque) EXPECT_TRUE(glows(view)) << view << ", both gems";
}

// The ghost holding the last key in the opened panel shows from the room as in the panel's
// close-up, by the same pictures, and goes once the key is taken.
TEST_F(ViewsState, TheGhostWithTheKeyShowsInThePanelSeenFromTheRoom) {
  const auto ghostShown = [&](int panelOpen, int keyTaken) {
    setFlag("KEY_T17OPEN", panelOpen);
    setFlag("KEY_HAVEITEM23", keyTaken);
    frames(2);
    const std::vector<std::string> pictures = shown("NWALL_FRONT");
    const auto has = [&](const std::string& source) {
      return std::any_of(pictures.begin(), pictures.end(), [&](const std::string& p) {
        return p.size() > source.size() &&
               p.compare(p.size() - source.size(), source.size(), source) == 0;
      });
    };
    return std::make_pair(has("sequences/ghost.svg"), has("items/item23.svg"));
  };
  EXPECT_EQ(ghostShown(0, 0), std::make_pair(false, false)) << "the panel shut";
  EXPECT_EQ(ghostShown(1, 0), std::make_pair(true, true)) << "the panel open, the key held";
  EXPECT_EQ(ghostShown(1, 1), std::make_pair(false, false)) << "the key taken";
}

TEST_F(ViewsState, TheClockHandsHoldAcrossViewsAndLoadGame) {
  const auto hands = [&](const char* view) {
    std::vector<int> out;
    for (const char* key : {"KEY_CLOCK_HOUR", "KEY_CLOCK_MINUTE"}) {
      const auto switches = switchesOn(key);
      const auto at = switches.find(view);
      EXPECT_TRUE(at != switches.end() && at->second.size() == 1) << view << " has no " << key;
      out.push_back(at == switches.end() ? -2 : shownChild(*at->second[0]));
    }
    return out;
  };
  const auto closeUp = [&] {
    return std::vector<int>{pictureIndex(move->Tokei1_Go, move->Tokei1_Sp),
                            pictureIndex(move->Tokei2_Go, move->Tokei2_Sp)};
  };
  const std::vector<int> twelve{0, 0};
  for (const char* view : kClockViews) EXPECT_EQ(hands(view), twelve) << view;
  EXPECT_EQ(closeUp(), twelve);

  // set to half past four in the close-up: four turns of the hour knob, six of the minute's
  press("Hot_TOKEI_AATokeiup");
  for (int i = 0; i < 4; ++i) press("Hot_TOKEIUP_AZisin_Chenge");
  for (int i = 0; i < 6; ++i) press("Hot_TOKEIUP_AHunsin_Chenge");
  frames(2);
  const std::vector<int> set{4, 6};
  EXPECT_EQ(closeUp(), set);
  press("StepBack");
  frames(2);
  for (const char* view : kClockViews) EXPECT_EQ(hands(view), set) << view;
  press("Hot_TOKEI_AATokeiup");
  frames(2);
  EXPECT_EQ(closeUp(), set) << "coming back to the clock finds the hands as they were left";

  load();
  EXPECT_EQ(closeUp(), set) << "after Load Game";
  for (const char* view : kClockViews) EXPECT_EQ(hands(view), set) << view << " after Load Game";
}

}  // namespace
}  // namespace tr
