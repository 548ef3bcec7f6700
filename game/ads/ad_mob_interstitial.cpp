#include "game/ads/ad_mob_interstitial.h"

#include "game/navigation/component_of.h"
#include "game/title/title_manager.h"
#include "platform/app_config.h"
#include "platform/config/app_settings_keys.h"
#include "platform/scene_object.h"

namespace tr {

namespace {
// New Game and Load Game load the game screen after 5 s; the advert comes half a second
// before.
constexpr float kShowDelaySeconds = 4.5f;
constexpr std::string_view kTestDevice = "";
}  // namespace

void AdMobinterstitial::describe(TypeBuilder<AdMobinterstitial>& type) {
  type.field("conect", &AdMobinterstitial::titleLink)
      .field("Android_Interstitial", &AdMobinterstitial::Android_Interstitial)
      .field("ios_Interstitial", &AdMobinterstitial::ios_Interstitial)
      .field("bannerView", &AdMobinterstitial::bannerView_, Access::Private)
      .field("_interstitial", &AdMobinterstitial::_interstitial, Access::Private)
      .field("is_close_interstitial", &AdMobinterstitial::is_close_interstitial_, Access::Private)
      .handler("RequestInterstitial", &AdMobinterstitial::RequestInterstitial)
      .handler("Push_Interstitial", &AdMobinterstitial::Push_Interstitial)
      .handler("Push_Interstitial_2", &AdMobinterstitial::Push_Interstitial_2)
      .handler("INTER", &AdMobinterstitial::INTER);
}

AdMobinterstitial::~AdMobinterstitial() {
  // The title screen is going: its advert goes with it rather than lingering in the service.
  if (_interstitial != Adverts::kNoAdvert && object().host() != nullptr) {
    adverts().destroyInterstitial(_interstitial);
  }
}

void AdMobinterstitial::awake() {
  if (Android_Interstitial.empty()) {
    Android_Interstitial = std::string(config().text(kAndroidInterstitialUnitKey));
  }
  if (ios_Interstitial.empty())
    ios_Interstitial = std::string(config().text(kIosInterstitialUnitKey));
}

void AdMobinterstitial::start() {
  RequestInterstitial();
  titleLink = find("TitleManager");
}

void AdMobinterstitial::RequestInterstitial() {
  // A closed advert is spent; one still held is replaced. Either way it is destroyed, so no
  // advert is left behind unreachable.
  if (is_close_interstitial_ || _interstitial != Adverts::kNoAdvert) {
    if (_interstitial != Adverts::kNoAdvert) adverts().destroyInterstitial(_interstitial);
    _interstitial = Adverts::kNoAdvert;
  }
  is_close_interstitial_ = false;
  // The settings file refused or lacked the identifier (and said so): no advert at all.
  if (Android_Interstitial.empty()) return;
  _interstitial = adverts().createInterstitial(Android_Interstitial);
  const Adverts::Handle request = adverts().buildRequest(kTestDevice);
  adverts().loadInterstitial(_interstitial, request);
}

void AdMobinterstitial::scheduleIf(int32_t date2) {
  const TitleManager* title = componentOf<TitleManager>(titleLink);
  if (title == nullptr || title->Date2 != date2) return;
  invoke("INTER", kShowDelaySeconds);
}

void AdMobinterstitial::Push_Interstitial() {
  scheduleIf(0);
}

void AdMobinterstitial::Push_Interstitial_2() {
  scheduleIf(1);
}

void AdMobinterstitial::INTER() {
  if (_interstitial == Adverts::kNoAdvert) return;
  // A second press asks for a second show; the advert already in front of the player stays
  // the one show.
  if (adverts().interstitialShowing(_interstitial)) return;
  adverts().showInterstitial(_interstitial);
}

void AdMobinterstitial::HandleAdClosed(Adverts::Handle sender, const AdvertEventArgs& args) {
  (void)sender;
  (void)args;
  is_close_interstitial_ = true;
}

}  // namespace tr
