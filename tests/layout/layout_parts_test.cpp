// A screen put together from part files: what a part brings in, and every way an include
// can be wrong, each with the message it must give.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/elements.h"
#include "platform/layout/layout_loader.h"
#include "tests/layout/layout_test_support.h"
#include "tests/layout/test_types.h"

namespace tr::test {
namespace {

using ::testing::IsEmpty;

// Writes the screen and its parts (path relative to the screen's folder to text) and loads
// the screen.
struct Written {
  std::filesystem::path screen;
  std::filesystem::path folder;
};

// Parts go under the folder that holds the screen, because include paths are resolved from there.
// The keys of the map are those include paths, so Views/room/one.json needs its two folders made
// first.
Written writeScreen(std::string_view screen, const std::map<std::string, std::string>& parts) {
  Written w;
  w.screen = writeLayout("Parted", screen);
  w.folder = w.screen.parent_path();
  for (const auto& [path, text] : parts) {
    const auto file = w.folder / path;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the loader opens the file. Binary mode keeps line breaks as written.
    std::ofstream(file, std::ios::binary) << text;
  }
  return w;
}

class LayoutParts : public ::testing::Test {
 protected:
  LayoutParts() { registerTestTypes(registry_); }

  Registry registry_;
  LayoutLoader loader_{registry_, fixtureAssets()};
};

// The screen and its part lean on each other on purpose. Mgr uses the sprite "door" and the object
// Door, both of which only the part declares, while the part's button binds to Mgr in the screen.
// This works only if names are looked up after the screen and its parts have been brought
// together.
TEST_F(LayoutParts, BringTheirObjectsInPlaceWithSharedAssetsAndCrossReferences) {
  const auto w = writeScreen(
      R"({"sprites": {"box": "pictures/box.svg"},
  "objects": [
    {"name": "Mgr", "components": [{"type": "Controller", "frames": ["box", "door"],
                                    "target": "Door"}]},
    {"name": "Panel", "children": [
      {"name": "First"},
      {"include": "Views/room/one.json"},
      {"name": "Last"}
    ]},
    {"include": "two.json"}
  ]})",
      {{"Views/room/one.json",
        R"({"sprites": {"box": "pictures/box.svg", "door": "pictures/door.svg"},
  "clips": {"ding": "unlock"},
  "objects": [
    {"name": "Room", "position": [5, 6], "children": [
      {"name": "Door", "size": [10, 20],
       "components": [{"type": "Image", "sprite": "box"},
                      {"type": "Button", "onTap": ["Mgr.Open"]}]}]},
    {"name": "Other"}
  ]})"},
       {"two.json", R"({"objects": [{"name": "Tail"}]})"}});

  std::vector<std::string> problems;
  auto screen = loader_.load(w.screen, problems);
  ASSERT_THAT(problems, IsEmpty());
  ASSERT_NE(screen, nullptr);

  // Mgr, Panel and Tail: the include among the root objects is replaced by the single object its
  // part lists.
  ASSERT_EQ(screen->roots.size(), 3u);
  EXPECT_EQ(screen->roots[2]->name(), "Tail");
  const SceneObject& panel = *screen->roots[1];
  std::vector<std::string> order;
  for (const auto& child : panel.children()) order.push_back(child->name());
  // One include may stand for several objects. Room and Other both take its place, in the part's
  // order, and Last still comes after them.
  EXPECT_EQ(order, (std::vector<std::string>{"First", "Room", "Other", "Last"}));
  EXPECT_EQ(panel.children()[1]->position(), (Vec3{5, 6, 0}));

  // One id, one sprite, whichever file named it: identity is what pictures are compared by.
  SceneObject* door = screen->findAny("Door");
  ASSERT_NE(door, nullptr);
  const auto* image = door->getComponent<ImageElement>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite.get(), screen->sprites.at("box").get());
  // The screen and the part both declare "box" with the same source, which is allowed and counts
  // once; "door" from the part is the second.
  EXPECT_EQ(screen->sprites.size(), 2u);
  EXPECT_EQ(screen->clips.count("ding"), 1u);

  // The screen's controller reaches into the part, and the part's button into the screen.
  const auto* mgr = screen->findAny("Mgr")->getComponent<Controller>();
  // get() gives the object itself, so the reference made in the screen must point at the very Door
  // that the part brought in.
  EXPECT_EQ(mgr->target.get(), door);
  ASSERT_EQ(mgr->frames.size(), 2u);
  EXPECT_EQ(mgr->frames[1].get(), screen->sprites.at("door").get());
  const auto* button = door->getComponent<Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->onTap.size(), 1u);
}

struct Case {
  const char* what;
  std::string screen;
  // Part files by their path from the screen's folder. An empty map leaves the include without a
  // file, which suits the cases where the path itself is at fault.
  std::map<std::string, std::string> parts;
  // "{file}" is the screen's path, "{dir}" its folder.
  std::vector<std::string> messages;
};

// Puts the real paths of a written screen into an expected message. The folder differs from case
// to case, so the table cannot hold the paths itself.
std::string expand(std::string text, const Written& w) {
  const auto replace = [&](const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
      text.replace(at, key.size(), value);
      // The search goes on behind the inserted path, so a path that happened to contain the key
      // could not make the loop run forever.
      at += value.size();
    }
  };
  replace("{file}", w.screen.string());
  replace("{dir}", w.folder.string());
  return text;
}

