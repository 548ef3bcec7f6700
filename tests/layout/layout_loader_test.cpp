/*
 * Writes layouts as JSON text, loads them through LayoutLoader and compares the screen that comes
 * out with that text: the object tree, the landscape arrangement, field values, shared sprites and
 * clips, bindings and the lookup of files by name. The fixture fills a registry with the test
 * component types, where the loader finds the types and handlers a layout names. A load either
 * returns a screen, or returns null and puts the reasons in the caller's list. Several tests share
 * one good layout, so a change to its text must be followed through the values they expect.
 */
#include "platform/layout/layout_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/elements.h"
#include "tests/layout/layout_test_support.h"
#include "tests/layout/test_types.h"

namespace tr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Door's button names Mgr and Box, which come later in the text, so bindings can be resolved only
// once the whole tree is known. Mgr's Controller sets fields of many kinds while Spare's sets only
// frames, so the two show filled and untouched fields side by side. Spare lists two frames because
// Controller's own check demands at least two sprites.
constexpr std::string_view kGoodLayout = R"({
  "canvas": [640, 960],
  "sprites": {"box": "pictures/box.svg", "door": "pictures/door.svg", "key": "emoji:🔑"},
  "clips": {"ding": "unlock", "theme": "bgm1"},
  "objects": [
    {"name": "Room", "size": [640, 960], "scale": 0.5,
     "components": [{"type": "Image", "sprite": "box"}],
     "children": [
       {"name": "Door", "position": [-100, 20], "size": [120, 200], "active": false,
        "components": [
          {"type": "Image", "sprite": "door", "color": [1, 0.5, 0.25]},
          {"type": "Button", "onTap": ["Mgr.Open", "Mgr.Poke", "Box.Shut"]}]},
       {"name": "Box", "position": [50, -60, 2],
        "components": [{"type": "Helper"}, {"type": "Latch"}]}
     ]},
    {"name": "Mgr", "survive": true,
     "components": [
       {"type": "Image"},
       {"type": "Controller", "count": -12, "speed": 2.5, "enabled": true,
        "label": "Hello, 世界", "tint": [0.25, 0.5, 0.75, 0.125],
        "steps": [3, 1, 2147483647, -2147483648, 4.0],
        "target": "Door", "targets": ["Box", null, "Room"],
        "icon": "key", "frames": ["box", "key", null],
        "sound": "ding", "sounds": ["theme", "ding"], "onDone": ["Mgr.Open"]},
       {"type": "Helper"}]},
    {"name": "Spare", "components": [{"type": "Controller", "frames": ["door", "door"]}]}
  ]
})";

class LayoutLoaderTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so loader_ is built from a registry that is
  // still empty. The tests therefore depend on the loader seeing types that are registered after
  // its construction.
  LayoutLoaderTest() { registerTestTypes(registry_); }

  // The check on the problems does not stop the test and the screen may be null, so callers assert
  // that it is not null before they look inside.
  std::unique_ptr<Screen> loadGood() {
    std::vector<std::string> problems;
    auto screen = loader_.load(writeLayout("GoodLayout", kGoodLayout), problems);
    EXPECT_THAT(problems, IsEmpty());
    return screen;
  }

  // Must stay above loader_: members are built in the order they are declared, and loader_ is
  // built from this one.
  Registry registry_;
  LayoutLoader loader_{registry_, fixtureAssets()};
};

