#pragma once

// Inside the SDL backend only: its public headers do not include SDL.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "backends/sdl/adverts/house_adverts.h"
#include "backends/sdl/picture_files.h"
#include "platform/log.h"

namespace tr::sdl {

// A text made once for its size and kept until either changes.
struct AdvertLabel {
  std::string text;
  int size = 0;
  int wrap = 0;
  SDL_Texture* texture = nullptr;
  int w = 0;
  int h = 0;

  void drop();
};

// The adverts' texts: each drawn centred in its room as large as it fits, in the text font,
// and remembered where it went (placed()) until the next frame's clear().
class AdvertTexts {
 public:
  AdvertTexts(FontFiles fonts, Log& log) : fonts_(std::move(fonts)), log_(log) {}
  ~AdvertTexts();
  AdvertTexts(const AdvertTexts&) = delete;
  AdvertTexts& operator=(const AdvertTexts&) = delete;

  // Draws `text` into `label`'s texture (made again only when the text or its fit changed)
  // and that centred in `room`, as large as it fits up to `largest`: on one line, or, when
  // `wrap` allows, broken into lines at the room's width. Below the smallest size that reads
  // it is drawn at that size and may overflow its room.
  void draw(SDL_Renderer* renderer, AdvertLabel& label, const std::string& text, int largest,
            const SDL_Rect& room, bool wrap, SDL_Color colour);
  // Forgets where the last frame's texts went.
  void clear() { placed_.clear(); }
  const std::vector<HouseAdverts::PlacedText>& placed() const { return placed_; }

 private:
  // How a text is drawn into its room: the font size, and the width its lines wrap at (0
  // for one line).
  struct Fit {
    int size = 0;
    int wrap = 0;
  };
  // Measured once for each text and room: resizing the font every frame would throw its
  // glyphs away every frame.
  Fit fitInto(const std::string& text, int largest, const SDL_Rect& room, bool wrap);
  void make(SDL_Renderer* renderer, AdvertLabel& label, const std::string& text, int size, int wrap,
            SDL_Color colour);
  TTF_Font* font(int size);

  FontFiles fonts_;
  Log& log_;
  TTF_Font* font_ = nullptr;
  bool fontTried_ = false;
  std::map<std::string, Fit> fitted_;
  std::vector<HouseAdverts::PlacedText> placed_;
};

}  // namespace tr::sdl
