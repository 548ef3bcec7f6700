/*
 * Drives the title controller through a simulated clock: a screen is built in code, frames are
 * run, and button handlers are called by name. Opening the screen reads KEY_DATE2 into Date2, the
 * loading picture and its overlay then pass in 7.5 s, and a choice leads to the game screen 5 s
 * after it is made. Store writes and played clips go into one shared journal, which lets the tests
 * check their order. Most tests wait out the opening before they press anything, so that its timed
 * steps do not mix with the effects of the press.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/title/fades.h"
#include "game/title/title_manager.h"
#include "platform/config/app_settings_keys.h"
#include "title_world.h"

namespace tr::testing {
namespace {

constexpr float kFrame = 0.5f;  // exact in binary, so the 5 s and 2.5 s marks land on frames
constexpr const char* kPrivacyUrl = "https://rooms.example/privacy";

// The title screen as the game's layout arranges it, reduced to what the controller touches.
class TitleScreen : public ::testing::Test, public TitleWorld {
 protected:
  // The builders only run when the engine asks for a screen, so each open gives a new controller
  // with fresh state, while the store, the config and the journal carry over from one case to the
  // next.
  TitleScreen() {
    screens["TitleScene"] = [this] { return buildTitle(); };
    screens["GameScene"] = [this] {
      ++gameScreensBuilt;
      auto screen = std::make_unique<Screen>("GameScene");
      screen->addRoot("GameMarker");
      return screen;
    };
  }

  std::unique_ptr<Screen> buildTitle() {
    auto screen = std::make_unique<Screen>("TitleScene");
    for (const char* id : {"GAME", "push2", "song1"}) {
      // The clip's id is the name of the controller's field, which is why the journal reads "play
      // GAME" or "play push2".
      screen->clips[id] = std::make_shared<const Clip>(Clip{id, id});
    }
    auto overlay = [&](const char* name, bool shown) -> SceneObject& {
      SceneObject& o = screen->addRoot(name);
      o.setSize({720, 1280});
      o.setActive(shown);
      o.add<ImageElement>().color = Color{0, 0, 0, 1};
      return o;
    };
    SceneObject& check = screen->addRoot("NewGameCheck");
    check.setActive(false);
    SceneObject& fadewall = overlay("Fadewall", false);
    addComponent<fadeout>(fadewall, "fadeout").fadetime = 2.5f;
    SceneObject& fadeinwall = overlay("Fadeinwall", false);
    addComponent<fadein>(fadeinwall, "fadein").fadetime = 2.5f;
    // This is the one object of the four that is visible from the start; the controller has to
    // hide it and bring up Fadeinwall in its place.
    SceneObject& loading = overlay("Load_Gamen", true);

    SceneObject& managerObject = screen->addRoot("TitleManager");
    auto& manager = addComponent<TitleManager>(managerObject, "TitleManager");
    managerObject.add<SoundPlayer>();
    manager.GAME = screen->clips["GAME"];
    manager.push2 = screen->clips["push2"];
    manager.song1 = screen->clips["song1"];
    // The controller holds references to these objects and not their names, so they have to be
    // created before it is wired up.
    manager.Fadewall = fadewall.ref();
    manager.NewGameCheck = check.ref();
    manager.Load_Gamen = loading.ref();
    manager.Fadeinwall = fadeinwall.ref();
    return screen;
  }
  void open() { ASSERT_TRUE(engine.showScreen("TitleScene")); }
  // Usable only while the title screen is showing. Once the game screen has replaced it, findAny
  // returns null and this would dereference it.
  TitleManager& manager() const {
    return *engine.findAny("TitleManager")->getComponent<TitleManager>();
  }
  // False means hidden or not there at all, so a false result alone does not prove that the object
  // exists.
  bool shown(const char* name) const {
    SceneObject* o = engine.findAny(name);
    return o != nullptr && o->activeSelf();
  }
  // Visibility of the four objects the controller switches, for comparing whole states.
  std::vector<bool> objectsShown() const {
    return {shown("Load_Gamen"), shown("Fadeinwall"), shown("NewGameCheck"), shown("Fadewall")};
  }
  // Goes past the journal, so that prepared values are not mistaken for writes made by the
  // controller.
  void seed(const char* key, int32_t value) { store.quiet().setInt(key, value); }

  int gameScreensBuilt = 0;
};

// The two lists are matched by position. A stored 2 or -1 gives 0 just as an absent marker does.
TEST_F(TitleScreen, StartUpTakesTheMarkerOnlyWhenItIsExactlyOne) {
  const std::optional<int32_t> stored[] = {std::nullopt, 0, 1, 2, -1};
  const int32_t expected[] = {0, 0, 1, 0, 0};
  for (size_t i = 0; i < std::size(stored); ++i) {
    SCOPED_TRACE(stored[i] ? std::to_string(*stored[i]) : "absent");
    store.quiet().deleteAll();
    if (stored[i]) seed("KEY_DATE2", *stored[i]);
    open();
    EXPECT_EQ(manager().Date2, expected[i]);
    // Reading the marker changes nothing in the store.
    EXPECT_TRUE(journal.empty());
  }
}

// Each switch is checked one frame before it is due and on the frame itself: 4.5 s and 5.0 s for
// the loading picture, 7.0 s and 7.5 s for the overlay. The last wait shows that nothing comes
// back later.
TEST_F(TitleScreen, LoadingScreenForFiveSecondsThenTheOverlayForTwoAndAHalf) {
  open();
  EXPECT_EQ(objectsShown(), (std::vector<bool>{true, false, false, false}));
  wait(4.5, kFrame);
  EXPECT_EQ(objectsShown(), (std::vector<bool>{true, false, false, false}));
  wait(0.5, kFrame);
  EXPECT_EQ(objectsShown(), (std::vector<bool>{false, true, false, false}));
  wait(2.0, kFrame);
  EXPECT_EQ(objectsShown(), (std::vector<bool>{false, true, false, false}));
  wait(0.5, kFrame);
  EXPECT_EQ(objectsShown(), (std::vector<bool>{false, false, false, false}));
  wait(10, kFrame);
  EXPECT_EQ(objectsShown(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(screenName(), "TitleScene");
}

// One row of the table: a starting Date2, the handlers to call in turn, and the state expected
// right after the last call. Only gameStarts is checked later, once 5 s have passed.
struct ChoiceCase {
  const char* name;
  int32_t date2;  // the controller's value when the presses begin
  std::vector<const char*> presses;
  // Store writes and clips, in the order they happened.
  std::vector<std::string> journal;
  bool confirmationShown;
  bool fadewallShown;
  int32_t date2After;
  bool storeWiped;  // holds only the marker afterwards; otherwise untouched
  bool gameStarts;
};

// The wipe has to come before the marker is written, or it would delete the marker too and the new
// game could not be loaded afterwards.
const std::vector<std::string> kNewGame = {"deleteAll", "play GAME", "set KEY_DATE2 1"};

// Joins expected journals inside the table, as in push2 + kNewGame for a question that is answered
// with yes.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The longest path is a second new game while the first is starting. The first press wipes the
// store and sets Date2 to 1, so the second finds a save and asks, adding "play push2". Both
// overlays are then visible, and the first choice still leads to the game screen.
TEST_F(TitleScreen, ChoicesRunTheirStepsInOrder) {
  const std::vector<std::string> push2 = {"play push2"};
  const std::vector<std::string> game = {"play GAME"};
  // clang-format off
  const ChoiceCase cases[] = {
      // name, Date2, presses, journal,
      //   confirmation shown, Fadewall shown, Date2 after, store wiped, game starts
      {"new game without a save", 0, {"PushNewGame"}, kNewGame,
       false, true, 1, true, true},
      {"new game over a save asks", 1, {"PushNewGame"}, push2,
       true, false, 1, false, false},
      {"any marker but 0 asks", 2, {"PushNewGame"}, push2,
       true, false, 2, false, false},
      {"yes", 1, {"PushNewGame", "NewGameCheck_Yes"}, push2 + kNewGame,
       false, true, 1, true, true},
      {"no", 1, {"PushNewGame", "NewGameCheck_No"}, push2 + push2,
       false, false, 1, false, false},
      {"load", 1, {"PushLoadGame"}, game,
       false, true, 1, false, true},
      {"load closes the confirmation", 1, {"PushNewGame", "PushLoadGame"}, push2 + game,
       false, true, 1, false, true},
      {"load without a save", 0, {"PushLoadGame"}, {},
       false, false, 0, false, false},
      {"load needs exactly 1", 2, {"PushLoadGame"}, {},
       false, false, 2, false, false},
      {"new game while one is starting asks", 0, {"PushNewGame", "PushNewGame"}, kNewGame + push2,
       true, true, 1, true, true},
      {"song", 0, {"Song1"}, {"play song1"},
       false, false, 0, false, false},
  };
  // clang-format on
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    store.quiet().deleteAll();
    // The stored marker is 1 in every case, even where Date2 is set to 0 or 2 below. The handlers
    // are thereby shown to decide by Date2 and not by reading the store again.
    seed("KEY_DATE2", 1);
    seed("KEY_T1OPEN", 1);
    seed("KEY_HAVEITEM3", 1);
    seed("KEY_KAMA", 2);
    const std::vector<std::string> seeded = store.keys();
    open();
    wait(7.5, kFrame);  // past the loading screen and its overlay
    // Has to follow open, because start-up fills Date2 from the stored marker and would overwrite
    // it.
    manager().Date2 = c.date2;
    journal.clear();

    for (const char* press : c.presses) call(manager(), press);
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(shown("NewGameCheck"), c.confirmationShown);
    EXPECT_EQ(shown("Fadewall"), c.fadewallShown);
    EXPECT_EQ(manager().Date2, c.date2After);
    if (c.storeWiped) {
      EXPECT_EQ(store.keys(), std::vector<std::string>{"KEY_DATE2"});
      EXPECT_EQ(store.getInt("KEY_DATE2", 0), 1);
    } else {
      EXPECT_EQ(store.keys(), seeded);
      // The list of keys would not reveal a changed number, so one value other than 1 is checked
      // as well.
      EXPECT_EQ(store.getInt("KEY_KAMA", 0), 2);
    }
    // Comes last because the change of screen takes the controller and the objects checked above
    // with it.
    wait(5.0, kFrame);
    EXPECT_EQ(screenName(), c.gameStarts ? "GameScene" : "TitleScene");
  }
}

TEST_F(TitleScreen, TheGameScreenLoadsFiveSecondsAfterTheChoiceWithOnlyTheMarkerStored) {
  for (const char* press : {"PushNewGame", "PushLoadGame"}) {
    SCOPED_TRACE(press);
    store.quiet().deleteAll();
    // Loading does nothing unless Date2 is exactly 1, so this press needs a stored marker before
    // the screen opens.
    if (std::string(press) == "PushLoadGame") seed("KEY_DATE2", 1);
    open();
    wait(8.0, kFrame);
    call(manager(), press);
    wait(4.5, kFrame);
    EXPECT_EQ(screenName(), "TitleScene");
    EXPECT_TRUE(shown("Fadewall"));
    wait(0.5, kFrame);
    EXPECT_EQ(screenName(), "GameScene");
    EXPECT_EQ(store.keys(), std::vector<std::string>{"KEY_DATE2"});
    // The title screen's objects went with it.
    EXPECT_EQ(engine.findAny("TitleManager"), nullptr);
  }
}

// The first choice at 7.5 s is due at 12.5 s and the second, made at 8.5 s, at 13.5 s. The second
// is accepted because the new game has already set Date2 to 1. The final wait runs to 14.5 s, past
// the second due time, and the count shows that no other game screen was built.
TEST_F(TitleScreen, TwoChoicesAskForTheGameScreenTwiceAndTheSecondFindsTheTitleGone) {
  open();
  wait(7.5, kFrame);
  call(manager(), "PushNewGame");
  wait(1.0, kFrame);
  call(manager(), "PushLoadGame");
  wait(4.0, kFrame);
  EXPECT_EQ(screenName(), "GameScene");
  // The second call belonged to the discarded controller and is dropped.
  wait(2.0, kFrame);
  EXPECT_EQ(gameScreensBuilt, 1);
}

TEST_F(TitleScreen, PrivacyOpensTheConfiguredPageWhateverTheMarkerAndChangesNothing) {
  struct Case {
    const char* name;
    const char* configured;  // nullptr: the settings gave no address
    int32_t date2;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"no saved game", kPrivacyUrl, 0, {kPrivacyUrl}},
      {"saved game", kPrivacyUrl, 1, {kPrivacyUrl}},
      {"odd marker", kPrivacyUrl, 7, {kPrivacyUrl}},
      {"no address configured", nullptr, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from an empty config so that the last case does not inherit the address of the one
    // before.
    config = AppConfig();
    if (c.configured) config.set(std::string(kPrivacyPolicyUrlKey), c.configured);
    browser.opened.clear();
    open();
    wait(7.5, kFrame);
    manager().Date2 = c.date2;
    journal.clear();
    const std::vector<bool> before = objectsShown();

    call(manager(), "AAPush_Puraibasi");
    EXPECT_EQ(browser.opened, c.opened);
    // Together with the check above, this shows that without a configured address no page is
    // opened and none is refused.
    EXPECT_TRUE(browser.refused.empty());
    EXPECT_EQ(objectsShown(), before);
    EXPECT_EQ(manager().Date2, c.date2);
    EXPECT_TRUE(journal.empty());
  }
}

// No clips and no object references are set, so the journal holds no "play" lines. PushNewGame
// starts a game at once because the store is empty, and NewGameCheck_Yes does so again, which
// accounts for the two pairs of wipe and marker.
TEST_F(TitleScreen, ALayoutThatLeftEverythingOutStillKeepsTheStoreRight) {
  screens["Bare"] = [this] {
    auto screen = std::make_unique<Screen>("Bare");
    addComponent<TitleManager>(screen->addRoot("TitleManager"), "TitleManager");
    return screen;
  };
  ASSERT_TRUE(engine.showScreen("Bare"));
  wait(8.0, kFrame);  // the loading steps meet empty references
  for (const char* press : {"PushNewGame", "NewGameCheck_No", "NewGameCheck_Yes", "PushLoadGame",
                            "Song1", "AAPush_Puraibasi"}) {
    call(manager(), press);
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"deleteAll", "set KEY_DATE2 1", "deleteAll",
                                               "set KEY_DATE2 1"}));
  wait(5.0, kFrame);
  EXPECT_EQ(screenName(), "GameScene");
}

TEST_F(TitleScreen, OnlyTheControlsAreBindable) {
  const TypeInfo* info = registry.find("TitleManager");
  ASSERT_NE(info, nullptr);
  for (const char* name : {"PushNewGame", "NewGameCheck_Yes", "NewGameCheck_No", "PushLoadGame",
                           "AAPush_Puraibasi", "Song1"}) {
    ASSERT_NE(info->handler(name), nullptr) << name;
    EXPECT_EQ(info->handler(name)->access, Access::Public) << name;
  }
  // These can be looked up by name like the others; only their access level sets them apart from
  // what a control may be bound to.
  for (const char* name : {"LoadDelete", "FadeinDelete", "GAMESCENE"}) {
    ASSERT_NE(info->handler(name), nullptr) << name;
    EXPECT_EQ(info->handler(name)->access, Access::Private) << name;
  }
}

}  // namespace
}  // namespace tr::testing
