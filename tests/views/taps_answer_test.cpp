#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_devices.h"
#include "backends/headless/script_runner.h"
#include "backends/headless/solvability/game_state.h"
#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"
#include "game/navigation/view_catalogue.h"
#include "game/register_game.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/frontend/hotspot_reveal.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene_walk.h"
#include "platform/settings_store.h"
#include "tests/support/scratch_dir.h"

// Whatever lights as tappable in a view answers a tap: it does its thing, or a line says why
// not, empty-handed and with an item held out that nothing takes. Checked in every view at the
// start of a new game and at the end of each stage of the walkthrough, the saved games a
// player resumes from.

namespace tr {
namespace {

using Saved = std::map<std::string, int32_t>;
using solvability::StateCodec;
using solvability::Words;

constexpr float kFrame = 1.0f / 64;
// Frames after a tap: a line, a fade or a sign shows by then.
constexpr int kAnswerFrames = 4;

struct Stage {
  std::string name;
  Saved saved;
};

// The store as each resumed stage of the walkthrough leaves it, the empty one first.
std::vector<Stage> stageStores(const Registry& registry) {
  std::vector<Stage> out{{"new game", {}}};
  test::ScratchDir data("taps-answer");
  std::vector<std::filesystem::path> stages;
  for (const auto& e :
       std::filesystem::directory_iterator(std::filesystem::path(TR_TESTS_DIR) / "../e2e/resume")) {
    if (e.path().extension() == ".scn") stages.push_back(e.path());
  }
  std::sort(stages.begin(), stages.end());
  if (!stages.empty()) stages.pop_back();  // the last one ends the game
  for (const auto& stage : stages) {
    Saved saved;
    ScriptOptions options;
    options.dataDir = data.path();
    options.finish = [&](const Engine& engine) {
      const auto& store = dynamic_cast<const PersistentStore&>(engine.services().store);
      for (const std::string& key : store.keys()) saved[key] = store.getInt(key, 0);
      return true;
    };
    std::ostringstream log;
    EXPECT_EQ(runScriptFile(stage, registry, TR_ASSETS_DIR, options, log), kScriptPassed)
        << log.str();
    out.push_back({"after " + stage.stem().string(), saved});
  }
  return out;
}

// Lit things that still answer some taps with nothing, at one stage or another, each waiting
// for an answer of its own: the last door before its key, the plates' pause for the last key
// before the three sweets, the clock's try once it is open, and the knobs that put a puzzle
// back at rest while it is at rest. A tap that falls silent and is not listed fails the check.
const std::set<std::string, std::less<>> kStillSilent = {
    "CANDLEPASSUP: Candle_Snuffer",
    "CARD: Omoteura_Reset",
    "OTYAPASS: Tentou1_Reset",
    "SARAUP: Hot_SARAUP_AAAALastkey",
    "TOKEIUP: Hot_TOKEIUP_AButton_Pass_Open4",
};

// Holds out a slot whose items nothing takes any more: the hourglass's, found for the check
// when it is not yet, or else the first slot with nothing left to use. Returns the slot.
int32_t holdAUselessItem(ItemManager& items) {
  constexpr int kHourglass = 30;
  items.haveItem[kHourglass] = 1;
  for (int32_t slot : {10, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
    const bool needsNothing =
        !items.needed(slot) && !items.needed(slot + 10) && !items.needed(slot + 20);
    if (needsNothing && items.shownItem(slot) != 0) {
      items.item_Flame_Set = slot;
      return slot;
    }
  }
  return 0;
}

class TapsAnswer : public ::testing::Test, public HeadlessDevices {
 protected:
  TapsAnswer() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
  }
  void settle() {
    for (int i = 0; i < 400 && engine.scheduler().pending() > 0; ++i) engine.runFrame(0.25f);
    engine.runFrame(kFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
  }
  // The targets lit in the view shown, by object name, at their centres.
  std::vector<std::pair<std::string, Vec2>> lit() {
    std::vector<std::pair<std::string, Vec2>> out;
    for (const Rect& r : tappableInViews(engine)) {
      const Vec2 at{r.x, r.y};  // a rectangle is kept by its centre
      const HitResult hit = engine.hitTest(at);
      if (hit.button != nullptr) out.push_back({hit.button->object().name(), at});
    }
    return out;
  }
  // "view: target" of every lit target whose tap changes nothing on screen nor in the store,
  // tapped empty-handed or with an item held out that nothing takes.
  std::vector<std::string> silentTaps(const Stage& stage, bool holding) {
    store.deleteAll();
    for (const auto& [key, value] : stage.saved) store.setInt(key, value);
    EXPECT_TRUE(engine.showScreen("GameScene"));
    auto* move = engine.findAny("MoveManager")->getComponent<MoveManager>();
    settle();
    if (holding) {
      auto* items = engine.findAny("ItemManager")->getComponent<ItemManager>();
      EXPECT_NE(holdAUselessItem(*items), 0) << stage.name << ": no slot to hold out";
      settle();
    }
    std::vector<std::string> silent;
    for (const ViewEntry& view : viewCatalogue()) {
      *registry.typeOf<MoveManager>()->field("wallNo")->get<std::string>(*move) =
          std::string(view.name);
      move->Display();
      settle();
      Words start, idle, after;
      codec.capture(engine, store, start);
      frames(kAnswerFrames);
      codec.capture(engine, store, idle);
      for (const auto& [name, at] : lit()) {
        codec.restore(engine, store, start);
        const size_t waiting = engine.scheduler().pending();
        engine.tap(at);
        // A step started for later (a door that swings after a moment) is an answer too.
        const bool started = engine.scheduler().pending() > waiting;
        frames(kAnswerFrames);
        codec.capture(engine, store, after);
        if (after == idle && !started) silent.push_back(std::string(view.name) + ": " + name);
        settle();
      }
      codec.restore(engine, store, start);
    }
    return silent;
  }

  Registry registry;
  LayoutLoader loader{registry, TR_ASSETS_DIR};
  Engine engine{registry, services(), loader.source()};
  StateCodec codec;
};

TEST_F(TapsAnswer, EveryLitThingAnswersATapAtEveryStage) {
  for (const Stage& stage : stageStores(registry)) {
    for (const bool holding : {false, true}) {
      std::string list;
      for (const std::string& s : silentTaps(stage, holding)) {
        if (!kStillSilent.contains(s)) list += "\n  " + s;
      }
      EXPECT_TRUE(list.empty()) << stage.name << (holding ? ", an item held out" : ", empty-handed")
                                << ", taps that answer nothing:" << list;
    }
  }
}

// The garden pumpkin takes the brew at its open top as well as on its body, and the first pour
// says that half the brew is left, as the flask in the bar looks the same.
TEST_F(TapsAnswer, TheBrewPouredIntoTheGardenPumpkinsOpeningSaysHalfIsLeft) {
  ASSERT_TRUE(engine.showScreen("GameScene"));
  auto* move = engine.findAny("MoveManager")->getComponent<MoveManager>();
  auto* items = engine.findAny("ItemManager")->getComponent<ItemManager>();
  items->haveItem[18] = 1;
  settle();
  items->item_Flame_Set = 8;
  *registry.typeOf<MoveManager>()->field("wallNo")->get<std::string>(*move) = "DEKABOTYA2";
  move->Display();
  settle();
  Rect view{};
  walkShown(engine, [&](const Placed& p) {
    if (p.object->name() == "DEKABOTYA2") view = p.rect;
  });
  ASSERT_GT(view.w, 0);
  // The opening lies 150 of the view's 600 units above its centre (the canvas counts up).
  const float scale = view.w / 700;
  engine.tap(Vec2{view.x, view.y + 150 * scale});
  for (int i = 0; i < 60 && move->Kama2_In == 0; ++i) engine.runFrame(0.02f);
  EXPECT_EQ(move->Kama2_In, 1);
  const SceneObject* line = engine.findAny("RoomLine");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->activeSelf());
  const SceneObject* written = engine.findAny("RoomLine_Text");
  ASSERT_NE(written, nullptr);
  const auto* text = written->getComponent<TextElement>();
  ASSERT_NE(text, nullptr);
  std::string said = text->text;
  std::replace(said.begin(), said.end(), '\n', ' ');
  EXPECT_EQ(said, "Half the brew is left for the other pumpkin.");
}

}  // namespace
}  // namespace tr
