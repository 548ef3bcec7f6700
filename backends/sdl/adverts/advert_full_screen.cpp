#include <algorithm>
#include <cmath>

#include "backends/sdl/adverts/house_adverts_impl.h"

namespace tr::sdl {

namespace {

// The close control: a finger's width at least.
constexpr int kCloseMin = 44;
constexpr double kCloseShare = 0.085;

// The page's colours: the night air of the title screen, its gold and cream inks, and the
// brown ink of the tag on its gold frame.
constexpr SDL_Color kAdvertFill{7, 11, 36, 255};
constexpr SDL_Color kGold{255, 243, 196, 255};
constexpr SDL_Color kCream{232, 220, 192, 255};
constexpr SDL_Color kInk{58, 36, 16, 255};

}  // namespace

HouseAdverts::Impl::Advert* HouseAdverts::Impl::shownInterstitial() {
  for (auto& [h, a] : adverts) {
    if (a->kind == Kind::Interstitial && a->showing) return a.get();
  }
  return nullptr;
}

const HouseAdverts::Impl::Advert* HouseAdverts::Impl::shownInterstitial() const {
  return const_cast<Impl*>(this)->shownInterstitial();
}

SDL_Rect HouseAdverts::Impl::closeRect() const {
  const int side =
      std::max(kCloseMin, static_cast<int>(std::lround(std::min(outputW, outputH) * kCloseShare)));
  const int margin = side / 3;
  return SDL_Rect{outputW - margin - side, margin, side, side};
}

void HouseAdverts::Impl::drawInterstitial(SDL_Renderer* renderer) {
  drawnFullScreen.reset();
  Advert* a = shownInterstitial();
  if (a == nullptr) return;
  const SDL_Rect window{0, 0, outputW, outputH};
  fillRect(renderer, window, kAdvertFill);
  SDL_Rect art = window;
  SDL_Texture* const picture = a->picture.on(renderer);
  if (picture != nullptr) {
    // Whole and centred, however wide the window: a portrait page on the night air.
    art = fittedInto(a->picture.surface->w, a->picture.surface->h, window);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer, picture, nullptr, &art);
  }
  // Each text in its box of the picture, in the picture's units.
  const HouseAdvertContent::Interstitial& c = content->interstitial;
  const auto room = [&](const HouseAdvertContent::Box& b) {
    const double sx = art.w / c.width;
    const double sy = art.h / c.height;
    const int x = art.x + static_cast<int>(std::lround(b.x * sx));
    const int y = art.y + static_cast<int>(std::lround(b.y * sy));
    return SDL_Rect{x, y, art.x + static_cast<int>(std::lround((b.x + b.w) * sx)) - x,
                    art.y + static_cast<int>(std::lround((b.y + b.h) * sy)) - y};
  };
  const SDL_Rect tagRoom = room(c.tagBox);
  texts.draw(renderer, tag, c.tag, tagRoom.h * 3 / 4, tagRoom, false, kInk);
  texts.draw(renderer, headline, c.headline, art.h / 20, room(c.headlineBox), false, kGold);
  texts.draw(renderer, body, c.body, art.h / 32, room(c.bodyBox), true, kCream);
  const SDL_Rect closeAt = closeRect();
  if (picture != nullptr) {
    drawnFullScreen = HouseAdverts::FullScreenPlaces{{art.x, art.y, art.w, art.h},
                                                     {closeAt.x, closeAt.y, closeAt.w, closeAt.h}};
  }
  if (SDL_Texture* t = a->close.on(renderer)) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer, t, nullptr, &closeAt);
  } else {
    fillRect(renderer, closeAt, kGold);  // still there to be pressed
  }
}

}  // namespace tr::sdl