TEST_F(LayoutLoaderTest, BuildsTheObjectTreeWithItsPlacesAndFlags) {
  auto screen = loadGood();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->name(), "GoodLayout");
  EXPECT_EQ(screen->canvasSize, (Vec2{640, 960}));
  // Roots keep the order of the file, which is what lets this and other tests pick Room, Mgr and
  // Spare by index.
  ASSERT_EQ(screen->roots.size(), 3u);
  const SceneObject& room = *screen->roots[0];
  const SceneObject& mgr = *screen->roots[1];
  EXPECT_EQ(room.name(), "Room");
  EXPECT_EQ(mgr.name(), "Mgr");
  EXPECT_EQ(screen->roots[2]->name(), "Spare");

  EXPECT_EQ(room.size(), (Vec2{640, 960}));
  EXPECT_EQ(room.scale(), 0.5f);
  EXPECT_TRUE(room.activeSelf());
  EXPECT_FALSE(room.survivesScreenChange());
  EXPECT_TRUE(mgr.survivesScreenChange());
  // Mgr gives neither scale nor size: an absent scale means 1 and an absent size means 0 × 0.
  EXPECT_EQ(mgr.scale(), 1.0f);
  EXPECT_EQ(mgr.size(), (Vec2{0, 0}));

  ASSERT_EQ(room.children().size(), 2u);
  const SceneObject& door = *room.children()[0];
  const SceneObject& box = *room.children()[1];
  // A path joins the names from the root down with "/", which is why a name may not hold a slash
  // itself.
  EXPECT_EQ(door.path(), "Room/Door");
  EXPECT_EQ(door.parent(), &room);
  EXPECT_FALSE(door.activeSelf());
  // Door's position has two numbers, so z becomes 0; Box gives three and keeps its 2.
  EXPECT_EQ(door.position(), (Vec3{-100, 20, 0}));
  EXPECT_EQ(door.size(), (Vec2{120, 200}));
  EXPECT_EQ(box.path(), "Room/Box");
  EXPECT_EQ(box.position(), (Vec3{50, -60, 2}));

  // Components keep the order of the text. Bindings depend on it, since the first component with a
  // matching handler gets the call.
  ASSERT_EQ(door.components().size(), 2u);
  EXPECT_NE(dynamic_cast<ImageElement*>(door.components()[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<Button*>(door.components()[1].get()), nullptr);
  // The address is compared: the search goes below the roots and gives the object in the tree
  // itself, not a copy.
  EXPECT_EQ(screen->findAny("Box"), &box);
}

TEST_F(LayoutLoaderTest, TheLandscapeArrangementMovesWhatItNamesAndBackAgain) {
  std::vector<std::string> problems;
  // View has a child that the arrangement does not mention, Bar is given only a new position, and
  // Wide starts hidden. Together they cover what is moved, what is left out and what is switched
  // on.
  auto screen = loader_.load(writeLayout("Wide", R"({
    "canvas": [600, 1000],
    "objects": [
      {"name": "View", "position": [0, 200], "size": [500, 400],
       "children": [{"name": "Thing", "position": [10, 20], "size": [30, 40]}]},
      {"name": "Bar", "position": [0, -300], "size": [500, 100], "scale": 1.5},
      {"name": "Wide", "active": false, "size": [1000, 600]}
    ],
    "landscape": {
      "objects": {
        "View": {"position": [-200, 0], "size": [600, 480], "scale": 1.2},
        "Bar": {"position": [300, 0]},
        "Wide": {"active": true}
      }
    }
  })"),
                             problems);
  // Shows the first problem when the load fails; the test for an empty list keeps the message
  // itself from reading past its end.
  ASSERT_NE(screen, nullptr) << (problems.empty() ? "" : problems[0]);
  ASSERT_TRUE(screen->hasLandscape());
  SceneObject& view = *screen->roots[0];
  SceneObject& bar = *screen->roots[1];
  SceneObject& wide = *screen->roots[2];
  // Run once before the first change and once after the return from landscape, so a value that
  // arrange() fails to restore is caught by the same checks that described the start.
  const auto portrait = [&] {
    EXPECT_EQ(screen->arrangement(), Arrangement::Portrait);
    EXPECT_EQ(screen->canvasSize, (Vec2{600, 1000}));
    EXPECT_EQ(view.position(), (Vec3{0, 200, 0}));
    EXPECT_EQ(view.size(), (Vec2{500, 400}));
    EXPECT_EQ(view.scale(), 1.0f);
    EXPECT_EQ(bar.position(), (Vec3{0, -300, 0}));
    EXPECT_EQ(bar.scale(), 1.5f);
    EXPECT_FALSE(wide.activeSelf());
  };
  portrait();
  // arrange() returns true only when it changes the arrangement, so asking for the one already
  // shown gives false.
  EXPECT_FALSE(screen->arrange(Arrangement::Portrait)) << "portrait already";

  EXPECT_TRUE(screen->arrange(Arrangement::Landscape));
  // Without a canvas of its own the arrangement takes the layout's turned on its side.
  EXPECT_EQ(screen->canvasSize, (Vec2{1000, 600}));
  EXPECT_EQ(view.position(), (Vec3{-200, 0, 0}));
  EXPECT_EQ(view.size(), (Vec2{600, 480}));
  EXPECT_EQ(view.scale(), 1.2f);
  EXPECT_EQ(bar.position(), (Vec3{300, 0, 0}));
  EXPECT_EQ(bar.size(), (Vec2{500, 100})) << "what the arrangement leaves out stays";
  EXPECT_EQ(bar.scale(), 1.5f);
  EXPECT_TRUE(wide.activeSelf());
  // A child's position is relative to its parent. Moving View from (0, 200) to (-200, 0) therefore
  // leaves Thing's own numbers at (10, 20).
  EXPECT_EQ(view.children()[0]->position(), (Vec3{10, 20, 0})) << "children move with it";
  EXPECT_FALSE(screen->arrange(Arrangement::Landscape));

  EXPECT_TRUE(screen->arrange(Arrangement::Portrait));
  portrait();
}

