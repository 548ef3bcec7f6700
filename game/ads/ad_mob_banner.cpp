#include "game/ads/ad_mob_banner.h"

#include "game/navigation/component_of.h"
#include "game/navigation/move_manager.h"
#include "platform/app_config.h"
#include "platform/component_host.h"
#include "platform/config/app_settings_keys.h"
#include "platform/scene_object.h"

namespace tr {

namespace {

// The banner kind that fits the screen's width, at the top of the screen.
constexpr std::string_view kSmartBanner = "SMART_BANNER";
constexpr std::string_view kTop = "top";
// Every advert request names one test device, and it is none.
constexpr std::string_view kTestDevice = "";

// The first banner controller in the tree below `root` other than `self`.
AdMobBanner* bannerBelow(SceneObject& root, const AdMobBanner* self) {
  if (auto* banner = root.getComponent<AdMobBanner>(); banner != nullptr && banner != self) {
    return banner;
  }
  for (const auto& child : root.children()) {
    if (AdMobBanner* found = bannerBelow(*child, self)) return found;
  }
  return nullptr;
}

}  // namespace

void AdMobBanner::describe(TypeBuilder<AdMobBanner>& type) {
  type.field("conect", &AdMobBanner::roomsLink)
      .field("Android_Banner", &AdMobBanner::Android_Banner)
      .field("ios_Banner", &AdMobBanner::ios_Banner)
      .field("bannerView", &AdMobBanner::bannerView)
      .field("request", &AdMobBanner::request_, Access::Private)
      .handler("RequestBanner", &AdMobBanner::RequestBanner, Access::Private)
      .handler("PushdestroyButton", &AdMobBanner::PushdestroyButton)
      .handler("PushStartButton", &AdMobBanner::PushStartButton);
}

void AdMobBanner::awake() {
  // Only what has outlived an earlier screen can be an earlier banner controller.
  for (const auto& survivor : host().survivors()) {
    if (AdMobBanner* living = bannerBelow(*survivor, this)) {
      standsFor_ = living->object().componentRef<AdMobBanner>();
      return;
    }
  }
  object().setSurvivesScreenChange(true);
  if (Android_Banner.empty()) Android_Banner = std::string(config().text(kAndroidBannerUnitKey));
  if (ios_Banner.empty()) ios_Banner = std::string(config().text(kIosBannerUnitKey));
  RequestBanner();
}

void AdMobBanner::RequestBanner() {
  // The settings file refused or lacked the identifier (and said so): no banner at all.
  if (Android_Banner.empty()) return;
  bannerView = adverts().createBanner(Android_Banner, kSmartBanner, kTop);
  request_ = adverts().buildRequest(kTestDevice);
  adverts().loadBanner(bannerView, request_);
}

void AdMobBanner::start() {
  roomsLink = find("MoveManager");
}

MoveManager* AdMobBanner::rooms() {
  if (auto* found = componentOf<MoveManager>(roomsLink)) return found;
  // The screen it started on is gone (or had no MoveManager): the current one decides.
  roomsLink = find("MoveManager");
  return componentOf<MoveManager>(roomsLink);
}

void AdMobBanner::PushdestroyButton() {
  if (AdMobBanner* living = standsFor_.get()) {
    living->PushdestroyButton();
    return;
  }
  if (bannerView == Adverts::kNoAdvert) return;  // never made, or taken down already
  MoveManager* move = rooms();
  if (move == nullptr || move->door != 1) return;
  adverts().destroyBanner(bannerView);
  bannerView = Adverts::kNoAdvert;
}

void AdMobBanner::PushStartButton() {
  if (AdMobBanner* living = standsFor_.get()) {
    living->PushStartButton();
    return;
  }
  if (bannerView == Adverts::kNoAdvert) return;
  adverts().showBanner(bannerView);
}

}  // namespace tr
