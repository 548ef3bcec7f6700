#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/headless_devices.h"
#include "game/navigation/move_manager.h"
#include "game/navigation/view_catalogue.h"
#include "game/navigation/view_cell.h"
#include "game/navigation/wall_rings.h"
#include "game/register_game.h"
#include "game/rooms/transitions.h"
#include "platform/app_config.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/frontend/tap_tracker.h"
#include "platform/json/json_reader.h"
#include "platform/key_shortcuts.h"
#include "platform/layout/layout_loader.h"
#include "platform/memory_store.h"
#include "platform/scene_walk.h"
#include "print_vec.h"
#include "tests/support/scratch_dir.h"

namespace tr {
namespace {

// A Rect is given by its centre and size with y growing upward, so this canvas runs from -360 to
// 360 across and from -640 to 640 up.
constexpr Rect kCanvas{0, 0, 720, 1280};

// Shared edges count as inside, so a control flush with the border of the canvas still passes.
bool inside(const Rect& inner, const Rect& outer) {
  return inner.left() >= outer.left() && inner.right() <= outer.right() &&
         inner.bottom() >= outer.bottom() && inner.top() <= outer.top();
}

// The real game screen, loaded from its layout file onto the recording devices.
class GameSceneLayout : public ::testing::Test, public HeadlessDevices {
 protected:
  GameSceneLayout() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
  }

