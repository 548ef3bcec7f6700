#include "backends/sdl/house_adverts.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <map>

#include "platform/picture_file.h"

namespace tr::sdl {

namespace {

// The strip of a smart banner: about a fourteenth of a phone's height, and never so small
// that its text cannot be read nor so large that it crowds the game.
// How often a window asleep looks whether a picture being read has come.
constexpr double kLoadPollSeconds = 0.02;
// The strip of a smart banner: about a fourteenth of a phone's height, and never so small
// that its text cannot be read nor so large that it crowds the game.
constexpr double kBannerShare = 0.07;
constexpr int kBannerMin = 32;
constexpr int kBannerMax = 120;
// The close control: a finger's width at least.
constexpr int kCloseMin = 44;
constexpr double kCloseShare = 0.085;

// The banner strip's colours: the night air of the title screen, its gold ink.
constexpr SDL_Color kBannerFill{11, 13, 28, 255};
constexpr SDL_Color kAdvertFill{7, 11, 36, 255};
constexpr SDL_Color kGold{255, 243, 196, 255};
constexpr SDL_Color kCream{232, 220, 192, 255};
constexpr SDL_Color kInk{58, 36, 16, 255};
// Below this a text cannot be read: it is drawn at this size and may overflow its room.
constexpr int kSmallestText = 9;

// One picture read off the main thread: the surface, or why there is none.
struct Read {
  SDL_Surface* surface = nullptr;
  std::string error;
};

Read readPicture(const std::filesystem::path& file) {
  Read r;
  r.surface = IMG_Load(file.string().c_str());
  // SDL keeps its error text per thread, so it has to be read here, on the thread that failed, and
  // carried back with the result.
  if (r.surface == nullptr) r.error = IMG_GetError();
  return r;
}

// The surface is kept beside its texture so that on() can make the texture again after
// dropTexture(). Nothing is released on its own: the owner calls free().
struct Picture {
  SDL_Surface* surface = nullptr;
  SDL_Texture* texture = nullptr;

  void dropTexture() {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  void free() {
    dropTexture();
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
  }
  SDL_Texture* on(SDL_Renderer* renderer) {
    if (texture == nullptr && surface != nullptr) {
      texture = SDL_CreateTextureFromSurface(renderer, surface);
    }
    return texture;
  }
};

// A text made once for its size and kept until either changes.
struct Label {
  std::string text;
  int size = 0;
  int wrap = 0;
  SDL_Texture* texture = nullptr;
  int w = 0;
  int h = 0;

  void drop() {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    text.clear();
  }
};

// The largest rectangle of the picture's shape that fits, centred: 100 x 200 into 300 x 400 scales
// by 2 to 200 x 400, 50 in from the left. A size of zero is divided by as 1.
SDL_Rect fitted(int pictureW, int pictureH, const SDL_Rect& into) {
  const double scale = std::min(static_cast<double>(into.w) / std::max(pictureW, 1),
                                static_cast<double>(into.h) / std::max(pictureH, 1));
  const int w = static_cast<int>(std::lround(pictureW * scale));
  const int h = static_cast<int>(std::lround(pictureH * scale));
  return SDL_Rect{into.x + (into.w - w) / 2, into.y + (into.h - h) / 2, w, h};
}

// The left and top edges belong to the rectangle, the right and bottom ones do not.
bool inside(const SDL_Rect& r, float x, float y) {
  return x >= static_cast<float>(r.x) && y >= static_cast<float>(r.y) &&
         x < static_cast<float>(r.x + r.w) && y < static_cast<float>(r.y + r.h);
}

void fill(SDL_Renderer* renderer, const SDL_Rect& r, SDL_Color c) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer, &r);
}

}  // namespace

struct HouseAdverts::Impl {
  enum class Kind { Banner, Interstitial };
  enum class State { Created, Loading, Loaded, Failed };
  struct Advert {
    Kind kind = Kind::Banner;
    State state = State::Created;
    bool showing = false;  // a full-screen advert in front of the player
    std::future<Read> reading;
    std::future<Read> readingClose;
    Picture picture;
    Picture close;

    ~Advert() {
      // get() waits for a read still running. Its surface has to be collected here, since a Read
      // does not free it and nobody else would.
      if (reading.valid()) {
        Read r = reading.get();
        if (r.surface) SDL_FreeSurface(r.surface);
      }
      if (readingClose.valid()) {
        Read r = readingClose.get();
        if (r.surface) SDL_FreeSurface(r.surface);
      }
      picture.free();
      close.free();
    }
  };
  enum class Press { None, Banner, Close, Advert };