// The screen with one include among the root objects.
std::string including(std::string_view include) {
  // Keep takes index 0, so a mistake in the include is reported at objects[1]. Keep also supplies
  // the name that one of the cases tries to take a second time.
  return R"({"objects": [{"name": "Keep"}, )" + std::string(include) + "]}";
}

std::vector<Case> cases() {
  // A part with nothing wrong in it, for the cases where the fault lies in how it is included.
  const std::string part = R"({"objects": [{"name": "P"}]})";
  return {
      {"no such part",
       including(R"({"include": "gone.json"})"),
       {},
       {"{file}: objects[1]: include \"gone.json\": no such file"}},
      {"a path that climbs out",
       including(R"({"include": "../x.json"})"),
       {},
       {"{file}: objects[1]: include \"../x.json\": must be a path of plain names inside the "
        "layout's folder"}},
      {"an absolute path",
       including(R"({"include": "/etc/x.json"})"),
       {},
       {"{file}: objects[1]: include \"/etc/x.json\": must be a path of plain names inside the "
        "layout's folder"}},
      {"odd characters",
       including(R"({"include": "a b.json"})"),
       {},
       {"{file}: objects[1]: include \"a b.json\": may hold only letters, digits, \"_\", \"-\", "
        "\".\" and \"/\""}},
      {"not a JSON file",
       including(R"({"include": "pictures/box.svg"})"),
       {},
       {"{file}: objects[1]: include \"pictures/box.svg\": must name a .json file"}},
      {"not a string",
       including(R"({"include": 3})"),
       {},
       {"{file}: objects[1]: include: expected the path of a part file, found 3"}},
      {"other keys beside it",
       including(R"({"include": "p.json", "name": "X"})"),
       {{"p.json", part}},
       {"{file}: objects[1]: an include takes no other keys"}},
      {"the same part twice",
       R"({"objects": [{"include": "p.json"}, {"name": "Q", "children": [{"include": "p.json"}]}]})",
       {{"p.json", part}},
       {"{file}: Q/children[0]: include \"p.json\": included already at {file}: objects[0]"}},
      {"a part including another",
       including(R"({"include": "p.json"})"),
       {{"p.json", R"({"objects": [{"include": "q.json"}]})"}, {"q.json", part}},
       {"{dir}/p.json: objects[0]: include \"q.json\": a part file cannot include another"}},
      {"a part that is not JSON",
       including(R"({"include": "p.json"})"),
       {{"p.json", "{\n \"objects\": [}"}},
       {"{dir}/p.json:2:14: not valid JSON: unexpected '}'; expected '[', '{', or a literal"}},
      {"a part with a screen's key",
       including(R"({"include": "p.json"})"),
       {{"p.json", R"({"canvas": [1, 1], "object": []})"}},
       {"{dir}/p.json: unknown key \"canvas\"",
        "{dir}/p.json: unknown key \"object\" (did you mean \"objects\"?)",
        "{dir}/p.json: no \"objects\": a part file lists the objects it brings in"}},
      {"one sprite id for two pictures",
       R"({"sprites": {"s": "pictures/box.svg"}, "objects": [{"include": "p.json"}]})",
       {{"p.json", R"({"sprites": {"s": "pictures/door.svg"}, "objects": []})"}},
       {"{dir}/p.json: sprites \"s\": \"pictures/door.svg\" differs from \"pictures/box.svg\", "
        "given for this id before"}},
      {"a name taken in the screen",
       including(R"({"include": "p.json"})"),
       {{"p.json", R"({"objects": [{"name": "Keep"}]})"}},
       {"{dir}/p.json: Keep: the name \"Keep\" is taken already by Keep"}},
      {"a part's own mistakes name the part and the object's whole path",
       R"({"objects": [{"name": "Holder", "children": [{"include": "sub/p.json"}]}]})",
       {{"sub/p.json",
         R"({"objects": [{"name": "P", "components": [{"type": "Button", "onTap": ["Nobody.Open"]}]}]})"}},
       {"{dir}/sub/p.json: Holder/P: Button: onTap[0] \"Nobody.Open\": no object named "
        "\"Nobody\""}},
  };
}

TEST_F(LayoutParts, EveryMistakeIsNamedWithItsFile) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    // Each case in a folder of its own, so one case's parts never serve another.
    const auto w = writeScreen(c.screen, c.parts);
    std::vector<std::string> expected;
    for (const auto& m : c.messages) expected.push_back(expand(m, w));
    std::vector<std::string> problems;
    // EXPECT lets the loop carry on after a failure, so the remaining cases still run and the
    // folder is still removed.
    EXPECT_EQ(loader_.load(w.screen, problems), nullptr);
    // Compares the whole list, so an extra message, a missing one or a change of order fails the
    // case.
    EXPECT_EQ(problems, expected);
    // Comes last because the loader reads the parts from this folder during load().
    std::filesystem::remove_all(w.folder);
  }
}

}  // namespace
}  // namespace tr::test