  void open() {
    ASSERT_TRUE(engine.showScreen("GameScene")) << (log.messages.empty() ? "" : log.messages[0]);
    move = engine.findAny("MoveManager")->getComponent<MoveManager>();
    ASSERT_NE(move, nullptr);
  }
  void frame() { engine.runFrame(1.0f / 60); }
  SceneObject& object(std::string_view name) {
    SceneObject* o = engine.findAny(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // Sets the view's name straight into the registered field, so a test can reach any view without
  // tapping its way there. Display() then has to apply the name, and the frame lets the scene
  // settle before anything is measured.
  void goTo(std::string_view view) {
    *registry.typeOf<MoveManager>()->field("wallNo")->get<std::string>(*move) = std::string(view);
    move->Display();
    frame();
  }
  // The views the player can see: those drawn inside the viewport.
  std::vector<std::string> visibleViews() {
    std::vector<std::string> out;
    walkShown(engine, [&](const Placed& p) {
      if (p.object->getComponent<ViewCell>() && p.rect.overlaps(p.clip)) {
        out.push_back(p.object->name());
      }
    });
    return out;
  }

  // Loads a layout of the given text from a folder of its own; false when it was refused.
  bool loads(const std::string& json, std::vector<std::string>& problems) {
    test::ScratchDir dir("nav-layout");
    std::filesystem::create_directories(dir.path() / "layouts");
    const auto file = dir.path() / "layouts" / "Test.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader reads it.
    std::ofstream(file) << json;
    return LayoutLoader(registry, dir.path()).load(file, problems) != nullptr;
  }

  // Members are built in this order and the later ones take the earlier ones, so registry must
  // stay ahead of loader, and loader ahead of engine.
  Registry registry;
  LayoutLoader loader{registry, TR_ASSETS_DIR};
  Engine engine{registry, services(), loader.source()};
  MoveManager* move = nullptr;
};

TEST_F(GameSceneLayout, LoadsWithoutProblems) {
  std::vector<std::string> problems;
  EXPECT_NE(loader.load(loader.fileOf("GameScene"), problems), nullptr);
  // Reported one by one, so a problem fails the test even when the load returned a layout.
  for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(GameSceneLayout, EveryViewHasAPictureInItsOwnCell) {
  open();
  std::set<std::string> placed;
  for (const ViewEntry& view : viewCatalogue()) {
    SceneObject& picture = object(view.name);
    ASSERT_NE(picture.getComponent<ViewCell>(), nullptr) << view.name;
    EXPECT_EQ(picture.parent(), move->move.get()) << view.name << " lies on the world panel";
    const Vec3 shown = panelPositionOf(view);
    // A picture sits at the negated panel position, so the two cancel when its view is shown: with
    // the panel at x -4200, a picture at x 4200 lands on 0.
    EXPECT_EQ(picture.position(), (Vec3{-shown.x, -shown.y, 0})) << view.name;
    placed.insert(std::string(view.name));
  }
  // The loop above found a picture for each catalogue name; an equal count therefore rules out
  // extra or repeated pictures on the panel.
  size_t cells = 0;
  for (const auto& child : move->move.get()->children()) {
    if (child->getComponent<ViewCell>()) ++cells;
  }
  EXPECT_EQ(cells, placed.size()) << "no view is drawn twice";
}

TEST_F(GameSceneLayout, EveryObjectFieldOfMoveManagerIsFilled) {
  open();
  for (const FieldInfo& field : registry.typeOf<MoveManager>()->fields()) {
    if (field.kind != FieldKind::Object) continue;
    // conect2 and conect3 are looked up when the screen starts; conect's "SikakeManager"
    // is looked up too but never used, and this screen has none.
    if (field.name == "conect") continue;
    // No frame has run yet, so the references must be filled by the time showScreen() returns.
    EXPECT_TRUE(*field.get<ObjectRef>(*move)) << field.name;
  }
}

TEST_F(GameSceneLayout, OnlyTheCurrentViewShowsThroughTheViewport) {
  open();
  frame();
  EXPECT_EQ(visibleViews(), std::vector<std::string>{"WALL_FRONT"});
  for (const ViewEntry& view : viewCatalogue()) {
    goTo(view.name);
    // Comparing the whole list also fails when a neighbouring picture reaches into the viewport.
    EXPECT_EQ(visibleViews(), std::vector<std::string>{std::string(view.name)});
  }
}

TEST_F(GameSceneLayout, TurnArrowsShowOnWallsAndTheBackControlElsewhere) {
  open();
  const Rect viewport = canvasRectOf(object("ViewArea"));
  for (const char* view : {"WALL_FRONT", "DROOM3", "DESK", "DENKIOPENPUSH", "24_16"}) {
    goTo(view);
    const bool wall = isWallView(view);
    for (const char* arrow : {"TurnLeft", "TurnRight"}) {
      const Rect r = canvasRectOf(object(arrow));
      EXPECT_EQ(inside(r, kCanvas), wall) << arrow << " in " << view;
      // Together with the check before it, this rules out a half-visible arrow: one cut by the
      // canvas edge is not inside yet overlaps, so one of the two fails whatever the view.
      EXPECT_EQ(r.overlaps(kCanvas), wall) << arrow << " in " << view;
      if (wall) {
        EXPECT_TRUE(inside(r, viewport)) << arrow << " stays over the view";
      }
    }
    const Rect back = canvasRectOf(object("StepBack"));
    EXPECT_EQ(inside(back, kCanvas), !wall) << view;
    EXPECT_EQ(back.overlaps(kCanvas), !wall) << view;
    if (!wall) {
      EXPECT_TRUE(inside(back, viewport)) << "the back control stays over the view";
    }
  }
}

// What a player must read or count (the bats' groups, the painting, the ghosts' moons) is
// listed in things.json for every view that shows it whole: no arrow and no Back may lie over
// any of it, in either arrangement, or the count comes out wrong.
TEST_F(GameSceneLayout, NoClueLiesUnderAControl) {
  open();
  const std::string file = std::string(TR_ASSETS_DIR) + "/pictures/game/views/things.json";
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  json::Json things;
  std::string problem;
  ASSERT_TRUE(json::parseJson(text.str(), file, things, problem)) << problem;
  int checked = 0;
  for (const Arrangement arrangement : {Arrangement::Portrait, Arrangement::Landscape}) {
    engine.setArrangement(arrangement);
    for (const auto& [view, drawn] : things.items()) {
      if (!drawn.contains("clues")) continue;
      goTo(view);
      const Rect at = canvasRectOf(object(view));
      const float scale = at.w / object(view).size().x;
      for (const json::Json& clue : drawn["clues"]) {
        ++checked;
        const Rect c{at.x + clue["position"][0].get<float>() * scale,
                     at.y + clue["position"][1].get<float>() * scale,
                     clue["size"][0].get<float>() * scale, clue["size"][1].get<float>() * scale};
        for (const char* control : {"TurnLeft", "TurnRight", "StepBack"}) {
          const Rect r = canvasRectOf(object(control));
          EXPECT_FALSE(r.overlaps(c))
              << view << ": " << control << " lies over " << clue["clue"].get<std::string>();
        }
      }
    }
  }
  EXPECT_GE(checked, 10) << "no clues found in things.json";
}

// A tap that takes the player to another view does only that: were it also a press on a
// puzzle, the close-up it opens would show a press the player never made there. Every tap of
// every view, each pad and code lock's included.
TEST_F(GameSceneLayout, ATapThatChangesTheViewPressesNothing) {
  open();
  std::set<std::string> moves;
  for (const Transition& row : transitions())
    moves.insert("MoveManager." + std::string(row.handler));
  const auto presses = [](const std::string& text) {
    return text.starts_with("ButtonPassManager.") || text == "MoveManager.AMark_Attempt";
  };
  int checked = 0;
  for (const ViewEntry& entry : viewCatalogue()) {
    const auto visit = [&](const SceneObject& o, const auto& self) -> void {
      for (const auto& child : o.children()) {
        if (const auto* button = child->getComponent<Button>()) {
          const bool moving = std::any_of(button->onTap.begin(), button->onTap.end(),
                                          [&](const Binding& b) { return moves.contains(b.text); });
          checked += moving ? 1 : 0;
          for (const Binding& b : button->onTap) {
            EXPECT_FALSE(moving && presses(b.text))
                << entry.name << ": " << child->name() << " changes the view and runs " << b.text;
          }
        }
        self(*child, self);
      }
    };
    visit(object(entry.name), visit);
  }
  EXPECT_GT(checked, 80) << "the views' moving taps were not found";
}

// A player who taps Back twice, the second time just as the close-up gives way to its wall,
// must not turn the room: no arrow of a wall lies where Back stands in a close-up.
TEST_F(GameSceneLayout, BackStandsWhereNoTurnArrowEverIs) {
  open();
  std::vector<std::pair<std::string, Rect>> arrows;
  std::vector<std::pair<std::string, Rect>> backs;
  for (const ViewEntry& entry : viewCatalogue()) {
    const std::string view(entry.name);
    goTo(view);
    if (isWallView(view)) {
      for (const char* arrow : {"TurnLeft", "TurnRight"}) {
        arrows.emplace_back(view + " " + arrow, canvasRectOf(object(arrow)));
      }
    } else {
      backs.emplace_back(view, canvasRectOf(object("StepBack")));
    }
  }
  ASSERT_FALSE(arrows.empty());
  ASSERT_FALSE(backs.empty());
  for (const auto& [view, back] : backs) {
    for (const auto& [arrow, at] : arrows) {
      EXPECT_FALSE(back.overlaps(at)) << "Back in " << view << " lies on " << arrow;
    }
  }
}

// A control drawn over something that takes taps hides it from the player and steals its
// taps: on every view, nothing below the view that runs a tap, shown now or later, lies under
// the arrows or the back control as they stand over that view.
TEST_F(GameSceneLayout, NoThingToTapLiesUnderAControl) {
  open();
  const Rect viewport = canvasRectOf(object("ViewArea"));
  int checked = 0;
  for (const ViewEntry& entry : viewCatalogue()) {
    const std::string view(entry.name);
    goTo(view);
    std::vector<std::pair<const char*, Rect>> controls;
    for (const char* control : {"TurnLeft", "TurnRight", "StepBack"}) {
      const Rect r = canvasRectOf(object(control));
      if (r.overlaps(viewport)) controls.emplace_back(control, r);
    }
    ASSERT_FALSE(controls.empty()) << view << " shows no control";
    const auto visit = [&](const SceneObject& o, const auto& self) -> void {
      for (const auto& child : o.children()) {
        const auto* button = child->getComponent<Button>();
        if (button != nullptr && !button->onTap.empty() && child->size().x > 0) {
          ++checked;
          const Rect r = canvasRectOf(*child);
          for (const auto& [control, at] : controls) {
            EXPECT_FALSE(r.overlaps(at))
                << view << ": " << child->name() << " lies under " << control;
          }
        }
        self(*child, self);
      }
    };
    visit(object(view), visit);
  }
  EXPECT_GT(checked, 200) << "the views' things to tap were not found";
}

// Where a picture's rectangles with ids starting `prefix` lie on the canvas, the picture being
// drawn over `at`.
std::vector<Rect> markedRects(const std::string& source, std::string_view prefix, const Rect& at) {
  std::ifstream in(std::string(TR_ASSETS_DIR) + "/" + source, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  const auto number = [](const std::string& tag, const char* name) {
    std::smatch m;
    const bool found =
        std::regex_search(tag, m, std::regex(std::string("\\s") + name + "=\"([-0-9.]+)\""));
    return found ? std::stof(m[1].str()) : 0.0f;
  };
  std::smatch root;
  if (!std::regex_search(svg, root, std::regex("<svg[^>]*>"))) return {};
  const float kx = at.w / number(root.str(), "width");
  const float ky = at.h / number(root.str(), "height");
  std::vector<Rect> out;
  const std::regex marked("<rect[^>]*id=\"" + std::string(prefix) + "[^>]*>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), marked); it != std::sregex_iterator();
       ++it) {
    const std::string tag = it->str();
    const float w = number(tag, "width") * kx;
    const float h = number(tag, "height") * ky;
    out.push_back(Rect{at.left() + number(tag, "x") * kx + w / 2,
                       at.top() - number(tag, "y") * ky - h / 2, w, h});
  }
  return out;
}

// The ending's last screen shows the title picture with its lettering: the controls a tap can
// reach there are the ending's own, none of them over the lettering, and the game's controls
// (the hint above all, with no lock left to hint at) are out of reach, by key as by tap.
TEST_F(GameSceneLayout, TheEndingKeepsItsControlsOffTheTitle) {
  open();
  move->door = 1;
  move->AApushButton_Door();
  for (int i = 0; i < 14 * 60; ++i) frame();
  ASSERT_TRUE(object("OPENURL_Gamen").activeSelf());
  SceneObject& title = object("Title_Clear");
  const auto* picture = title.getComponent<ImageElement>();
  ASSERT_TRUE(picture != nullptr && picture->sprite != nullptr);
  const std::vector<Rect> lettering =
      markedRects(picture->sprite->source, "title-lettering", canvasRectOf(title));
  ASSERT_EQ(lettering.size(), 3u) << "the title picture marks its two words and the rule";
  std::set<std::string> reached;
  walkShown(engine, [&](const Placed& p) {
    auto* button = p.object->getComponent<Button>();
    if (button == nullptr || button->onTap.empty() || p.rect.w <= 0) return;
    if (engine.hitTest({p.rect.x, p.rect.y}).button != button) return;
    reached.insert(p.object->name());
    for (const Rect& word : lettering) {
      EXPECT_FALSE(p.rect.overlaps(word)) << p.object->name() << " lies over the title";
    }
  });
  EXPECT_EQ(reached, (std::set<std::string>{"TitleButton", "StoreButton", "EndMusicSwitch",
                                            "EndSettingsButton"}));
  EXPECT_EQ(pressKey(engine, "H"), nullptr) << "the hint key opens nothing on the ending";
}

TEST_F(GameSceneLayout, TappingTheControlsTurnsAndStepsBack) {
  open();
  frame();
  auto tapOn = [&](const char* name) {
    // Looked up anew for each tap because the controls move on and off the canvas with the view.
    // The centre is tapped, and the tap takes effect in the frame that follows.
    const Rect r = canvasRectOf(object(name));
    engine.queueTap({r.x, r.y});
    frame();
  };
  tapOn("TurnRight");
  EXPECT_EQ(move->wallNo(), "WALL_RIGHT");
  // The first left turn undoes the right turn, back to WALL_FRONT; the second goes on to
  // WALL_LEFT.
  tapOn("TurnLeft");
  tapOn("TurnLeft");
  EXPECT_EQ(move->wallNo(), "WALL_LEFT");
  goTo("CAKEDESK1");
  tapOn("StepBack");
  EXPECT_EQ(move->wallNo(), "CAKEDESK");
  EXPECT_EQ(move->move.get()->position(), (Vec3{-4200, 0, 0}));
}

// A tap as the window sees it: the press and the release are each hit-tested as they come,
// and the tap queued on release runs in the next frame. The first tap on a close-up's reel,
// made in the very next frame after the tap that opened it, or before that tap has even run
// (a quick double tap), turns the reel: no tap is lost to the change of view.
TEST_F(GameSceneLayout, TheFirstTapOnAFreshlyOpenedCloseUpIsNotLost) {
  open();
  // where the reel lies once its close-up shows
  goTo("CARDPASSUP");
  const Rect reel = canvasRectOf(object("Iroiro1_Tile1"));
  for (const bool sameFrame : {false, true}) {
    goTo("CARDPASS");
    TapTracker taps;
    double now = 10;
    const auto tapAt = [&](Vec2 p) {
      taps.press(1, engine.hitTest(p).object, p, now);
      now += 0.08;
      if (taps.release(1, engine.hitTest(p).object, p, now) == TapTracker::Release::kTap) {
        engine.queueTap(p);
      }
      now += 0.08;
    };
    const Rect opener = canvasRectOf(object("Hot_CARDPASS_AAACardpassopen"));
    tapAt({opener.x, opener.y});
    if (!sameFrame) {
      frame();
      EXPECT_EQ(move->wallNo(), "CARDPASSUP");
    }
    const auto* tile = object("Iroiro1_Tile1").getComponent<ImageElement>();
    const SpriteRef before = tile->sprite;
    tapAt({reel.x, reel.y});
    frame();
    EXPECT_EQ(move->wallNo(), "CARDPASSUP");
    EXPECT_NE(tile->sprite, before) << (sameFrame ? "in the same frame" : "in the next frame");
  }
}

TEST_F(GameSceneLayout, TheWaitCoverCatchesEveryTapWhileShown) {
  open();
  // The frame after this raises the cover, so it has to run before the tap is queued.
  move->NoBack_In = 1;
  frame();
  const Rect r = canvasRectOf(object("TurnRight"));
  engine.queueTap({r.x, r.y});
  frame();
  EXPECT_EQ(move->wallNo(), "WALL_FRONT");
  // An unchanged view alone could mean the tap hit nothing; this shows that the cover is what lies
  // on top at that point.
  EXPECT_EQ(engine.hitTest({r.x, r.y}).object, &object("No_Back"));
}

TEST_F(GameSceneLayout, TheAreaBelowTheViewHoldsOnlyTheItemBar) {
  open();
  frame();
  const Rect viewport = canvasRectOf(object("ViewArea"));
  EXPECT_GE(viewport.bottom() - kCanvas.bottom(), 400) << "room for two rows of item slots";
  EXPECT_GE(kCanvas.top() - viewport.top(), 100) << "room for the banner";
  // The strip from the canvas bottom up to the viewport bottom, given by its midpoint. With the
  // viewport ending at -240 it is centred on -440 and 400 high.
  const Rect below{0, (kCanvas.bottom() + viewport.bottom()) / 2, 720,
                   viewport.bottom() - kCanvas.bottom()};
  walkShown(engine, [&](const Placed& p) {
    if (p.object->name() == "Backdrop") return;
    // The item bar, the control beside it and the close-up, inside their canvas-wide clip.
    if (p.object->path().rfind("ItemArea", 0) == 0) return;
    // Objects without an area draw nothing, and those wholly outside their clip can't be seen, so
    // neither counts. For the rest the full rectangle is compared, not just its clipped part.
    const bool sized = p.rect.w > 0 && p.rect.h > 0;
    if (sized && p.rect.overlaps(p.clip)) {
      EXPECT_FALSE(p.rect.overlaps(below)) << p.object->path();
    }
  });
}

// The name differs from the catalogue's WALL_FRONT in case alone, so this also pins down that
// names match exactly.
TEST_F(GameSceneLayout, APictureNamedOutsideTheCatalogueStopsTheLoad) {
  std::vector<std::string> problems;
  EXPECT_FALSE(loads(
      R"({"objects": [{"name": "wall_front", "components": [{"type": "ViewCell"}]}]})", problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("wall_front"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("not a view"), std::string::npos) << problems[0];
}

TEST_F(GameSceneLayout, AMoveManagerWithoutItsPanelStopsTheLoad) {
  std::vector<std::string> problems;
  EXPECT_FALSE(
      loads(R"({"objects": [{"name": "MoveManager", "components": [{"type": "MoveManager"}]}]})",
            problems));
  // Exactly these two are reported, in this order, so other references left empty must not add
  // problems of their own.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("move"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("LeftRightBack"), std::string::npos) << problems[1];
}

}  // namespace
}  // namespace tr