  std::optional<HouseAdvertContent> content;
  PictureFiles pictures;
  FontFiles fonts;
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
  TTF_Font* font = nullptr;
  bool fontTried = false;
  Label bannerText;
  Label tag;
  Label headline;
  Label body;
  std::vector<HouseAdverts::PlacedText> placed;  // by the last draw

  Impl(std::optional<HouseAdvertContent> c, PictureFiles p, FontFiles f, Browser& b,
       std::string store, Log& l)
      : content(std::move(c)),
        pictures(std::move(p)),
        fonts(std::move(f)),
        browser(b),
        storePageUrl(std::move(store)),
        log(l) {}

  // Textures belong to their renderer, so this has to run, or dropTextures() be called, before the
  // renderer is destroyed.
  ~Impl() {
    adverts.clear();
    dropLabels();
    if (font) TTF_CloseFont(font);
  }

  void dropLabels() {
    bannerText.drop();
    tag.drop();
    headline.drop();
    body.drop();
  }

  // A handle of the other kind counts as unknown, so a banner call cannot touch an interstitial.
  Advert* find(Handle h, Kind kind) {
    auto it = adverts.find(h);
    return it != adverts.end() && it->second->kind == kind ? it->second.get() : nullptr;
  }
  const Advert* find(Handle h, Kind kind) const {
    auto it = adverts.find(h);
    return it != adverts.end() && it->second->kind == kind ? it->second.get() : nullptr;
  }

  Handle create(Kind kind) {
    const Handle h = next++;
    auto a = std::make_unique<Advert>();
    a->kind = kind;
    adverts[h] = std::move(a);
    return h;
  }

  std::future<Read> startReading(const std::string& source) {
    const std::filesystem::path file = pictures.fileFor(source);
    return std::async(std::launch::async, [file, source, assetsDir = pictures.assetsDir()] {
      const std::string problem = checkPictureFile(assetsDir, source);
      if (!problem.empty()) return Read{nullptr, "the picture " + problem};
      return readPicture(file);
    });
  }

  void load(Handle h, Kind kind) {
    Advert* a = find(h, kind);
    if (a == nullptr || a->state != State::Created) return;  // unknown, or loaded already
    if (!content) {
      a->state = State::Failed;  // said once, when the content would not load
      return;
    }
    a->state = State::Loading;
    if (kind == Kind::Banner) {
      a->reading = startReading(content->banner.picture);
    } else {
      a->reading = startReading(content->interstitial.picture);
      a->readingClose = startReading(content->interstitial.close);
    }
  }

