// The title and game screens' panels and controls as the real layouts build them: every child
// of a panel lies inside the panel picture's inner frame, and every text fits the control or
// box it is written in, measured with the game's own font at each window size the game is
// played in (a phone, a desktop window, the smallest window, sideways, with and without the
// banner strip), in the arrangement the window's shape gives (portrait, or landscape for a
// window wider than tall); and the full-screen advert at the same sizes.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/headless/headless_devices.h"
#include "backends/headless/recording_devices.h"
#include "backends/sdl/adverts/house_adverts.h"
#include "backends/sdl/picture_files.h"
#include "backends/sdl/session.h"
#include "game/comforts/hint_manager.h"
#include "game/comforts/hint_texts.h"
#include "game/comforts/settings_manager.h"
#include "game/inventory/item_manager.h"
#include "game/inventory/item_tables.h"
#include "game/navigation/move_manager.h"
#include "game/register_game.h"
#include "game/rooms/looks.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/frontend/letterbox.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene_walk.h"
#include "platform/window_settings.h"

namespace tr {
namespace {

// Window sizes in pixels, and whether the banner strip takes the top of the window.
struct WindowSize {
  int width;
  int height;
  bool banner;
};
constexpr WindowSize kWindows[] = {
    {270, 480, false},  {270, 480, true},  {360, 640, true},    {450, 800, false},
    {720, 1280, false}, {720, 1280, true}, {1080, 1920, true},  {1440, 2560, false},
    {800, 480, false},  {1280, 720, true}, {1920, 1080, false}, {2560, 1440, true},
    {412, 915, false},  {915, 412, false}, {2402, 1081, false},  // a phone, and turned
};
// A label inside a button keeps clear of the button's rim, in layout units.
constexpr float kRim = 4;
// What the painter draws a text at, at most.
constexpr int kMaxTextPixels = 512;

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

float attribute(const std::string& tag, const char* name) {
  const std::regex pattern(std::string("\\s") + name + "=\"([-0-9.]+)\"");
  std::smatch m;
  return std::regex_search(tag, m, pattern) ? std::stof(m[1].str()) : NAN;
}

// A panel picture's inner frame, as fractions of the picture, from its rect "inner-frame".
struct Frame {
  float left, top, right, bottom;
};
std::optional<Frame> innerFrameOf(const std::string& source) {
  const std::string svg = fileText(std::string(TR_ASSETS_DIR) + "/" + source);
  std::smatch root;
  std::smatch inner;
  if (!std::regex_search(svg, root, std::regex("<svg[^>]*>")) ||
      !std::regex_search(svg, inner, std::regex("<rect[^>]*id=\"inner-frame\"[^>]*>"))) {
    return std::nullopt;
  }
  const float w = attribute(root.str(), "width");
  const float h = attribute(root.str(), "height");
  const float x = attribute(inner.str(), "x");
  const float y = attribute(inner.str(), "y");
  const float fw = attribute(inner.str(), "width");
  const float fh = attribute(inner.str(), "height");
  return Frame{x / w, y / h, (x + fw) / w, (y + fh) / h};
}

bool inside(const Rect& in, const Rect& outer, float margin = 0) {
  constexpr float kSlack = 0.01f;
  return in.left() >= outer.left() + margin - kSlack &&
         in.right() <= outer.right() - margin + kSlack &&
         in.bottom() >= outer.bottom() + margin - kSlack &&
         in.top() <= outer.top() - margin + kSlack;
}

std::string describe(const Rect& r) {
  std::ostringstream out;
  out << "[" << r.left() << ", " << r.bottom() << " .. " << r.right() << ", " << r.top() << "]";
  return out.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class PanelsFit : public ::testing::TestWithParam<const char*>, public HeadlessDevices {
 protected:
  PanelsFit() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
  }
  void SetUp() override {
    ASSERT_TRUE(session_.ok()) << session_.error();
    font_ = TTF_OpenFont(sdl::FontFiles::installed().text.string().c_str(), 32);
    ASSERT_NE(font_, nullptr) << TTF_GetError();
    // A window that can go full screen, so that the panel offers it.
    store.setInt(std::string(kFullscreenKey), 0);
    ASSERT_TRUE(engine.showScreen(GetParam())) << (log.messages.empty() ? "" : log.messages[0]);
  }
  void TearDown() override {
    if (font_) TTF_CloseFont(font_);
  }

  SceneObject* find(const std::string& name) {
    SceneObject* found = nullptr;
    engine.forEachRoot([&](SceneObject& root) {
      if (found == nullptr) found = search(root, name);
    });
    return found;
  }
  static SceneObject* search(SceneObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    for (const auto& child : o.children()) {
      if (SceneObject* f = search(*child, name)) return f;
    }
    return nullptr;
  }
  template <class F>
  void forEach(F visit) {
    struct Walk {
      F& visit;
      void operator()(SceneObject& o) {
        visit(o);
        for (const auto& child : o.children()) (*this)(*child);
      }
    } walk{visit};
    engine.forEachRoot([&](SceneObject& root) { walk(root); });
  }

  // The text's lines laid out at this window's size: its width and height in layout units.
  Vec2 measured(const std::string& text, float fontSize, float scale, float pixelsPerUnit) {
    const float wanted = fontSize * scale * pixelsPerUnit;
    const int pixels = std::min(static_cast<int>(std::lround(wanted)), kMaxTextPixels);
    const float grow = wanted / static_cast<float>(pixels);
    TTF_SetFontSize(font_, pixels);
    int widest = 0;
    const std::vector<std::string> lines = linesOf(text);
    for (const std::string& line : lines) {
      int w = 0;
      int h = 0;
      TTF_SizeUTF8(font_, line.empty() ? " " : line.c_str(), &w, &h);
      widest = std::max(widest, w);
    }
    const float height =
        static_cast<float>(TTF_FontLineSkip(font_) * static_cast<int>(lines.size()));
    return Vec2{widest * grow / pixelsPerUnit, height * grow / pixelsPerUnit};
  }

  // Every text each text element can show: its own, and those the controllers write into it.
  std::map<const SceneObject*, std::vector<std::string>> everyText() {
    std::map<const SceneObject*, std::vector<std::string>> texts;
    const auto note = [&] {
      forEach([&](SceneObject& o) {
        if (const auto* t = o.getComponent<TextElement>(); t && !t->text.empty()) {
          auto& seen = texts[&o];
          if (std::find(seen.begin(), seen.end(), t->text) == seen.end()) seen.push_back(t->text);
        }
      });
    };
    note();
    if (SceneObject* s = find("SettingsManager")) {
      auto* settingsPanel = s->getComponent<SettingsManager>();
      settingsPanel->PushSettings();
      for (int k = 0; k <= SettingsManager::kLevels; ++k) {
        note();
        settingsPanel->PushMusicDown();
        settingsPanel->PushSoundDown();
      }
      for (int k = 0; k < 2; ++k) {
        settingsPanel->PushMute();
        settingsPanel->PushFullscreen();
        note();
      }
    }
    if (SceneObject* i = find("ItemManager")) {
      // The item close-up's lines about the blade, the handle and what they make, and the
      // line under the bar that answers either tried on a screw.
      auto* items = i->getComponent<ItemManager>();
      items->haveItem[5] = 1;
      items->haveItem[6] = 1;
      for (int slot : {5, 6}) {
        items->item_Flame_Set = slot;
        items->use("ANezi_ari");
        items->Push_About_Item();
        engine.runFrame(1.0f / 60);
        note();
      }
      items->item_Flame_Set = 5;
      items->Push_About_Item_Change();
      engine.runFrame(1.0f / 60);
      note();
      // Every item's own close-up, each alone in its slot, with its line.
      const auto had = items->haveItem;
      for (int item = 1; item <= kItemCount; ++item) {
        items->haveItem.fill(0);
        items->haveItem[static_cast<size_t>(item)] = 1;
        items->item_Flame_Set = (item - 1) % kSlotCount + 1;
        items->Push_About_Item();
        items->Push_About_Item_Change();
        engine.runFrame(1.0f / 60);
        note();
      }
      // What the bar says of a use refused: the garden door's key with each mix of what it
      // waits for still hidden, a part tried before it is fitted, an item of no use.
      constexpr int kGardenKey = 9;
      constexpr int kWaitedFor[] = {4, 11, 16};
      for (int hidden = 0; hidden < 8; ++hidden) {
        items->haveItem.fill(0);
        items->haveItem[kGardenKey] = 1;
        for (int k = 0; k < 3; ++k) {
          items->haveItem[static_cast<size_t>(kWaitedFor[k])] = (hidden >> k) & 1 ? 0 : 1;
        }
        items->item_Flame_Set = kGardenKey;
        items->use("AKey2_ari");
        items->key2_In = 0;
        note();
      }
      constexpr std::pair<int, const char*> kTries[] = {{5, "ANezi_ari"},
                                                        {6, "ANezi_ari"},
                                                        {16, "AEmeraru2_ari"},
                                                        {17, "AEmeraru1_ari"},
                                                        {1, "AKey2_ari"}};
      for (const auto& [item, handler] : kTries) {
        items->haveItem.fill(0);
        items->haveItem[static_cast<size_t>(item)] = 1;
        items->item_Flame_Set = (item - 1) % kSlotCount + 1;
        items->use(handler);
        note();
      }
      // What the cauldrons say to an item held out that they do not take, or before the
      // hearth is lit: the first item of each slot tried on each; none of them brews, since
      // the emeralds are not set.
      for (int cauldron = 1; cauldron <= 3; ++cauldron) {
        for (int item = 1; item <= kSlotCount; ++item) {
          items->haveItem.fill(0);
          items->haveItem[static_cast<size_t>(item)] = 1;
          items->item_Flame_Set = item;
          items->startCauldron(cauldron);
          note();
        }
      }
      // A part tapped in the close-up with a slot selected that does not fit it.
      items->haveItem.fill(0);
      items->haveItem[1] = 1;
      items->haveItem[2] = 1;
      items->item_Flame_Set = 1;
      items->Push_About_Item();
      items->item_Flame_Set = 2;
      items->Push_About_Item_Change();
      note();
      items->Push_About_Item_End();
      // What the bar says of an item out of reach, reached for with nothing selected.
      items->item_Flame_Set = 0;
      for (int item = 1; item <= kItemCount; ++item) {
        if (pickUpRuleOf(item) == nullptr) continue;
        items->haveItem.fill(0);
        items->pickUp(item);
        note();
      }
      items->haveItem = had;
    }
    if (SceneObject* said = find("RoomLine_Text")) {
      // Every line the rooms' things say, as the strip over the view breaks it.
      for (const Look& row : looks()) {
        for (std::string_view line : {row.line, row.doneLine}) {
          if (!line.empty()) texts[said].push_back(wrapText(line, kRoomLineChars));
        }
      }
      texts[said].push_back(
          wrapText("The key will not turn while this room still hides something to stir with, "
                   "something sweet and a green stone.",
                   kRoomLineChars));
    }
    if (SceneObject* title = find("HintTitle")) {
      for (const LockHint& hint : lockHints()) {
        texts[title].push_back(hint.title);
        for (int t = 1; t <= HintManager::kTiers; ++t) {
          SceneObject* tier = find("HintTier" + std::to_string(t));
          EXPECT_NE(tier, nullptr) << "HintTier" << t;
          if (tier == nullptr) continue;
          for (const std::string& text : hint.tiers) {
            texts[tier].push_back(wrapText(text, HintManager::kLineWidth));
          }
        }
      }
    }
    return texts;
  }

  void expectPanelsInsideTheirFrames();

  sdl::Session session_{sdl::Session::Video::None};
  TTF_Font* font_ = nullptr;
  Registry registry;
  LayoutLoader loader{registry, TR_ASSETS_DIR};
  Engine engine{registry, services(), loader.source()};
};

TEST_P(PanelsFit, EveryChildOfAPanelLiesInsideItsInnerFrame) {
  for (const Arrangement arrangement : {Arrangement::Portrait, Arrangement::Landscape}) {
    SCOPED_TRACE(arrangementName(arrangement));
    engine.setArrangement(arrangement);
    ASSERT_EQ(engine.currentScreen()->arrangement(), arrangement) << "no landscape arrangement";
    expectPanelsInsideTheirFrames();
  }
}

void PanelsFit::expectPanelsInsideTheirFrames() {
  const Vec2 canvas = engine.currentScreen()->canvasSize;
  int panels = 0;
  forEach([&](SceneObject& box) {
    const auto* image = box.getComponent<ImageElement>();
    if (image == nullptr || image->sprite == nullptr) return;
    const std::optional<Frame> frame = innerFrameOf(image->sprite->source);
    if (!frame) return;
    ++panels;
    const Rect r = canvasRectOf(box);
    const Rect inner{r.left() + r.w * (frame->left + frame->right) / 2,
                     r.top() - r.h * (frame->top + frame->bottom) / 2,
                     r.w * (frame->right - frame->left), r.h * (frame->bottom - frame->top)};
    // The panel's own children, or when the picture is one child of the panel its siblings;
    // an overlay over the whole screen is a panel of its own.
    std::vector<SceneObject*> members;
    for (const auto& child : box.children()) members.push_back(child.get());
    if (box.parent() != nullptr) {
      for (const auto& sibling : box.parent()->children()) {
        const bool overlay = sibling->size().x >= canvas.x && sibling->size().y >= canvas.y;
        if (sibling.get() != &box && !overlay) members.push_back(sibling.get());
      }
    }
    for (SceneObject* member : members) {
      struct Check {
        const Rect& inner;
        const SceneObject& box;
        void operator()(const SceneObject& o) {
          if (o.size().x > 0 && o.size().y > 0) {
            const Rect at = canvasRectOf(o);
            EXPECT_TRUE(inside(at, inner)) << o.name() << " " << describe(at) << " crosses "
                                           << box.name() << "'s inner frame " << describe(inner);
          }
          for (const auto& child : o.children()) (*this)(*child);
        }
      } check{inner, box};
      check(*member);
    }
  });
  EXPECT_GE(panels, 1) << "no panel found on " << GetParam();
}

TEST_P(PanelsFit, EveryTextFitsItsControlAtEveryWindowSize) {
  // The texts as each arrangement has them: a line under the item bar is broken to its box,
  // which the arrangement sizes.
  std::map<Arrangement, std::map<const SceneObject*, std::vector<std::string>>> textsOf;
  for (const Arrangement arrangement : {Arrangement::Portrait, Arrangement::Landscape}) {
    engine.setArrangement(arrangement);
    // What the other arrangement last said there is no text of this one.
    if (SceneObject* say = find("Item_Say")) say->getComponent<TextElement>()->text.clear();
    textsOf[arrangement] = everyText();
    ASSERT_FALSE(textsOf[arrangement].empty());
  }
  for (const WindowSize& window : kWindows) {
    const int band = window.banner ? std::max(32, window.height * 7 / 100) : 0;
    // Laid out as the window lays the screen out for its shape: sideways, in landscape.
    const Arrangement arrangement =
        arrangementFor(static_cast<float>(window.width), static_cast<float>(window.height - band));
    engine.setArrangement(arrangement);
    const auto& texts = textsOf[arrangement];
    const Vec2 canvas = engine.currentScreen()->canvasSize;
    const Letterbox letterbox(canvas, window.width, window.height, window.width, window.height,
                              band);
    for (const auto& [object, shown] : texts) {
      const auto* t = object->getComponent<TextElement>();
      const Rect at = canvasRectOf(*object);
      const float scale = object->size().x > 0 ? at.w / object->size().x : 1;
      // A label of a button keeps inside it, clear of its rim.
      const SceneObject* control = object->getComponent<Button>() ? object : object->parent();
      const bool onButton = control != nullptr && control->getComponent<Button>() != nullptr;
      Rect room = at;
      if (onButton) {
        const Rect c = canvasRectOf(*control);
        EXPECT_TRUE(inside(at, c)) << object->name() << " lies outside " << control->name();
        room = Rect{c.x, c.y, c.w - 2 * kRim, c.h - 2 * kRim};
      }
      for (const std::string& text : shown) {
        // Broken over lines, a control's name reads as two: no word cut at a hyphen, no mark
        // standing alone on a line of its own.
        const std::vector<std::string> lines = linesOf(text);
        for (const std::string& line : lines) {
          if (!onButton || lines.size() < 2) break;
          const bool cut = !line.empty() && line.back() == '-';
          const bool lone = line.find_first_of(
                                "abcdefghijklmnopqrstuvwxyz"
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
          EXPECT_FALSE(cut || lone) << GetParam() << ": the label of " << control->name()
                                    << " breaks over lines: \"" << text << "\"";
        }
        const Vec2 size = measured(text, t->fontSize, scale, letterbox.scale());
        EXPECT_TRUE(size.x <= room.w && size.y <= room.h)
            << GetParam() << " at " << window.width << "x" << window.height
            << (window.banner ? " with the banner" : "") << " ("
            << arrangementName(engine.arrangement()) << ")"
            << ": \"" << text << "\" in " << object->name() << " takes " << size.x << " x "
            << size.y << " of " << room.w << " x " << room.h;
      }
    }
  }
}

// The strip that says the rooms' lines lies over the top of the view, on a wall and in a
// close-up, where Back comes to the view's top corner: it must lie under no control, or a
// line's first words are lost under it.
TEST_P(PanelsFit, TheRoomLineLiesUnderNoControl) {
  SceneObject* strip = find("RoomLine");
  if (strip == nullptr) GTEST_SKIP() << GetParam() << " says no room lines";
  SceneObject* manager = find("MoveManager");
  ASSERT_NE(manager, nullptr);
  auto* move = manager->getComponent<MoveManager>();
  SceneObject* area = find("ViewArea");
  ASSERT_NE(area, nullptr);
  const auto within = [](const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* at = &o; at != nullptr; at = at->parent()) {
      if (at == &root) return true;
    }
    return false;
  };
  const auto overlap = [](const Rect& a, const Rect& b) {
    return a.left() < b.right() && b.left() < a.right() && a.bottom() < b.top() &&
           b.bottom() < a.top();
  };
  for (const Arrangement arrangement : {Arrangement::Portrait, Arrangement::Landscape}) {
    SCOPED_TRACE(arrangementName(arrangement));
    engine.setArrangement(arrangement);
    const Rect view = canvasRectOf(*area);
    for (const char* at :
         {"WALL_FRONT", "NWALL_FRONT", "LASTPASSUP", "DEKABOTYA1", "MADOOBAKEUP"}) {
      SCOPED_TRACE(at);
      *registry.typeOf<MoveManager>()->field("wallNo")->get<std::string>(*move) = at;
      move->Display();
      engine.runFrame(1.0f / 60);
      strip->setActive(true);
      int drawn = 0;
      forEach([&](SceneObject& part) {
        const bool shows = part.getComponent<ImageElement>() != nullptr ||
                           part.getComponent<TextElement>() != nullptr;
        if (!within(part, *strip) || !shows || part.size().x <= 0 || !part.activeInHierarchy()) {
          return;
        }
        ++drawn;
        const Rect line = canvasRectOf(part);
        EXPECT_TRUE(inside(line, view))
            << part.name() << " " << describe(line) << " leaves the view " << describe(view);
        forEach([&](SceneObject& control) {
          // The view's own hotspots lie under the strip while a line shows; the controls
          // around the view must not.
          if (control.getComponent<Button>() == nullptr || !control.activeInHierarchy() ||
              within(control, *strip) || within(control, *area) || control.size().x <= 0) {
            return;
          }
          const Rect c = canvasRectOf(control);
          EXPECT_FALSE(overlap(line, c)) << part.name() << " " << describe(line) << " lies under "
                                         << control.name() << " " << describe(c);
        });
      });
      EXPECT_GE(drawn, 1);
      strip->setActive(false);
    }
  }
}

// The strip under the item bar says why an item is refused; it must lie under no slot of the
// bar, no control and not over the view, or the reason is lost under what it is about.
TEST_P(PanelsFit, TheItemLineLiesUnderNoControlNorSlot) {
  SceneObject* say = find("Item_Say");
  if (say == nullptr) GTEST_SKIP() << GetParam() << " has no item bar";
  const auto overlap = [](const Rect& a, const Rect& b) {
    return a.left() < b.right() && b.left() < a.right() && a.bottom() < b.top() &&
           b.bottom() < a.top();
  };
  for (const Arrangement arrangement : {Arrangement::Portrait, Arrangement::Landscape}) {
    SCOPED_TRACE(arrangementName(arrangement));
    engine.setArrangement(arrangement);
    say->setActive(true);
    const Rect line = canvasRectOf(*say);
    const Vec2 canvas = engine.currentScreen()->canvasSize;
    const Rect screen{0, 0, canvas.x, canvas.y};
    EXPECT_TRUE(inside(line, screen)) << describe(line) << " leaves the screen";
    SceneObject* area = find("ViewArea");
    ASSERT_NE(area, nullptr);
    const auto inView = [&](const SceneObject& o) {
      for (const SceneObject* at = o.parent(); at != nullptr; at = at->parent()) {
        if (at == area) return true;
      }
      return false;
    };
    int checked = 0;
    forEach([&](SceneObject& thing) {
      // The view as a whole stands for its hotspots; a veil over the whole screen is no control.
      const bool wanted = &thing == area || thing.getComponent<Button>() != nullptr ||
                          thing.name().ends_with("_Slot");
      const bool veil = thing.size().x >= canvas.x && thing.size().y >= canvas.y;
      if (&thing == say || !wanted || veil || inView(thing) || !thing.activeInHierarchy() ||
          thing.size().x <= 0) {
        return;
      }
      ++checked;
      const Rect c = canvasRectOf(thing);
      EXPECT_FALSE(overlap(line, c))
          << "Item_Say " << describe(line) << " lies under " << thing.name() << " " << describe(c);
    });
    EXPECT_GE(checked, 10);
    say->setActive(false);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelsFit, ::testing::Values("TitleScene", "GameScene"));

bool within(const PixelBox& in, const PixelBox& out) {
  return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w &&
         in.y + in.h <= out.y + out.h;
}

bool overlap(const PixelBox& a, const PixelBox& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string describe(const PixelBox& b) {
  return std::to_string(b.w) + "x" + std::to_string(b.h) + " at " + std::to_string(b.x) + "," +
         std::to_string(b.y);
}

// The full-screen advert at every window size the screens are played in, the wide ones too,
// drawn with its picture: the page whole, as large as fits and centred, its texts on it, and its
// close control inside the window, a finger wide, clear of the texts, and closing it.
TEST(FullScreenAdvertFits, ThePageIsWholeAndCentredAndItsCloseControlWithinReach) {
  sdl::Session session{sdl::Session::Video::None};
  ASSERT_TRUE(session.ok()) << session.error();
  RecordingLog log;
  RecordingBrowser browser{log};
  std::vector<std::string> problems;
  auto content = sdl::HouseAdvertContent::load(
      std::filesystem::path(TR_ASSETS_DIR) / "adverts" / "house_adverts.json", problems);
  ASSERT_TRUE(content) << ::testing::PrintToString(problems);
  const double pageW = content->interstitial.width;
  const double pageH = content->interstitial.height;
  for (const WindowSize& window : kWindows) {
    if (window.banner) continue;  // the advert covers the banner's strip too
    SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, window.width, window.height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
      sdl::HouseAdverts adverts{content,
                                sdl::PictureFiles::forBuild(TR_ASSETS_DIR),
                                sdl::FontFiles::installed(),
                                browser,
                                "https://store.example",
                                log};
      const auto full = adverts.createInterstitial("unit/full");
      adverts.loadInterstitial(full, adverts.buildRequest(""));
      // The pictures are read on a thread of their own: up to 10 s.
      std::optional<sdl::HouseAdverts::FullScreenPlaces> places;
      for (int i = 0; i < 1000 && !places; ++i) {
        adverts.update(renderer, 0.01);
        adverts.showInterstitial(full);
        adverts.draw(renderer);
        places = adverts.fullScreenPlaces();
        if (!places) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      ASSERT_TRUE(places) << "the advert's picture was never drawn";
      const PixelBox whole{0, 0, window.width, window.height};
      const PixelBox& page = places->picture;
      EXPECT_TRUE(within(page, whole)) << describe(page);
      EXPECT_TRUE(page.w >= window.width - 1 || page.h >= window.height - 1)
          << "not as large as fits: " << describe(page);
      EXPECT_LE(std::abs(page.x * 2 + page.w - window.width), 1) << describe(page);
      EXPECT_LE(std::abs(page.y * 2 + page.h - window.height), 1) << describe(page);
      EXPECT_NEAR(page.w / pageW * pageH, page.h, 1.5) << "stretched: " << describe(page);
      const auto texts = adverts.placedTexts();
      EXPECT_EQ(texts.size(), 3u);
      for (const auto& t : texts) {
        EXPECT_TRUE(within(t.at, t.room) && within(t.room, page))
            << "\"" << t.text << "\" takes " << describe(t.at) << " of " << describe(t.room);
      }
      const PixelBox& close = places->close;
      EXPECT_TRUE(within(close, whole)) << describe(close);
      EXPECT_GE(std::min(close.w, close.h), 44) << describe(close);
      for (const auto& t : texts) {
        EXPECT_FALSE(overlap(close, t.room)) << "the close control covers \"" << t.text << "\"";
      }
      const float cx = static_cast<float>(close.x) + close.w / 2.0f;
      const float cy = static_cast<float>(close.y) + close.h / 2.0f;
      EXPECT_TRUE(adverts.tappableAt(cx, cy));
      EXPECT_TRUE(adverts.pointer(true, cx, cy));
      EXPECT_TRUE(adverts.pointer(false, cx, cy));
      EXPECT_FALSE(adverts.coversWindow()) << "its close control did not close it";
      adverts.dropTextures();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
}

}  // namespace
}  // namespace tr
