// The advert controllers on the real layouts and the recording advert service: what exactly
// they ask the service for, and that without usable unit identifiers they ask for nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/headless_devices.h"
#include "game/ads/ad_mob_banner.h"
#include "game/ads/ad_mob_interstitial.h"
#include "game/navigation/move_manager.h"
#include "game/register_game.h"
#include "platform/config/app_settings_keys.h"
#include "platform/engine.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene_object.h"

namespace tr {
namespace {

using Lines = std::vector<std::string>;

// Runs the real layouts on headless devices and compares the lines the advert service recorded.
// The devices are a base class, so they are built before the engine that uses their services and
// destroyed after it. A test sets the units if it wants them, opens a screen, then reads calls().
class AdvertsOnTheLayouts : public ::testing::Test, public HeadlessDevices {
 protected:
  // The members are built before this body runs, so the loader and engine were made with a still
  // empty registry. The types need only be there by the first open.
  AdvertsOnTheLayouts() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
  }

  // Has to come before open, because the requests carrying these units are already recorded when
  // open returns.
  void withUnits() {
    config.set(std::string(kAndroidBannerUnitKey), "unit/banner");
    config.set(std::string(kIosBannerUnitKey), "unit/banner-ios");
    config.set(std::string(kAndroidInterstitialUnitKey), "unit/full");
    config.set(std::string(kIosInterstitialUnitKey), "unit/full-ios");
  }
  void open(const std::string& screen) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(engine.showScreen(screen)) << (log.messages.empty() ? "" : log.messages[0]);
  }
  void wait(double seconds) {
    // A step of 1/64 s is exact in binary, so frame times add up without rounding error. The 0.5
    // rounds to the nearest whole frame: 7.5 s is 480 frames.
    for (auto n = static_cast<long>(seconds * 64 + 0.5); n > 0; --n) engine.runFrame(1.0f / 64);
  }
  template <class T>
  T& controller(std::string_view name) {
    SceneObject* o = engine.findAny(name);
    EXPECT_NE(o, nullptr) << name;
    T* c = o ? o->getComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  void call(Component& c, const std::string& handler) {
    // typeOf goes by the dynamic type, so a plain Component& is enough. The handler name must be
    // registered, since the result is dereferenced unchecked.
    engine.call(c, *registry.typeOf(c)->handler(handler));
  }
  // The calls since the last look.
  Lines calls() {
    Lines out(adverts.calls.begin() + static_cast<std::ptrdiff_t>(seen_), adverts.calls.end());
    seen_ = adverts.calls.size();
    return out;
  }

  // The order matters: the loader and engine take the registry, and the engine takes the loader's
  // source, so the engine is declared last and destroyed first.
  Registry registry;
  LayoutLoader loader{registry, TR_ASSETS_DIR};
  Engine engine{registry, services(), loader.source()};

 private:
  size_t seen_ = 0;
};

TEST_F(AdvertsOnTheLayouts, TheCallsCarryTheSettingsUnitsTheSmartBannerAtTheTopAndNoTestDevice) {
  withUnits();
  open("GameScene");
  // Banners, interstitials and requests share one run of numbers: banner 1 and its request 2 here,
  // interstitial 3 and request 4 on the title screen.
  EXPECT_EQ(calls(), (Lines{"createBanner 1 unit/banner SMART_BANNER top", "buildRequest 2 \"\"",
                            "loadBanner 1 2"}));
  auto& banner = controller<AdMobBanner>("AdMobBanner");
  EXPECT_EQ(banner.ios_Banner, "unit/banner-ios");
  EXPECT_TRUE(banner.object().survivesScreenChange());

  open("TitleScene");
  EXPECT_EQ(calls(), (Lines{"createInterstitial 3 unit/full", "buildRequest 4 \"\"",
                            "loadInterstitial 3 4"}));
  EXPECT_EQ(controller<AdMobinterstitial>("AdMobinterstitial").ios_Interstitial, "unit/full-ios");
  open("GameScene");
  // The interstitial goes with its screen, while the banner that survived both changes adds no
  // second createBanner.
  EXPECT_EQ(calls(), (Lines{"destroyInterstitial 3"}));
}

TEST_F(AdvertsOnTheLayouts, WithoutUsableUnitIdentifiersNothingIsAskedForAndTheGameGoesOn) {
  // What the settings loader leaves when it refused the identifiers or found none.
  open("TitleScene");
  wait(7.5);
  auto& title = controller<Component>("TitleManager");
  call(controller<AdMobinterstitial>("AdMobinterstitial"), "Push_Interstitial");
  call(title, "PushNewGame");
  wait(5);
  ASSERT_NE(engine.currentScreen(), nullptr);
  EXPECT_EQ(engine.currentScreen()->name(), "GameScene");
  auto& banner = controller<AdMobBanner>("AdMobBanner");
  EXPECT_EQ(banner.bannerView, Adverts::kNoAdvert);
  controller<MoveManager>("MoveManager").door = 1;
  call(banner, "PushStartButton");
  call(banner, "PushdestroyButton");
  open("TitleScene");
  open("GameScene");
  // Nothing read the calls before this, so the empty list covers both title screens, both game
  // screens and every press between.
  EXPECT_EQ(calls(), Lines{});
}

TEST_F(AdvertsOnTheLayouts, AClosedAdvertMayBeShownAgainButNeverTwiceAtOnce) {
  withUnits();
  open("TitleScene");
  // Moves past the lines from opening, so that the comparisons below see only shows.
  calls();
  auto& advert = controller<AdMobinterstitial>("AdMobinterstitial");
  call(advert, "Push_Interstitial");
  wait(1);
  call(advert, "Push_Interstitial");
  wait(3.5);
  // By now 4.5 s have passed since the first press and 3.5 s since the second, yet there is one
  // show. The second press is held back rather than lost, as the show after the close proves.
  EXPECT_EQ(calls(), (Lines{"showInterstitial 1"}));
  EXPECT_TRUE(adverts.interstitialShowing(1));
  adverts.closeInterstitial(1);
  wait(1);
  EXPECT_EQ(calls(), (Lines{"showInterstitial 1"})) << "the second press, once the first closed";
}

TEST_F(AdvertsOnTheLayouts, TheFullScreenAdvertOfTheLastTitleScreenGoesWhenTheGameEnds) {
  withUnits();
  {
    // This engine ends at the closing brace with its title screen still open. The fixture's own
    // engine shows nothing in this test, so the destroy line can come only from here.
    Engine last{registry, services(), loader.source()};
    ASSERT_TRUE(last.showScreen("TitleScene"));
    calls();
  }
  EXPECT_EQ(calls(), (Lines{"destroyInterstitial 1"}));
}

// A screen with the three controllers and neither MoveManager nor TitleManager: every look-up
// finds nothing, and every handler that would read through it does nothing.
TEST(AdvertsAlone, AHandlerWhoseLookUpFoundNothingDoesNothing) {
  HeadlessDevices devices;
  devices.config.set(std::string(kAndroidBannerUnitKey), "unit/banner");
  devices.config.set(std::string(kAndroidInterstitialUnitKey), "unit/full");
  Registry registry;
  registerEngineTypes(registry);
  registerGameTypes(registry);
  Engine engine(registry, devices.services(),
                [&](const std::string& name, std::string&) -> std::unique_ptr<Screen> {
                  auto screen = std::make_unique<Screen>(name);
                  for (const char* type : {"AdMobBanner", "AdMobinterstitial", "ReviewManager"}) {
                    // Each object is named after its type and holds one component, so the loop
                    // below can find it by that name and take front().
                    screen->addRoot(type).addComponent(registry.create(type));
                  }
                  return screen;
                });
  ASSERT_TRUE(engine.showScreen("Alone"));
  // Drops whatever opening the screen asked for, as the units are set and only the handlers'
  // effects count here.
  devices.adverts.calls.clear();
  for (const char* name : {"AdMobBanner", "AdMobinterstitial", "ReviewManager"}) {
    SceneObject* o = engine.findAny(name);
    ASSERT_NE(o, nullptr);
    Component& c = *o->components().front();
    for (const auto& [handler, info] : registry.typeOf(c)->handlers()) {
      // Private handlers and the three named ones are not called, so the test claims nothing about
      // them.
      if (info.access == Access::Public && handler != "RequestInterstitial" && handler != "INTER" &&
          handler != "PushStartButton") {
        // Adds the handler's name to a failure reported while it runs.
        SCOPED_TRACE(handler);
        engine.call(c, info);
      }
    }
  }
  // Checked before a frame runs, because a queued call that fell due would leave the queue and go
  // unnoticed.
  EXPECT_EQ(engine.scheduler().pending(), 0u);
  // 660 frames, 11 s in all, give updates and late work time to reach the service before the last
  // look.
  for (int i = 0; i < 11 * 60; ++i) engine.runFrame(1.0f / 60);
  EXPECT_EQ(devices.adverts.calls, Lines{});
}

}  // namespace
}  // namespace tr