  // Takes a finished read into `into`; false while it is still on its way.
  bool take(std::future<Read>& reading, Picture& into, const std::string& source, bool& failed) {
    // A read already taken leaves its future invalid, which counts as arrived: an interstitial's
    // two pictures may come in different frames.
    if (!reading.valid()) return true;
    // Waiting zero seconds only asks whether the read is done, so the frame never stalls on it.
    if (reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Read r = reading.get();
    if (r.surface == nullptr) {
      log.message("house advert: cannot read " + source + " (" + pictures.fileFor(source).string() +
                  "): " + r.error);
      failed = true;
    }
    into.surface = r.surface;
    return true;
  }

  void finishLoads() {
    for (auto& [h, a] : adverts) {
      if (a->state != State::Loading) continue;
      bool failed = false;
      const bool banner = a->kind == Kind::Banner;
      const bool first =
          take(a->reading, a->picture,
               banner ? content->banner.picture : content->interstitial.picture, failed);
      // A banner has no close picture, so its second read counts as done.
      const bool second =
          banner || take(a->readingClose, a->close, content->interstitial.close, failed);
      if (first && second) a->state = failed ? State::Failed : State::Loaded;
    }
  }

  // The banner on show: the newest one loaded.
  Advert* banner() {
    for (auto it = adverts.rbegin(); it != adverts.rend(); ++it) {
      if (it->second->kind == Kind::Banner && it->second->state == State::Loaded) {
        return it->second.get();
      }
    }
    return nullptr;
  }
  const Advert* banner() const { return const_cast<Impl*>(this)->banner(); }

  Advert* shownInterstitial() {
    for (auto& [h, a] : adverts) {
      if (a->kind == Kind::Interstitial && a->showing) return a.get();
    }
    return nullptr;
  }

  int bannerHeight(int w, int h) const {
    // Until a banner is loaded the height is 0, so it takes no room and no presses.
    if (banner() == nullptr || w <= 0 || h <= 0) return 0;
    const int wanted = static_cast<int>(std::lround(h * kBannerShare));
    // 7 % of the height, held to 32 to 120 pixels, then to a quarter of the window: 1280 gives 90,
    // 2000 gives 120, and 100 gives 25, as the quarter beats the minimum.
    return std::min(std::clamp(wanted, kBannerMin, kBannerMax), h / 4);
  }

  // Measured from the shorter side: a 720 x 1280 window gives a 61 pixel square, 20 from the top
  // and right edges. Drawing and hit tests both use it, so what is seen is what can be pressed.
  SDL_Rect closeRect() const {
    const int side = std::max(
        kCloseMin, static_cast<int>(std::lround(std::min(outputW, outputH) * kCloseShare)));
    const int margin = side / 3;
    return SDL_Rect{outputW - margin - side, margin, side, side};
  }

  TTF_Font* textFont(int size) {
    if (!font && !fontTried) {
      // Set before the attempt, so a font that will not open is tried and logged once, not every
      // frame.
      fontTried = true;
      font = TTF_OpenFont(fonts.text.string().c_str(), size);
      if (font == nullptr) {
        log.message("house advert: cannot open the font " + fonts.text.string() + ": " +
                    TTF_GetError());
      } else {
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
      }
    }
    // One font serves all labels at different sizes, so the size is set at each request; a caller
    // must use the font before asking for another size.
    if (font && TTF_SetFontSize(font, size) != 0) return nullptr;
    return font;
  }

  // The label made for this text, size and wrap width, made again only when one changes.
  Label& label(SDL_Renderer* renderer, Label& l, const std::string& text, int size, int wrap,
               SDL_Color colour) {
    // The colour is not compared, so each label has to be drawn in one colour throughout, as these
    // three are.
    if (l.texture && l.text == text && l.size == size && l.wrap == wrap) return l;
    l.drop();
    TTF_Font* f = textFont(size);
    // The old texture is gone by now, so on failure the label is empty, drawLabel() skips it, and
    // the next frame tries again.
    if (f == nullptr) return l;
    SDL_Surface* s = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour,
                                                               static_cast<Uint32>(wrap))
                              : TTF_RenderUTF8_Blended(f, text.c_str(), colour);
    if (s == nullptr) return l;
    l.texture = SDL_CreateTextureFromSurface(renderer, s);
    l.w = s->w;
    l.h = s->h;
    SDL_FreeSurface(s);
    l.text = text;
    l.size = size;
    l.wrap = wrap;
    return l;
  }

  // How a text is drawn into its room: the font size, and the width its lines wrap at (0 for
  // one line).
  struct Fit {
    int size = kSmallestText;
    int wrap = 0;
  };
  // The largest size from `largest` down at which the text fits `room`: on one line, or,
  // when `wrap` allows, broken into lines at the room's width. Measured once for each text
  // and room: resizing the font every frame would throw its glyphs away every frame.
  Fit fitInto(const std::string& text, int largest, const SDL_Rect& room, bool wrap) {
    const std::string key = text + '\n' + std::to_string(largest) + ' ' + std::to_string(room.w) +
                            ' ' + std::to_string(room.h) + (wrap ? " wrap" : "");
    if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
    Fit fit{kSmallestText, wrap ? room.w : 0};
    for (int size = std::max(largest, kSmallestText); size >= kSmallestText; --size) {
      TTF_Font* f = textFont(size);
      if (f == nullptr) break;
      int w = 0;
      int h = 0;
      if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 && w <= room.w && h <= room.h) {
        fit = Fit{size, 0};
        break;
      }
      if (!wrap) continue;
      SDL_Surface* lines =
          TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), kGold, static_cast<Uint32>(room.w));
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
  std::map<std::string, Fit> fitted_;

  // Draws the text centred in its room, as large as it fits up to `largest`.
  void drawText(SDL_Renderer* renderer, Label& l, const std::string& text, int largest,
                const SDL_Rect& room, bool wrap, SDL_Color colour) {
    const Fit fit = fitInto(text, largest, room, wrap);
    label(renderer, l, text, fit.size, fit.wrap, colour);
    if (l.texture == nullptr) return;
    const SDL_Rect at{room.x + (room.w - l.w) / 2, room.y + (room.h - l.h) / 2, l.w, l.h};
    SDL_RenderCopy(renderer, l.texture, nullptr, &at);
    placed.push_back(
        {text, PixelBox{at.x, at.y, at.w, at.h}, PixelBox{room.x, room.y, room.w, room.h}});
  }

  void drawBanner(SDL_Renderer* renderer) {
    Advert* b = banner();
    const int band = bannerHeight(outputW, outputH);
    if (b == nullptr || band == 0) return;
    const SDL_Rect strip{0, 0, outputW, band};
    fill(renderer, strip, kBannerFill);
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
    drawText(renderer, bannerText, text, band * 2 / 5, room, true, kGold);
  }

  void drawInterstitial(SDL_Renderer* renderer) {
    Advert* a = shownInterstitial();
    if (a == nullptr) return;
    const SDL_Rect window{0, 0, outputW, outputH};
    fill(renderer, window, kAdvertFill);
    SDL_Rect art = window;
    if (SDL_Texture* t = a->picture.on(renderer)) {
      art = fitted(a->picture.surface->w, a->picture.surface->h, window);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer, t, nullptr, &art);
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
    drawText(renderer, tag, c.tag, tagRoom.h * 3 / 4, tagRoom, false, kInk);
    drawText(renderer, headline, c.headline, art.h / 20, room(c.headlineBox), false, kGold);
    drawText(renderer, body, c.body, art.h / 32, room(c.bodyBox), true, kCream);
    const SDL_Rect closeAt = closeRect();
    if (SDL_Texture* t = a->close.on(renderer)) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer, t, nullptr, &closeAt);
    } else {
      fill(renderer, closeAt, kGold);  // still there to be pressed
    }
  }
};

