#include <gtest/gtest.h>

#include "backends/headless/headless_devices.h"
#include "game/inventory/item_manager.h"
#include "game/register_game.h"
#include "platform/engine.h"
#include "platform/layout/layout_loader.h"
#include "platform/watched_int.h"

// The solvability check plays a tap once for every selection when the tap asked nothing of
// the selection. That is sound only if every read of it is noted: these pin down what is
// noted, and that the game's selection is the watched integer the check folds.

namespace tr {
namespace {

constexpr float kFrame = 1.0f / 64;

TEST(WatchedInt, NotesEveryReadAndOnlyWhatWasAsked) {
  WatchedInt w;
  w = 3;
  EXPECT_FALSE(w.reads().any()) << "writing is not reading";
  EXPECT_EQ(w.drawn(), 3);
  EXPECT_FALSE(w.reads().any()) << "drawn() is the one read that is not noted";

  EXPECT_TRUE(w == 3);
  EXPECT_FALSE(w != 3);
  EXPECT_FALSE(w == 0);
  EXPECT_FALSE(w.reads().whole);
  EXPECT_EQ(w.reads().equalTo, (1u << 3) | (1u << 0));
  // Asked "is it 3?" and "is it 0?": 5 answers as 7 does, 3 and 0 each answer otherwise.
  EXPECT_TRUE(w.reads().alike(5, 7));
  EXPECT_FALSE(w.reads().alike(5, 3));
  EXPECT_FALSE(w.reads().alike(0, 7));

  w.forgetReads();
  EXPECT_FALSE(w == 40);
  EXPECT_TRUE(w.reads().whole) << "a comparison beyond what the reads tell apart is a whole read";

  w.forgetReads();
  const int32_t copy = w;
  EXPECT_EQ(copy, 3);
  EXPECT_TRUE(w.reads().whole) << "the value itself is a whole read";
  EXPECT_FALSE(w.reads().alike(5, 7));
}

class GameScreen : public HeadlessDevices {
 public:
  GameScreen() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
    EXPECT_TRUE(engine.showScreen("GameScene"));
    for (int i = 0; i < 64 * 8; ++i) engine.runFrame(kFrame);
    items = engine.findAny("ItemManager")->getComponent<ItemManager>();
  }
  Registry registry;
  LayoutLoader loader{registry, TR_ASSETS_DIR};
  Engine engine{registry, services(), loader.source()};
  ItemManager* items = nullptr;
};

TEST(SelectionReads, TheSelectionIsWatchedAndTheBarChoosesWithoutReadingIt) {
  GameScreen screen;
  ItemManager& items = *screen.items;
  const FieldInfo* field = items.type()->field("item_Flame_Set");
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->watched) << "the check folds only a watched selection";
  EXPECT_EQ(field->address(items), static_cast<void*>(&items.item_Flame_Set));

  items.haveItem[4] = 1;
  items.haveItem[7] = 1;
  for (int i = 0; i < 4; ++i) screen.engine.runFrame(kFrame);
  items.item_Flame_Set.forgetReads();
  // Choosing a slot and drawing its frame, frames on: nothing asked of the selection.
  items.selectSlot(4);
  for (int i = 0; i < 8; ++i) screen.engine.runFrame(kFrame);
  EXPECT_EQ(items.item_Flame_Set.drawn(), 4);
  EXPECT_FALSE(items.item_Flame_Set.reads().any());
  items.selectSlot(7);
  EXPECT_FALSE(items.item_Flame_Set.reads().any());

  // Opening the close-up opens it on the selected slot: the whole value is read.
  items.Push_About_Item();
  EXPECT_TRUE(items.item_Flame_Set.reads().whole);
}

}  // namespace
}  // namespace tr
