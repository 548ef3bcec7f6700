#pragma once

#include <string>

#include "platform/component.h"
#include "platform/devices.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace tr {

class TitleManager;

// The full-screen advert of the title screen: requested when the screen starts, shown 4.5 s
// after New Game or Load Game (bound alongside them), just before the game screen loads.
// The advert lives no longer than the title screen: it goes with its controller.
class AdMobinterstitial : public Component {
 public:
  ~AdMobinterstitial() override;

  ObjectRef titleLink;  // the layouts' "conect": the TitleManager, found when it starts
  // The advert unit identifiers, from the app's settings when the layout leaves them empty.
  std::string Android_Interstitial;
  std::string ios_Interstitial;  // for the other mobile platform; never read here

  static void describe(TypeBuilder<AdMobinterstitial>& type);

  void awake() override;
  void start() override;

  void RequestInterstitial();
  // Bound with New Game: the advert follows when no game was saved yet.
  void Push_Interstitial();
  // Bound with Load Game: the advert follows when a saved game exists.
  void Push_Interstitial_2();
  // Delayed call.
  void INTER();

 private:
  // Meant for the advert's closed event; nothing registers it, so it never runs.
  void HandleAdClosed(Adverts::Handle sender, const AdvertEventArgs& args);
  // Asks for INTER when Date2 of the title screen's controller is `date2`.
  void scheduleIf(int32_t date2);

  Adverts::Handle bannerView_ = Adverts::kNoAdvert;  // never used
  Adverts::Handle _interstitial = Adverts::kNoAdvert;
  bool is_close_interstitial_ = false;
};

}  // namespace tr
