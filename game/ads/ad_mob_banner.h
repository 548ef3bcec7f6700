#pragma once

#include <string>

#include "platform/component.h"
#include "platform/devices.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace tr {

class MoveManager;

// The banner advert at the top of the screen. Its object is kept across screen changes, so
// the one banner it requests stays up while the player moves between screens, until the
// game has been won and the ending's control takes it down.
//
// Only one banner controller ever stands: the game screen brings one along each time it
// loads, and a later one that finds a banner controller already living requests nothing and
// hands its controls on to that one.
class AdMobBanner : public Component {
 public:
  ObjectRef roomsLink;  // the layouts' "conect": the MoveManager, found when it starts
  // The advert unit identifiers, from the app's settings when the layout leaves them empty.
  std::string Android_Banner;
  std::string ios_Banner;  // for the other mobile platform; never read here
  Adverts::Handle bannerView = Adverts::kNoAdvert;

  static void describe(TypeBuilder<AdMobBanner>& type);

  // The creation steps.
  void awake() override;
  void start() override;

  // Takes the banner down once the last door is open.
  void PushdestroyButton();
  void PushStartButton();

 private:
  void RequestBanner();
  // The live MoveManager: the one found at start-up while its screen lives, else the one
  // of the current screen (looked up again), else nullptr.
  MoveManager* rooms();

  Adverts::Handle request_ = Adverts::kNoAdvert;
  // The banner controller that was already living when this one was made, if any.
  Ref<AdMobBanner> standsFor_;
};

}  // namespace tr