HouseAdverts::HouseAdverts(std::optional<HouseAdvertContent> content, PictureFiles pictures,
                           FontFiles fonts, Browser& browser, std::string storePageUrl, Log& log)
    : impl_(std::make_unique<Impl>(std::move(content), std::move(pictures), std::move(fonts),
                                   browser, std::move(storePageUrl), log)) {}

HouseAdverts::~HouseAdverts() = default;

Adverts::Handle HouseAdverts::createBanner(std::string_view, std::string_view, std::string_view) {
  // One house banner fits every unit, size and place: the strip at the top.
  return impl_->create(Impl::Kind::Banner);
}

Adverts::Handle HouseAdverts::buildRequest(std::string_view) {
  // A house advert is chosen by no one: the request carries nothing.
  return impl_->next++;
}

void HouseAdverts::loadBanner(Handle banner, Handle) {
  // The request is not used. Loading the same handle again does nothing, even after a failure; a
  // new try needs a new banner.
  impl_->load(banner, Impl::Kind::Banner);
}

void HouseAdverts::showBanner(Handle) {
  // A loaded banner is up already, and one still loading comes up when it is read.
}

void HouseAdverts::destroyBanner(Handle banner) {
  // Erasing destroys the advert, which waits for its read if that is still running.
  if (impl_->find(banner, Impl::Kind::Banner)) impl_->adverts.erase(banner);
}

Adverts::Handle HouseAdverts::createInterstitial(std::string_view) {
  return impl_->create(Impl::Kind::Interstitial);
}

void HouseAdverts::loadInterstitial(Handle interstitial, Handle) {
  impl_->load(interstitial, Impl::Kind::Interstitial);
}

void HouseAdverts::showInterstitial(Handle interstitial) {
  Impl::Advert* a = impl_->find(interstitial, Impl::Kind::Interstitial);
  // The call is not remembered: the caller has to ask again once the advert is loaded.
  if (a == nullptr || a->state != Impl::State::Loaded) return;  // not read yet: nothing
  a->showing = true;
  impl_->pressed = Impl::Press::None;  // a press begun on the game does not end on the advert
}

void HouseAdverts::destroyInterstitial(Handle interstitial) {
  if (impl_->find(interstitial, Impl::Kind::Interstitial)) impl_->adverts.erase(interstitial);
}

bool HouseAdverts::interstitialShowing(Handle interstitial) const {
  const Impl::Advert* a = impl_->find(interstitial, Impl::Kind::Interstitial);
  return a != nullptr && a->showing;
}

int HouseAdverts::bannerHeight(int outputWidth, int outputHeight) const {
  return impl_->bannerHeight(outputWidth, outputHeight);
}

bool HouseAdverts::coversWindow() const {
  return const_cast<Impl&>(*impl_).shownInterstitial() != nullptr;
}

