/*
 * Sends a press and its release to the advert beneath them, the full-screen one before the banner.
 * A press only notes in the shared `pressed` what it landed on; the release acts when it ends on
 * that same target, then resets it.
 */
#include "backends/sdl/adverts/house_adverts_impl.h"

namespace tr::sdl {

namespace {

bool inside(const SDL_Rect& r, float x, float y) {
  return x >= static_cast<float>(r.x) && y >= static_cast<float>(r.y) &&
         x < static_cast<float>(r.x + r.w) && y < static_cast<float>(r.y + r.h);
}

}  // namespace

bool HouseAdverts::pointer(bool down, float x, float y) {
  Impl& m = *impl_;
  using Press = Impl::Press;
  if (Impl::Advert* a = m.shownInterstitial()) {
    const bool onClose = inside(m.closeRect(), x, y);
    if (down) {
      m.pressed = onClose ? Press::Close : Press::Advert;
    } else {
      // Both ends must be on the control: a press that slides off it, or onto it from the page,
      // closes nothing.
      if (m.pressed == Press::Close && onClose) {
        a->showing = false;
        Impl::letGoOfPictures(*a);
      }
      m.pressed = Press::None;
    }
    return true;
  }
  const bool onBanner = m.onBanner(y);
  if (down) {
    m.pressed = onBanner ? Press::Banner : Press::None;
    return onBanner;
  }
  const bool wasBanner = m.pressed == Press::Banner;
  m.pressed = Press::None;
  if (wasBanner && onBanner && !m.storePageUrl.empty()) m.browser.open(m.storePageUrl);
  // A release off the band still counts as taken when its press began there.
  return wasBanner;
}

bool HouseAdverts::closeFullScreen() {
  Impl::Advert* a = impl_->shownInterstitial();
  if (a == nullptr) return false;
  a->showing = false;
  Impl::letGoOfPictures(*a);
  impl_->pressed = Impl::Press::None;
  return true;
}

bool HouseAdverts::tappableAt(float x, float y) const {
  const Impl& m = *impl_;
  if (m.shownInterstitial() != nullptr) return inside(m.closeRect(), x, y);
  return m.onBanner(y);
}

}  // namespace tr::sdl
