/*
 * Finds the largest font size at which a text fits its room, renders it to a texture and draws
 * that centred. draw() takes the size and wrap width from fitInto(), which remembers its answers,
 * and hands them to make(), which renders only when the label no longer matches. Both go through
 * font(), which resizes one shared font, so a size holds only until the next call.
 */
#include "backends/sdl/adverts/advert_texts.h"

#include <algorithm>

namespace tr::sdl {

namespace {

// Below this a text cannot be read: it is drawn at this size and may overflow its room.
constexpr int kSmallestText = 9;
// The colour texts are measured in when wrapped; measuring does not depend on it.
constexpr SDL_Color kMeasure{255, 243, 196, 255};

}  // namespace

void AdvertLabel::drop() {
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
  text.clear();
}

AdvertTexts::~AdvertTexts() {
  if (font_) TTF_CloseFont(font_);
}

TTF_Font* AdvertTexts::font(int size) {
  // One attempt only: without the flag a font that cannot be opened would be tried and logged
  // again at every call.
  if (!font_ && !fontTried_) {
    fontTried_ = true;
    font_ = TTF_OpenFont(fonts_.text.string().c_str(), size);
    if (font_ == nullptr) {
      log_.message("house advert: cannot open the font " + fonts_.text.string() + ": " +
                   TTF_GetError());
    } else {
      TTF_SetFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
    }
  }
  if (font_ && TTF_SetFontSize(font_, size) != 0) return nullptr;
  return font_;
}

void AdvertTexts::make(SDL_Renderer* renderer, AdvertLabel& l, const std::string& text, int size,
                       int wrap, SDL_Color colour) {
  if (l.texture && l.text == text && l.size == size && l.wrap == wrap) return;
  l.drop();
  TTF_Font* f = font(size);
  if (f == nullptr) return;
  SDL_Surface* s =
      wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour, static_cast<Uint32>(wrap))
               : TTF_RenderUTF8_Blended(f, text.c_str(), colour);
  // The label was dropped above, so a failure leaves it without a texture and the next draw tries
  // again.
  if (s == nullptr) return;
  l.texture = SDL_CreateTextureFromSurface(renderer, s);
  l.w = s->w;
  l.h = s->h;
  SDL_FreeSurface(s);
  l.text = text;
  l.size = size;
  l.wrap = wrap;
}

AdvertTexts::Fit AdvertTexts::fitInto(const std::string& text, int largest, const SDL_Rect& room,
                                      bool wrap) {
  // The key holds everything the fit depends on, so a resized window gets an entry of its own.
  const std::string key = text + '\n' + std::to_string(largest) + ' ' + std::to_string(room.w) +
                          ' ' + std::to_string(room.h) + (wrap ? " wrap" : "");
  if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
  Fit fit{kSmallestText, wrap ? room.w : 0};
  for (int size = std::max(largest, kSmallestText); size >= kSmallestText; --size) {
    TTF_Font* f = font(size);
    if (f == nullptr) break;
    int w = 0;
    int h = 0;
    // One line is tried before wrapping at each size, so of two fits at the same size the single
    // line wins.
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 && w <= room.w && h <= room.h) {
      fit = Fit{size, 0};
      break;
    }
    if (!wrap) continue;
    // Rendered only to learn the height of the broken lines, then freed.
    SDL_Surface* lines =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), kMeasure, static_cast<Uint32>(room.w));
    const bool fits = lines != nullptr && lines->w <= room.w && lines->h <= room.h;
    if (lines) SDL_FreeSurface(lines);
    if (fits) {
      fit = Fit{size, room.w};
      break;
    }
  }
  if (fitted_.size() > 64) fitted_.clear();  // window sizes come and go
  fitted_[key] = fit;
  return fit;
}

void AdvertTexts::draw(SDL_Renderer* renderer, AdvertLabel& l, const std::string& text, int largest,
                       const SDL_Rect& room, bool wrap, SDL_Color colour) {
  const Fit fit = fitInto(text, largest, room, wrap);
  make(renderer, l, text, fit.size, fit.wrap, colour);
  if (l.texture == nullptr) return;
  const SDL_Rect at{room.x + (room.w - l.w) / 2, room.y + (room.h - l.h) / 2, l.w, l.h};
  SDL_RenderCopy(renderer, l.texture, nullptr, &at);
  placed_.push_back(
      {text, PixelBox{at.x, at.y, at.w, at.h}, PixelBox{room.x, room.y, room.w, room.h}});
}

}  // namespace tr::sdl