TEST_F(LayoutLoaderTest, AScreenWithoutALandscapeArrangementStaysPortrait) {
  auto screen = loadGood();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->hasLandscape());
  // Without a landscape block the request is refused and nothing changes: the canvas stays 640 ×
  // 960 and is not turned to 960 × 640.
  EXPECT_FALSE(screen->arrange(Arrangement::Landscape));
  EXPECT_EQ(screen->arrangement(), Arrangement::Portrait);
  EXPECT_EQ(screen->canvasSize, (Vec2{640, 960}));
}

TEST_F(LayoutLoaderTest, FillsEveryKindOfFieldAndKeepsTheRestAsConstructed) {
  auto screen = loadGood();
  ASSERT_NE(screen, nullptr);
  SceneObject& mgr = *screen->roots[1];
  const auto* c = mgr.getComponent<Controller>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->count, -12);
  EXPECT_EQ(c->speed, 2.5f);
  EXPECT_TRUE(c->enabled);
  EXPECT_EQ(c->label, "Hello, 世界");
  EXPECT_EQ(c->tint, (Color{0.25f, 0.5f, 0.75f, 0.125f}));
  // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus sign is applied. The 4.0 in the text counts as the integer 4, since it has no fraction.
  EXPECT_THAT(c->steps, ElementsAre(3, 1, 2147483647, -2147483647 - 1, 4));
  EXPECT_TRUE(c->target.refersTo(screen->findAny("Door")));
  ASSERT_EQ(c->targets.size(), 3u);
  EXPECT_TRUE(c->targets[0].refersTo(screen->findAny("Box")));
  // A null in an object list keeps its place as an empty reference, so Room stays at index 2.
  EXPECT_TRUE(c->targets[1].expired());
  EXPECT_TRUE(c->targets[2].refersTo(screen->findAny("Room")));
  ASSERT_NE(c->sound, nullptr);
  // The id is the key in the layout's clips table and the source is the value beside it.
  EXPECT_EQ(c->sound->id, "ding");
  EXPECT_EQ(c->sound->source, "unlock");
  ASSERT_EQ(c->sounds.size(), 2u);
  // Clips are compared as pointers: fields that name the same id share one clip with the screen's
  // own table.
  EXPECT_EQ(c->sounds[0], screen->clips.at("theme"));
  EXPECT_EQ(c->sounds[1], c->sound);

  const auto* door = screen->findAny("Door")->getComponent<ImageElement>();
  // Door's colour has three channels, so alpha is filled in as 1.
  EXPECT_EQ(door->color, (Color{1, 0.5f, 0.25f, 1}));
  EXPECT_TRUE(door->catchesTaps);

  const auto* spare = screen->findAny("Spare")->getComponent<Controller>();
  // Nothing in the text sets these fields on Spare, so 7, "unset" and the grey tint are what
  // Controller's construction leaves there.
  EXPECT_EQ(spare->count, 7);
  EXPECT_EQ(spare->label, "unset");
  EXPECT_EQ(spare->tint, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(spare->target, ObjectRef());
  EXPECT_EQ(spare->icon, nullptr);
}

TEST_F(LayoutLoaderTest, OneSpriteIdIsOneSpriteWhereverItIsNamed) {
  auto screen = loadGood();
  ASSERT_NE(screen, nullptr);
  const SpriteRef& key = screen->sprites.at("key");
  EXPECT_EQ(key->id, "key");
  EXPECT_EQ(key->source, "emoji:🔑");
  EXPECT_EQ(screen->sprites.at("box")->source, "pictures/box.svg");

  const auto* c = screen->findAny("Mgr")->getComponent<Controller>();
  // Comparing the raw pointers asks for the same sprite object; two equal copies with the same id
  // would fail.
  EXPECT_EQ(c->icon.get(), key.get());
  ASSERT_EQ(c->frames.size(), 3u);
  EXPECT_EQ(c->frames[1].get(), key.get());
  EXPECT_EQ(c->frames[0].get(),
            screen->findAny("Room")->getComponent<ImageElement>()->sprite.get());
  // As with objects, a null in a sprite list stays as an empty entry and does not shorten the
  // list.
  EXPECT_EQ(c->frames[2], nullptr);
  const auto* spare = screen->findAny("Spare")->getComponent<Controller>();
  EXPECT_EQ(spare->frames[0].get(), spare->frames[1].get());
  EXPECT_EQ(spare->frames[0].get(),
            screen->findAny("Door")->getComponent<ImageElement>()->sprite.get());
}

