#include <algorithm>
#include <cmath>

#include "backends/sdl/adverts/house_adverts_impl.h"

namespace tr::sdl {

namespace {

// The strip of a smart banner: about a fourteenth of a phone's height, and never so small
// that its text cannot be read nor so large that it crowds the game.
constexpr double kBannerShare = 0.07;
constexpr int kBannerMin = 32;
constexpr int kBannerMax = 120;

// The strip's colours: the night air of the title screen, its gold ink.
constexpr SDL_Color kBannerFill{11, 13, 28, 255};
constexpr SDL_Color kGold{255, 243, 196, 255};

}  // namespace

HouseAdverts::Impl::Advert* HouseAdverts::Impl::banner() {
  for (auto it = adverts.rbegin(); it != adverts.rend(); ++it) {
    if (it->second->kind == Kind::Banner && it->second->state == State::Loaded) {
      return it->second.get();
    }
  }
  return nullptr;
}

const HouseAdverts::Impl::Advert* HouseAdverts::Impl::banner() const {
  return const_cast<Impl*>(this)->banner();
}

int HouseAdverts::Impl::bannerHeight(int w, int h) const {
  if (banner() == nullptr || w <= 0 || h <= 0) return 0;
  const int wanted = static_cast<int>(std::lround(h * kBannerShare));
  return std::min(std::clamp(wanted, kBannerMin, kBannerMax), h / 4);
}

bool HouseAdverts::Impl::onBanner(float y) const {
  const int band = bannerHeight(outputW, outputH);
  return band > 0 && y >= 0 && y < static_cast<float>(band);
}

void HouseAdverts::Impl::drawBanner(SDL_Renderer* renderer) {
  Advert* b = banner();
  const int band = bannerHeight(outputW, outputH);
  if (b == nullptr || band == 0) return;
  const SDL_Rect strip{0, 0, outputW, band};
  fillRect(renderer, strip, kBannerFill);
  if (SDL_Texture* t = b->picture.on(renderer)) {
    // Its emblem stays at the left end and round, whatever the window's width; the
    // picture fades into the strip's own colour at its right end.
    const int w = b->picture.surface->w * band / std::max(b->picture.surface->h, 1);
    const SDL_Rect at{0, 0, w, band};
    SDL_RenderCopy(renderer, t, nullptr, &at);
  }
  const std::vector<std::string>& messages = content->banner.messages;
  const std::string& text = messages[message % messages.size()];
  // The picture keeps its left end (as tall as the strip) for its emblem; a message too long
  // for one line at a size that reads takes two.
  const int left = band * 5 / 4;
  const int margin = std::max(band / 12, 1);
  const SDL_Rect room{left, margin, outputW - left - band / 3, band - 2 * margin};
  texts.draw(renderer, bannerText, text, band * 2 / 5, room, true, kGold);
}

}  // namespace tr::sdl
