#pragma once

// The house adverts' insides, shared by the files that each do one part of them: the service
// and its loads (house_adverts.cpp), the banner (advert_banner.cpp), the full-screen advert
// (advert_full_screen.cpp) and the player's presses (advert_input.cpp). Inside the SDL
// backend only.

#include <SDL.h>

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/adverts/advert_pictures.h"
#include "backends/sdl/adverts/advert_texts.h"
#include "backends/sdl/adverts/house_adverts.h"

namespace tr::sdl {

struct HouseAdverts::Impl {
  enum class Kind { Banner, Interstitial };
  enum class State { Created, Loading, Loaded, Failed };
  struct Advert {
    Kind kind = Kind::Banner;
    State state = State::Created;
    bool showing = false;  // a full-screen advert in front of the player
    std::future<AdvertRead> reading;
    std::future<AdvertRead> readingClose;
    AdvertPicture picture;
    AdvertPicture close;

    ~Advert();
  };
  enum class Press { None, Banner, Close, Advert };

  std::optional<HouseAdvertContent> content;
  PictureFiles pictures;
  Browser& browser;
  std::string storePageUrl;
  Log& log;
  std::map<Handle, std::unique_ptr<Advert>> adverts;
  Handle next = 1;
  int outputW = 0;
  int outputH = 0;
  size_t message = 0;
  double messageTime = 0;
  Press pressed = Press::None;
  AdvertTexts texts;
  AdvertLabel bannerText;
  AdvertLabel tag;
  AdvertLabel headline;
  AdvertLabel body;
  std::optional<HouseAdverts::FullScreenPlaces> drawnFullScreen;

  Impl(std::optional<HouseAdvertContent> c, PictureFiles p, FontFiles f, Browser& b,
       std::string store, Log& l);
  ~Impl();

  // The service (house_adverts.cpp).
  void dropLabels();
  Advert* find(Handle h, Kind kind);
  const Advert* find(Handle h, Kind kind) const;
  Handle create(Kind kind);
  void load(Handle h, Kind kind);
  // Takes a finished read into `into`; false while it is still on its way.
  bool take(std::future<AdvertRead>& reading, AdvertPicture& into, const std::string& source,
            bool& failed);
  void finishLoads();
  // Starts reading the full-screen advert's pictures, as it is shown.
  void decodeForShow(Advert& a);
  // Whether a loaded advert's pictures are on their way.
  static bool decoding(const Advert& a);
  // Lets go of a full-screen advert's pictures once it is closed: read again at its next show.
  static void letGoOfPictures(Advert& a);

  // The banner (advert_banner.cpp).
  // The banner on show: the newest one loaded.
  Advert* banner();
  const Advert* banner() const;
  int bannerHeight(int w, int h) const;
  // Whether an output row lies on the banner's strip.
  bool onBanner(float y) const;
  void drawBanner(SDL_Renderer* renderer);

  // The full-screen advert (advert_full_screen.cpp).
  Advert* shownInterstitial();
  const Advert* shownInterstitial() const;
  SDL_Rect closeRect() const;
  void drawInterstitial(SDL_Renderer* renderer);
};

// Fills a rectangle of the output with a colour, over what is there.
void fillRect(SDL_Renderer* renderer, const SDL_Rect& r, SDL_Color c);

}  // namespace tr::sdl
