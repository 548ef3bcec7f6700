#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_devices.h"
#include "game/inventory/item_manager.h"
#include "game/navigation/view_catalogue.h"
#include "game/navigation/view_cell.h"
#include "game/register_game.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/json/json_reader.h"
#include "platform/layout/layout_loader.h"

// Reads the game screen as it loads and checks that what a player sees of each room's views
// is drawn: a picture of its own, things to tap lying on it and apart, no placeholder left.

namespace tr {
namespace {

// The rooms' views, as opposed to the numbered cells of the catalogue.
constexpr size_t kRoomViews = 111;
constexpr size_t kCatalogueViews = 143;

struct Area {
  const SceneObject* object;
  float left, bottom, right, top;  // in the view's units, its centre at 0
};

bool overlap(const Area& a, const Area& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

std::string describe(const Area& a) {
  std::ostringstream out;
  out << a.object->name() << " [" << a.left << ", " << a.bottom << " .. " << a.right << ", "
      << a.top << "]";
  return out.str();
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ViewsLayout : public ::testing::Test, public HeadlessDevices {
 protected:
  ViewsLayout() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
  }
  void SetUp() override {
    ASSERT_TRUE(engine.showScreen("GameScene")) << (log.messages.empty() ? "" : log.messages[0]);
    engine.forEachRoot([&](SceneObject& root) { collect(root); });
  }
  void collect(SceneObject& o) {
    if (o.getComponent<ViewCell>() && findView(o.name())) {
      (isdigit(static_cast<unsigned char>(o.name()[0])) ? cells : views).push_back(&o);
      return;
    }
    for (const auto& child : o.children()) collect(*child);
  }
  // Every object below `group` that runs something when tapped, in the view's units. What lies
  // within a picture that only shows later (the brew in a cauldron and the potion in it) is
  // part of that picture, which stands in for what it covers, so it is not looked into.
  static void tapAreas(const SceneObject& o, Vec2 at, std::vector<Area>& out) {
    for (const auto& child : o.children()) {
      const Vec2 centre{at.x + child->position().x, at.y + child->position().y};
      const auto* button = child->getComponent<Button>();
      if (button && !button->onTap.empty() && child->size().x > 0) {
        const Vec2 half{child->size().x / 2, child->size().y / 2};
        out.push_back({child.get(), centre.x - half.x, centre.y - half.y, centre.x + half.x,
                       centre.y + half.y});
      }
      if (child->activeSelf()) tapAreas(*child, centre, out);
    }
  }
  static const SceneObject* group(const SceneObject& view, const std::string& prefix) {
    for (const auto& child : view.children()) {
      if (child->name() == prefix + view.name()) return child.get();
    }
    return nullptr;
  }

  Registry registry;
  LayoutLoader loader{registry, TR_ASSETS_DIR};
  Engine engine{registry, services(), loader.source()};
  std::vector<const SceneObject*> views;
  std::vector<const SceneObject*> cells;  // the catalogue's numbered cells
};

TEST_F(ViewsLayout, EveryViewHasAPictureOfItsOwn) {
  ASSERT_EQ(views.size(), kRoomViews);
  std::map<std::string, std::string> viewOfFile;     // picture file -> view
  std::map<std::string, std::string> viewOfContent;  // the file's text -> view
  for (const SceneObject* view : views) {
    const auto* image = view->getComponent<ImageElement>();
    ASSERT_TRUE(image != nullptr && image->sprite != nullptr) << view->name() << " has no picture";
    const std::string& source = image->sprite->source;
    const std::string text = fileText(std::string(TR_ASSETS_DIR) + "/" + source);
    EXPECT_FALSE(text.empty()) << view->name() << ": cannot read " << source;
    const auto [file, newFile] = viewOfFile.emplace(source, view->name());
    EXPECT_TRUE(newFile) << view->name() << " shows the picture of " << file->second << ", "
                         << source;
    const auto [same, newContent] = viewOfContent.emplace(text, view->name());
    EXPECT_TRUE(newContent) << view->name() << " is drawn the same as " << same->second;
  }
}

TEST_F(ViewsLayout, EveryThingToTapLiesInsideItsViewAndApartFromTheOthers) {
  size_t areas = 0;
  for (const SceneObject* view : views) {
    const float halfW = view->size().x / 2;
    const float halfH = view->size().y / 2;
    std::vector<Area> taps;
    for (const char* prefix : {"Hotspots_", "Items_", "Puzzle_"}) {
      const SceneObject* g = group(*view, prefix);
      ASSERT_NE(g, nullptr) << view->name() << " has no group " << prefix << view->name();
      tapAreas(*g, Vec2{g->position().x, g->position().y}, taps);
    }
    areas += taps.size();
    for (size_t i = 0; i < taps.size(); ++i) {
      const Area& a = taps[i];
      EXPECT_TRUE(a.left >= -halfW && a.right <= halfW && a.bottom >= -halfH && a.top <= halfH)
          << view->name() << ": " << describe(a) << " reaches outside the view";
      for (size_t j = i + 1; j < taps.size(); ++j) {
        EXPECT_FALSE(overlap(a, taps[j]))
            << view->name() << ": " << describe(a) << " overlaps " << describe(taps[j]);
      }
    }
  }
  EXPECT_GT(areas, kRoomViews) << "the views' tap areas were not found";
}

// things.json says where the pictures draw each thing a player taps. An item is used on a
// thing by a tap area of its own, laid over it by hand: its middle must fall on the middle of
// a drawn thing and cover its middle, or a player tapping what they see misses it (the plates'
// sweets once did;
// the cake stand's area once covered only the left half of the stand).
TEST_F(ViewsLayout, EveryItemUseLiesOverTheMiddleOfADrawnThing) {
  const std::string file = std::string(TR_ASSETS_DIR) + "/pictures/game/views/things.json";
  json::Json things;
  std::string problem;
  ASSERT_TRUE(json::parseJson(fileText(file), file, things, problem)) << problem;
  size_t uses = 0;
  for (const SceneObject* view : views) {
    const auto drawn = things.find(view->name());
    ASSERT_NE(drawn, things.end()) << view->name() << " is not in things.json";
    if ((*drawn)["taps"].empty()) continue;
    const SceneObject* items = group(*view, "Items_");
    ASSERT_NE(items, nullptr);
    std::vector<Area> taps;
    tapAreas(*items, Vec2{items->position().x, items->position().y}, taps);
    for (const Area& a : taps) {
      if (a.object->name().rfind("Use_", 0) != 0) continue;
      ++uses;
      const float x = (a.left + a.right) / 2;
      const float y = (a.bottom + a.top) / 2;
      const bool onAThing = std::any_of(
          (*drawn)["taps"].begin(), (*drawn)["taps"].end(), [&](const json::Json& thing) {
            const float tx = thing["position"][0].get<float>();
            const float ty = thing["position"][1].get<float>();
            const float quarterW = thing["size"][0].get<float>() / 4;
            const float quarterH = thing["size"][1].get<float>() / 4;
            // and it reaches over the thing's middle half, not only one side of it
            return std::abs(x - tx) <= quarterW && std::abs(y - ty) <= quarterH &&
                   a.left <= tx - quarterW && a.right >= tx + quarterW &&
                   a.bottom <= ty - quarterH && a.top >= ty + quarterH;
          });
      EXPECT_TRUE(onAThing) << view->name() << ": " << describe(a)
                            << " lies off the middle of every thing drawn there";
    }
  }
  EXPECT_GT(uses, 10u) << "the item uses were not found";
}

TEST_F(ViewsLayout, NoPlaceholderIsLeft) {
  // Hidden objects count too: a room object shown only once an item is used is as much a
  // part of the view as its picture.
  const auto check = [](const SceneObject& o, const std::string& view, const auto& self) -> void {
    const std::string& name = o.name();
    EXPECT_FALSE(name.rfind("Label_", 0) == 0 || name.rfind("Cell_", 0) == 0)
        << view << ": the placeholder " << name << " is still there";
    if (const auto* text = o.getComponent<TextElement>()) {
      ADD_FAILURE() << view << ": " << name << " writes \"" << text->text
                    << "\" where the picture should show it";
    }
    // Whatever shows over the drawing is drawn itself: a picture, or an invisible tap area,
    // never a tinted box.
    const auto* image = o.getComponent<ImageElement>();
    if (image && !image->sprite) {
      EXPECT_EQ(image->color.a, 0.0f) << view << ": " << name << " is a coloured box";
    }
    for (const auto& child : o.children()) self(*child, view, self);
  };
  for (const SceneObject* view : views) check(*view, view->name(), check);
  // No control leads to the numbered cells, but the world panel holds them beside the rooms:
  // they are drawn like the rest and carry no labels.
  EXPECT_EQ(cells.size(), kCatalogueViews - kRoomViews);
  for (const SceneObject* cell : cells) check(*cell, "cell " + cell->name(), check);
}

// The skull on the pedestal and the iron plate in its slot each light the lanterns of all four
// cellar walls and the floor under them: every wall shows the same light for either of them.
// Only the pedestal's own wall differs between the two, by the skull and the plate themselves.
TEST_F(ViewsLayout, EveryCellarWallLightsAlikeForTheSkullOrThePlate) {
  auto* items = engine.findAny("ItemManager")->getComponent<ItemManager>();
  ASSERT_NE(items, nullptr);
  // The pictures shown over a view's own, by their sources, in order.
  const auto shown = [&](const std::string& viewName, int skull, int plate) {
    items->dokuro_In = skull;
    items->tetuita_In = plate;
    engine.runFrame(1.0f / 60);
    std::vector<std::string> out;
    const auto walk = [&](const SceneObject& o, const auto& self) -> void {
      for (const auto& child : o.children()) {
        if (!child->activeSelf()) continue;
        const auto* image = child->getComponent<ImageElement>();
        if (image && image->sprite) out.push_back(image->sprite->source);
        self(*child, self);
      }
    };
    const auto at = std::find_if(views.begin(), views.end(),
                                 [&](const SceneObject* v) { return v->name() == viewName; });
    if (at != views.end()) walk(**at, walk);
    std::sort(out.begin(), out.end());
    return out;
  };
  const auto lit = [&](const std::string& view, int skull, int plate) {
    const std::vector<std::string> dark = shown(view, 0, 0);
    const std::vector<std::string> now = shown(view, skull, plate);
    std::vector<std::string> added;
    std::set_difference(now.begin(), now.end(), dark.begin(), dark.end(),
                        std::back_inserter(added));
    return added;
  };
  for (const char* view : {"DROOM1", "DROOM2", "DROOM3", "DROOM4"}) {
    const std::vector<std::string> bySkull = lit(view, 1, 0);
    const std::vector<std::string> byPlate = lit(view, 0, 1);
    std::vector<std::string> common;
    std::set_intersection(bySkull.begin(), bySkull.end(), byPlate.begin(), byPlate.end(),
                          std::back_inserter(common));
    // at the least a lantern and its light on the floor
    EXPECT_GE(common.size(), 2u) << view << " does not light alike for the skull and the plate";
    if (std::string(view) != "DROOM4") {
      EXPECT_EQ(bySkull, byPlate) << view;
    }
  }
}

// A lock's opening shows what it leaves: the candles, once in the right order, stay alight on
// the table (one flame's light each), and the drawer under it and the gravestone's hollow,
// which hold nothing to take, have no light in them to mark a thing there.
TEST(ViewsPictures, ALockOpenedShowsItsLightsAndNoLightWhereNothingLies) {
  const auto lights = [](const std::string& view) {
    std::ifstream in(std::string(TR_ASSETS_DIR) + "/pictures/game/views/room2/" + view + ".svg");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(text.empty()) << view;
    size_t count = 0;
    for (size_t at = text.find("url(#candleGlow)"); at != std::string::npos;
         at = text.find("url(#candleGlow)", at + 1)) {
      ++count;
    }
    return count;
  };
  EXPECT_EQ(lights("CANDLEPASSOPEN") - lights("CANDLEPASS"), 4u);
  EXPECT_EQ(lights("HAKAPASSOPEN"), lights("HAKAPASS"));
}

// A box that opens onto nothing to take loses the glint on its way in once open: the opened
// box laid over the dresser's shelves is drawn without it (one glint fewer than the shelves'
// own picture), while the bat box, which holds its reward, is drawn with every glint.
TEST(ViewsPictures, AnEmptiedBoxKeepsNoGlintOnceOpen) {
  const auto glints = [](const std::string& path) {
    const std::string text = fileText(std::string(TR_ASSETS_DIR) + "/pictures/game/" + path);
    EXPECT_FALSE(text.empty()) << path;
    size_t count = 0;
    for (size_t at = text.find("url(#glintGlow)"); at != std::string::npos;
         at = text.find("url(#glintGlow)", at + 1)) {
      ++count;
    }
    return count;
  };
  const size_t shelves = glints("views/room1/SYOKIUEOPEN.svg");
  EXPECT_EQ(glints("states/state_t6open_SYOKIUEOPEN.svg"), shelves - 1);
  EXPECT_EQ(glints("states/state_t7open_SYOKIUEOPEN.svg"), shelves);
}

}  // namespace
}  // namespace tr