void HouseAdverts::update(SDL_Renderer* renderer, double seconds) {
  Impl& m = *impl_;
  SDL_GetRendererOutputSize(renderer, &m.outputW, &m.outputH);
  // finishLoads() reads the picture names from content, so it must not run without it.
  if (m.content) m.finishLoads();
  m.messageTime += seconds;
  if (m.content && m.messageTime >= m.content->banner.secondsPerMessage) {
    // Starts again from zero instead of keeping the rest, so a long frame moves on by one message
    // at most.
    m.messageTime = 0;
    ++m.message;
  }
}

uint64_t HouseAdverts::drawKey() const {
  const Impl& m = *impl_;
  // Small numbers in fields of their own: no two states share a key.
  uint64_t key = m.message * 8 + static_cast<uint64_t>(m.pressed);
  for (const auto& [handle, a] : m.adverts) {
    key = key * 31 + static_cast<uint64_t>(handle) * 16 + static_cast<uint64_t>(a->state) * 4 +
          (a->showing ? 2 : 0) + (a->kind == Impl::Kind::Banner ? 1 : 0);
  }
  return key * 31 + static_cast<uint64_t>(m.outputW) * 65536 + static_cast<uint64_t>(m.outputH);
}

double HouseAdverts::secondsToChange() const {
  const Impl& m = *impl_;
  if (!m.content) return std::numeric_limits<double>::infinity();
  for (const auto& [handle, a] : m.adverts) {
    if (a->state == Impl::State::Loading) return kLoadPollSeconds;
  }
  return std::max(0.0, m.content->banner.secondsPerMessage - m.messageTime);
}

void HouseAdverts::draw(SDL_Renderer* renderer) {
  Impl& m = *impl_;
  m.placed.clear();
  if (!m.content) return;
  SDL_RenderSetClipRect(renderer, nullptr);
  m.drawBanner(renderer);
  m.drawInterstitial(renderer);
}

// Takes a press or release and returns true if the adverts used it, so the game should not.
bool HouseAdverts::pointer(bool down, float x, float y) {
  Impl& m = *impl_;
  using Press = Impl::Press;
  if (Impl::Advert* a = m.shownInterstitial()) {
    const bool onClose = inside(m.closeRect(), x, y);
    if (down) {
      m.pressed = onClose ? Press::Close : Press::Advert;
    } else {
      // Both press and release must be on the close control; sliding off before letting go keeps
      // the advert open.
      if (m.pressed == Press::Close && onClose) a->showing = false;
      m.pressed = Press::None;
    }
    // While a full-window advert is up it uses every event, so nothing reaches the game behind it.
    return true;
  }
  const int band = m.bannerHeight(m.outputW, m.outputH);
  const bool onBanner = band > 0 && y >= 0 && y < static_cast<float>(band);
  if (down) {
    m.pressed = onBanner ? Press::Banner : Press::None;
    return onBanner;
  }
  const bool wasBanner = m.pressed == Press::Banner;
  m.pressed = Press::None;
  if (wasBanner && onBanner && !m.storePageUrl.empty()) m.browser.open(m.storePageUrl);
  // Goes by where the press began: one begun on the strip is used up even if it ends over the
  // game, and one begun on the game gets its release there even if it ends on the strip.
  return wasBanner;
}

// Closes the advert without a pointer; false means none was showing, so the caller can act on the
// request itself.
bool HouseAdverts::closeFullScreen() {
  Impl::Advert* a = impl_->shownInterstitial();
  if (a == nullptr) return false;
  a->showing = false;
  impl_->pressed = Impl::Press::None;
  return true;
}

bool HouseAdverts::tappableAt(float x, float y) const {
  Impl& m = *impl_;
  // A full-window advert leaves only its close control tappable, and the banner under it does not
  // count.
  if (m.shownInterstitial() != nullptr) return inside(m.closeRect(), x, y);
  const int band = m.bannerHeight(m.outputW, m.outputH);
  return band > 0 && y >= 0 && y < static_cast<float>(band);
}

std::vector<HouseAdverts::PlacedText> HouseAdverts::placedTexts() const {
  return impl_->placed;
}

// For when the renderer's textures are lost or about to be. Surfaces and advert states stay, so
// the next draw() makes pictures and labels again without reading a picture file.
void HouseAdverts::dropTextures() {
  for (auto& [h, a] : impl_->adverts) {
    a->picture.dropTexture();
    a->close.dropTexture();
  }
  impl_->dropLabels();
}

}  // namespace tr::sdl
