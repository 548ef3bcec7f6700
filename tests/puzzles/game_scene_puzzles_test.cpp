/*
 * Loads the real GameScene layout from the asset folder and checks that it agrees with the puzzle
 * tables and with the ButtonPassManager placed in it. SetUp shows the screen and keeps a pointer
 * to the controller, from which the tests reach the objects and pictures. No handler is run: the
 * tests look only at bindings, starting pictures and active flags as the layout leaves them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "backends/headless/headless_devices.h"
#include "game/puzzles/button_pass_manager.h"
#include "game/puzzles/puzzle_tables.h"
#include "game/register_game.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/layout/layout_loader.h"

namespace tr {
namespace {

// The real game screen, as its layout files have it.
class GameScenePuzzles : public ::testing::Test, public HeadlessDevices {
 protected:
  GameScenePuzzles() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
  }
  void SetUp() override {
    // A failed ASSERT in SetUp skips the test body, so no test runs against a screen that did not
    // load.
    ASSERT_TRUE(engine.showScreen("GameScene")) << (log.messages.empty() ? "" : log.messages[0]);
    puzzles = engine.findAny("ButtonPassManager")->getComponent<ButtonPassManager>();
    ASSERT_NE(puzzles, nullptr);
  }
  void forEachObject(const std::function<void(SceneObject&)>& f) {
    // The lambda calls itself through this std::function, which a plain auto lambda could not do
    // by name. An object is visited before its children, whether or not it is active.
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
      f(o);
      for (const auto& child : o.children()) walk(*child);
    };
    engine.forEachRoot(walk);
  }
  static const SpriteRef& shownBy(const ObjectRef& object) {
    // Returned by reference for an empty object or one without an image, so it has to outlive the
    // call.
    static const SpriteRef none;
    const auto* image = object ? object.get()->getComponent<ImageElement>() : nullptr;
    return image ? image->sprite : none;
  }

  // Members are built in this order: the loader and the engine both take the registry, and the
  // engine takes the loader's source.
  Registry registry;
  LayoutLoader loader{registry, TR_ASSETS_DIR};
  Engine engine{registry, services(), loader.source()};
  ButtonPassManager* puzzles = nullptr;
};

TEST_F(GameScenePuzzles, EveryPublicHandlerIsBoundByAControl) {
  std::set<std::string> bound;
  forEachObject([&](SceneObject& o) {
    if (const auto* button = o.getComponent<Button>()) {
      for (const Binding& b : button->onTap) {
        // A handler counts only if the binding targets this very controller; a binding without a
        // handler is skipped before its name is read.
        if (b.target.get() == puzzles && b.handler != nullptr) bound.insert(b.handler->name);
      }
    }
  });
  for (const auto& [name, handler] : registry.typeOf<ButtonPassManager>()->handlers()) {
    if (handler.access == Access::Public) {
      EXPECT_TRUE(bound.count(name)) << name << " is bound by no control";
    }
  }
}

TEST_F(GameScenePuzzles, EveryDialAndColourElementStartsOnAPictureOfItsOwnCycle) {
  for (const PictureRow& row : pictureRows()) {
    for (int e = 0; e < row.count; ++e) {
      const auto i = static_cast<std::size_t>(e);
      const ObjectRef& element = (puzzles->*row.elements)[i];
      const auto& pictures = puzzles->*row.pictures[i];
      bool onCycle = false;
      // Both bounds matter, as an array may be longer or shorter than its cycle. An empty entry
      // never matches, or an element showing nothing would pass.
      for (std::size_t k = 0; k < row.cycle && k < pictures.size(); ++k) {
        onCycle = onCycle || (pictures[k] && pictures[k] == shownBy(element));
      }
      EXPECT_TRUE(onCycle) << row.name << " element " << e << " ("
                           << (element ? element.get()->name() : "none")
                           << ") starts on a picture outside its cycle";
    }
  }
}

TEST_F(GameScenePuzzles, LocksStartAtRestAndTheOkCombinationCanBeReached) {
  for (const CodeLock& lock : codeLocks()) {
    EXPECT_EQ(shownBy(puzzles->*lock.picture), (puzzles->*lock.pictures)[0])
        << lock.name << " must start at rest, or it never reacts";
  }
  // No dial turns the fourth picture of the first set; it has to stand on the OK button's.
  EXPECT_EQ(shownBy(puzzles->Change1_Go[3]), puzzles->Change1_Sp[kOkCombination[3]]);
}

TEST_F(GameScenePuzzles, PressedLitAndTurnedPicturesStartHidden) {
  std::vector<const std::vector<ObjectRef>*> arrays = {&puzzles->Candle_Go, &puzzles->Tentou1_Go,
                                                       &puzzles->Omoteura_Go};
  // These arrays come from the tables, so a row added there is checked here without a change.
  for (const Pad& pad : pads()) arrays.push_back(&(puzzles->*pad.pressed));
  for (const ToggleRow& row : toggleRows()) arrays.push_back(&(puzzles->*row.pictures));
  for (const auto* array : arrays) {
    for (const ObjectRef& o : *array) {
      if (o) {
        EXPECT_FALSE(o.get()->activeSelf()) << o.get()->name();
      }
    }
  }
  EXPECT_FALSE(puzzles->Ok_Go.get()->activeSelf());
}

}  // namespace
}  // namespace tr