TEST_F(LayoutLoaderTest, BindingsGoToTheFirstComponentWithThatHandler) {
  auto screen = loadGood();
  ASSERT_NE(screen, nullptr);
  SceneObject& mgr = *screen->findAny("Mgr");
  SceneObject& box = *screen->findAny("Box");
  auto* controller = mgr.getComponent<Controller>();
  auto* mgrHelper = mgr.getComponent<Helper>();
  auto* boxHelper = box.getComponent<Helper>();
  const auto& onTap = screen->findAny("Door")->getComponent<Button>()->onTap;
  ASSERT_EQ(onTap.size(), 3u);

  // Mgr has Image, Controller, Helper: Image has no "Open", Controller comes before Helper.
  EXPECT_EQ(onTap[0].text, "Mgr.Open");
  EXPECT_EQ(onTap[0].target.get(), controller);
  // The handler must be the registry's own entry, found again by type and name, not merely one
  // that behaves alike.
  EXPECT_EQ(onTap[0].handler, registry_.find("Controller")->handler("Open"));
  EXPECT_EQ(onTap[1].target.get(), mgrHelper);
  EXPECT_EQ(onTap[1].handler, registry_.find("Helper")->handler("Poke"));
  // Box has Helper (public Shut) before Latch (private Shut).
  EXPECT_EQ(onTap[2].target.get(), boxHelper);

  // Runs the three bindings for real: Open, Poke, Shut. The counters below then show that each
  // call reached the chosen component and that the others with a handler of the same name were
  // left alone.
  for (const Binding& b : onTap) b.handler->run(*b.target.get());
  EXPECT_EQ(controller->opened, 1);
  EXPECT_EQ(mgrHelper->opened, 0);
  EXPECT_EQ(mgrHelper->poked, 1);
  EXPECT_EQ(boxHelper->shuts, 1);
  EXPECT_EQ(box.getComponent<Latch>()->closed, 0);
  ASSERT_EQ(controller->onDone.size(), 1u);
  // A binding may lead back to the component that holds it: Mgr's onDone names Mgr.Open, and that
  // resolves to this same Controller.
  EXPECT_EQ(controller->onDone[0].target.get(), controller);
}

TEST_F(LayoutLoaderTest, LeavesAwakeAndStartToTheEngine) {
  auto screen = loadGood();
  ASSERT_NE(screen, nullptr);
  const auto* c = screen->findAny("Mgr")->getComponent<Controller>();
  // Loading builds and fills components but runs none of their code for waking or starting. No
  // engine holds the object yet, so its host is still null.
  EXPECT_FALSE(c->awoken);
  EXPECT_FALSE(c->begun);
  EXPECT_FALSE(c->started());
  EXPECT_EQ(screen->findAny("Mgr")->host(), nullptr);
}

TEST_F(LayoutLoaderTest, TheEnginesSourceLoadsScreensByNameFromTheLayoutsFolder) {
  EXPECT_EQ(loader_.fileOf("GoodScreen"), fixtureAssets() / "layouts" / "GoodScreen.json");
  // The source is a callable that takes a screen name and returns the screen, or null with the
  // reason written into the string.
  const ScreenSource source = loader_.source();
  std::string error;
  auto screen = source("GoodScreen", error);
  ASSERT_NE(screen, nullptr) << error;
  EXPECT_EQ(screen->name(), "GoodScreen");
  EXPECT_NE(screen->findAny("Title"), nullptr);

  EXPECT_EQ(source("NoSuchScreen", error), nullptr);
  EXPECT_EQ(error, (fixtureAssets() / "layouts" / "NoSuchScreen.json").string() + ": no such file");
  // A name is not a path: it cannot reach a file outside the layouts folder.
  EXPECT_EQ(source("../broken/BrokenScreen", error), nullptr);
  EXPECT_EQ(error, "\"../broken/BrokenScreen\" is not a screen name");
  EXPECT_EQ(source("", error), nullptr);
}

TEST_F(LayoutLoaderTest, TheEnginesSourceGivesEveryProblemOnALineOfItsOwn) {
  // Holds two separate mistakes, a name used twice and an object without one, so that there are
  // two messages to join.
  const auto file = writeLayout("Twice", R"({"objects": [{"name": "A"}, {"name": "A"}, {}]})");
  // This loader takes the written file's folder as its assets folder, which keeps the bad layout
  // out of the fixtures, where other tests expect an exact list of good ones.
  const LayoutLoader loader(registry_, file.parent_path());
  // copy_file does not create folders, and it fails on an existing target unless told to
  // overwrite, as a file left by an earlier run would be.
  std::filesystem::create_directories(loader.fileOf("Twice").parent_path());
  std::filesystem::copy_file(file, loader.fileOf("Twice"),
                             std::filesystem::copy_options::overwrite_existing);
  std::string error;
  EXPECT_EQ(loader.source()("Twice", error), nullptr);
  const std::string f = loader.fileOf("Twice").string();
  // Messages are joined with a line break between them and none after the last, and each carries
  // the file's path.
  EXPECT_EQ(error,
            f + ": A: the name \"A\" is taken already by A\n" + f + ": objects[2]: no \"name\"");
}

TEST_F(LayoutLoaderTest, ListsTheGamesLayoutsSortedAndNothingElse) {
  // ElementsAre fixes both order and number. A folder is read in no particular order, so the
  // loader has to sort for this to hold on each machine.
  EXPECT_THAT(loader_.gameLayouts(), ElementsAre(fixtureAssets() / "layouts" / "AnotherScreen.json",
                                                 fixtureAssets() / "layouts" / "GoodScreen.json"));
  // A folder in which no layouts are found gives an empty list and no exception.
  EXPECT_THAT(LayoutLoader(registry_, fixtureAssets() / "pictures").gameLayouts(), IsEmpty());
}

TEST_F(LayoutLoaderTest, TheFixtureLayoutsAreGood) {
  for (const auto& file : loader_.gameLayouts()) {
    std::vector<std::string> problems;
    EXPECT_NE(loader_.load(file, problems), nullptr) << file;
    EXPECT_THAT(problems, IsEmpty());
  }
}

TEST_F(LayoutLoaderTest, SaysWhenTheFileCannotBeRead) {
  std::vector<std::string> problems;
  EXPECT_EQ(loader_.load(fixtureAssets() / "nothing.json", problems), nullptr);
  EXPECT_THAT(problems,
              ElementsAre((fixtureAssets() / "nothing.json").string() + ": no such file"));
  // Emptied so that the next check sees only the messages of the second load.
  problems.clear();
  EXPECT_EQ(loader_.load(fixtureAssets() / "pictures", problems), nullptr);
  EXPECT_THAT(problems, ElementsAre(HasSubstr("pictures: it is a folder")));
}

// A build whose pictures are not files beside the layouts (the browser's, which fetches them
// from its site) checks them by its own list: the files are then never opened, what the list
// lacks is reported with its reason, and names leading outside the assets are refused first.
TEST_F(LayoutLoaderTest, ChecksPicturesByTheListItIsGivenInsteadOfTheFiles) {
  // Declared before the loader because the check given to it writes here through a reference.
  std::vector<std::string> asked;
  LayoutLoader loader{registry_, fixtureAssets() / "nowhere"};
  // The check gets the path relative to the assets folder. An empty answer accepts the picture;
  // any other text becomes the end of the problem message, after the quoted path.
  loader.checkPicturesWith([&](const std::filesystem::path& relative) -> std::string {
    asked.push_back(relative.generic_string());
    return relative == "pictures/door.svg" ? "is not among the site's pictures" : "";
  });
  std::vector<std::string> problems;
  EXPECT_EQ(loader.load(writeLayout("Listed", R"({"sprites": {"box": "pictures/box.svg",
      "door": "pictures/door.svg", "out": "../secret.svg", "key": "emoji:🔑"}, "objects": []})"),
                        problems),
            nullptr);
  // Only two of the four sources reach the check: the emoji names no file, and the path with ".."
  // is refused before the list is asked.
  EXPECT_THAT(asked, ElementsAre("pictures/box.svg", "pictures/door.svg"));
  EXPECT_THAT(problems,
              ElementsAre(HasSubstr("\"pictures/door.svg\" is not among the site's pictures"),
                          HasSubstr("\"../secret.svg\" must be a file inside the assets folder")));

  problems.clear();
  // The same loader accepts a layout whose one picture the list approves, although its assets
  // folder is not the one the pictures lie in.
  EXPECT_NE(loader.load(writeLayout("ListedGood", R"({"sprites": {"box": "pictures/box.svg"},
      "objects": []})"),
                        problems),
            nullptr);
  EXPECT_THAT(problems, IsEmpty());
}

}  // namespace
}  // namespace tr::test
