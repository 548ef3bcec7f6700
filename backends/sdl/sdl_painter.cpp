#include "backends/sdl/sdl_painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/cover.h"
#include "backends/sdl/hotspot_overlay.h"
#include "backends/sdl/picture_decoder.h"
#include "backends/sdl/picture_reader.h"
#include "backends/sdl/sdl_surface.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/scene_walk.h"

namespace tr::sdl {

namespace {

// Noto Color Emoji is a bitmap font with a single strike; asking for any other size fails.
constexpr int kEmojiStrike = 109;
// Text larger than this many pixels is rendered at this size and scaled up: a texture for a
// giant glyph run would cost more than it shows.
constexpr int kMaxTextPixels = 512;
// Time a frame spends at most, between frames, making textures of pictures read ahead (past
// the first): a quarter of a 60 Hz frame.
constexpr double kUploadSeconds = 0.004;

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Whether nothing of the object's rectangle lies inside its clip (an object without a size
// is drawn at its place and taken as inside).
bool outsideClip(const Placed& placed) {
  if (placed.rect.w <= 0 || placed.rect.h <= 0) return false;
  const Rect seen = placed.rect.intersect(placed.clip);
  return seen.w <= 0 || seen.h <= 0;
}

SDL_FRect frect(const PixelRect& r) {
  return SDL_FRect{r.x, r.y, r.w, r.h};
}

bool isOpaque(SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  if (!SDL_ISPIXELFORMAT_ALPHA(f->format) || f->Amask == 0) return f->palette == nullptr;
  if (f->BytesPerPixel != 4) return false;
  SDL_LockSurface(surface);
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & f->Amask) != f->Amask) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

// Rows of a picture converted and sent at once: a band of a wide picture is a few hundred
// kilobytes, where the whole picture converted at once would be a second copy of it.
constexpr int kBandRows = 64;

// A texture holding the surface's pixels, filled band by band from the surface as it is: SDL
// converts each band to a format the renderer has (a picture of three bytes a pixel becomes
// four), into a buffer the size of the band. Surfaces SDL cannot make a texture of directly
// (palettes, colour keys) are converted whole.
SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  if (SDL_ISPIXELFORMAT_INDEXED(f->format) || SDL_HasColorKey(surface) || SDL_MUSTLOCK(surface)) {
    return SDL_CreateTextureFromSurface(renderer, surface);
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, f->format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
  if (texture == nullptr) return SDL_CreateTextureFromSurface(renderer, surface);
  for (int y = 0; y < surface->h; y += kBandRows) {
    const SDL_Rect band{0, y, surface->w, std::min(kBandRows, surface->h - y)};
    const auto* rows =
        static_cast<const Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    if (SDL_UpdateTexture(texture, &band, rows, surface->pitch) != 0) {
      SDL_DestroyTexture(texture);
      return nullptr;
    }
  }
  return texture;
}

std::string textKey(const std::string& text, int pixelSize) {
  return "text " + std::to_string(pixelSize) + " " + text;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, PictureFiles pictures, FontFiles fonts,
                       size_t textureBudget, Log& log, PictureDecoder* decoder)
    : renderer_(renderer),
      decoder_(decoder),
      pictures_(std::move(pictures)),
      fonts_(std::move(fonts)),
      log_(log),
      textureBudget_(textureBudget),
      textures_(textureBudget, [](Texture& t) { SDL_DestroyTexture(t.texture); }) {
  const auto set = static_cast<size_t>(pictures_.pictureSet());
  textures_.setBound(textureBudget_ * set * set);
}

void SdlPainter::usePictureSet(int set) {
  pictures_.usePictureSet(set);
  // The other set's textures would be drawn at the wrong sharpness; its pictures take four
  // times the memory a set up, and the cache's bound grows with them.
  textures_.clear();
  textures_.setBound(textureBudget_ * static_cast<size_t>(set * set));
  failed_.clear();
  if (decoder_) decoder_->want({}, 1);
}

SdlPainter::~SdlPainter() {
  dropLayer();
  textures_.clear();
  if (textFont_) TTF_CloseFont(textFont_);
  if (emojiFont_) TTF_CloseFont(emojiFont_);
}

void SdlPainter::report(const std::string& problem) {
  if (!reported_.insert(problem).second) return;
  problems_.push_back(problem);
  log_.message(problem);
}

void SdlPainter::checkScreen(const Screen& screen) {
  // A screen is checked when it is first drawn, that is when it is shown: a missing file is
  // named then, not minutes later when the player reaches the view that needs it.
  if (&screen == checkedScreen_ && screen.name() == checkedScreenName_) return;
  checkedScreen_ = &screen;
  checkedScreenName_ = screen.name();
  for (const std::string& problem : missingFiles(screen, pictures_, fonts_)) {
    report(problem);
  }
}

bool SdlPainter::draw(const Engine& engine, const std::vector<Rect>& revealed) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Screen* screen = engine.currentScreen();
  const Vec2 canvas = screen ? screen->canvasSize : Vec2{720, 1280};
  letterbox_ = Letterbox(canvas, width, height, width, height, topBand_);
  // Chosen again whenever the scale changes: the window went to a display of another density,
  // or was made much larger or smaller.
  const int set = pictures_.setFor(letterbox_.scale());
  if (set != pictures_.pictureSet()) usePictureSet(set);
  if (screen) checkScreen(*screen);

  textures_.beginFrame();
  std::vector<Placed>& shown = frame_;
  shown.clear();
  walkShown(engine, [&](const Placed& placed) {
    if (!placed.object->components().empty()) shown.push_back(placed);
  });
  const Rect whole{0, 0, canvas.x, canvas.y};
  size_t first = 0;
  bool covered = false;
  for (size_t i = shown.size(); i-- > 0 && !covered;) {
    if (coversCanvas(shown[i], whole)) {
      first = i;
      covered = true;
    }
  }
  frameFirst_ = first;

  // A cover that fills the whole output paints every pixel: clearing first would only
  // double the work. With bars beside it, clearing is the simplest way to keep them black.
  const PixelRect area = letterbox_.canvasArea();
  const bool noBars = std::lround(area.w) >= width && std::lround(area.h) >= height;
  clearFirst_ = !covered || !noBars;
  clip_ = PixelBox{-1, -1, -1, -1};
  if (layered_) {
    // What the layer holds is not drawn this frame, yet it is in use: it stays in the cache,
    // so composing the layer again finds it there.
    for (size_t i = first; i < shown.size(); ++i) keepUsed(shown[i]);
    still_.draw(layerFrame(shown, first),
                layerSurfaceKey(letterbox_, width, height, pictures_.pictureSet()), *this);
  } else {
    clearSurface();
    for (size_t i = first; i < shown.size(); ++i) drawObject(shown[i]);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  textures_.endFrame();
  hidden_.clear();
  for (size_t i = 0; i < first; ++i) {
    const auto* image = shown[i].object->getComponent<ImageElement>();
    if (image && image->sprite) hidden_.push_back(image->sprite->source);
  }
  if (!revealed.empty()) drawHotspots(renderer_, letterbox_, revealed);
  return true;
}

void SdlPainter::clearSurface() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_ = PixelBox{-1, -1, -1, -1};
  if (!clearFirst_) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlPainter::keepStillLayer(bool on) {
  layered_ = on;
  if (!on) dropLayer();
}

void SdlPainter::dropLayer() {
  if (layer_) SDL_DestroyTexture(layer_);
  layer_ = nullptr;
  layerWidth_ = 0;
  layerHeight_ = 0;
  still_.forget();
}

void SdlPainter::dropTextures() {
  textures_.clear();
  dropLayer();
}

size_t SdlPainter::layerBytes() const {
  return static_cast<size_t>(layerWidth_) * static_cast<size_t>(layerHeight_) * 4;
}

bool SdlPainter::beginLayer(bool& fresh) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  if (layer_ && (width != layerWidth_ || height != layerHeight_)) {
    SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    fresh = true;
  }
  if (layer_ == nullptr) {
    fresh = true;
    // The output's own format where the renderer tells it, so the copy back converts nothing.
    SDL_RendererInfo info{};
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0) {
      format = info.texture_formats[0];
    }
    layer_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (layer_ == nullptr) {
      report(std::string("drawing every frame whole: cannot make a layer to keep the still "
                         "part of the picture in: ") +
             SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    layerWidth_ = width;
    layerHeight_ = height;
  }
  if (SDL_SetRenderTarget(renderer_, layer_) != 0) {
    report(std::string("drawing every frame whole: cannot draw into the still layer: ") +
           SDL_GetError());
    dropLayer();
    return false;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_ = PixelBox{-1, -1, -1, -1};
  if (fresh) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  return true;
}

void SdlPainter::endLayer() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_ = PixelBox{-1, -1, -1, -1};
}

void SdlPainter::showLayer() {
  SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
}

void SdlPainter::keepUsed(const Placed& placed) {
  if (const auto* image = placed.object->getComponent<ImageElement>()) {
    if (image->sprite) textures_.find(image->sprite->source);
  }
  if (const auto* text = placed.object->getComponent<TextElement>()) {
    const float wanted = text->fontSize * placed.scale * letterbox_.scale();
    if (wanted >= 1) {
      const int pixelSize = std::min(static_cast<int>(std::lround(wanted)), kMaxTextPixels);
      textures_.find(textKey(text->text, pixelSize));
    }
  }
}

void SdlPainter::drawObject(const Placed& placed) {
  for (const auto& component : placed.object->components()) {
    if (auto* image = dynamic_cast<const ImageElement*>(component.get())) {
      drawImage(*image, placed);
    } else if (auto* text = dynamic_cast<const TextElement*>(component.get())) {
      drawText(*text, placed);
    }
  }
}

bool SdlPainter::coversCanvas(const Placed& placed, const Rect& canvas) {
  if (!sdl::coversCanvas(placed, canvas)) return false;
  const auto* image = placed.object->getComponent<ImageElement>();
  if (!image->sprite) return true;
  const Texture* t = pictureTexture(image->sprite->source);  // about to be drawn anyway
  return t != nullptr && t->opaque;
}

void SdlPainter::loadAhead() {
  // Only into room the cache has, and each picture once while the cover stays: loading what
  // the next frame lets go again would be work for nothing, frame after frame.
  if (hidden_.empty()) loadedAhead_.clear();
  if (textures_.bytes() >= textures_.bound()) hidden_.clear();
  // The list stays until the next draw, so a window that runs frames without drawing them
  // (nothing changed) still loads them one by one.
  coverLeft_ = false;
  for (const std::string& source : hidden_) {
    if (textures_.contains(source) || failed_.count(source)) continue;
    if (!loadedAhead_.insert(source).second) continue;
    pictureTexture(source);
    coverLeft_ = true;  // perhaps more after it
    break;              // one a frame: a covered frame may be slow, not frozen
  }
  if (decoder_ == nullptr || wantedAhead_.empty()) return;
  // Made into textures while the frame's time allows (at least one): the frame after a tap
  // may find the rest still decoded but not sent, which costs it little.
  const Uint64 start = SDL_GetPerformanceCounter();
  const auto spent = [&] {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  };
  do {
    std::string source;
    SurfacePtr surface(decoder_->takeReady(source));
    if (!surface) return;
    if (textures_.contains(source) || failed_.count(source)) continue;
    const size_t bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
    if (textures_.bytesInFrame() + bytes > textures_.bound()) {
      // It would push out what is drawn or read ahead already: nothing more until the view
      // changes.
      roomAhead_ = false;
      decoder_->want({}, 1);
      return;
    }
    keep(source, surface.release());
  } while (spent() < kUploadSeconds);
}

void SdlPainter::lookAhead(const Engine& engine, const std::vector<std::string>& objects) {
  if (decoder_ == nullptr) return;
  const std::vector<std::string> sources = picturesWithin(engine, objects);
  // What is held already counts as used in this frame, so the cache keeps it, and takes the
  // room it needs from what is not.
  std::vector<std::string> missing;
  for (const std::string& source : sources) {
    if (textures_.find(source) == nullptr && !failed_.count(source)) missing.push_back(source);
  }
  if (sources != wantedAhead_) {
    wantedAhead_ = sources;
    roomAhead_ = true;
  } else if (!roomAhead_) {
    return;
  }
  decoder_->want(missing, 1);
}

bool SdlPainter::clipTo(const Rect& clip) {
  // The walk's clip is the whole canvas outside any viewport, so nothing reaches the bars.
  const PixelBox box = letterbox_.toPixelBox(clip);
  if (box.w <= 0 || box.h <= 0) return false;
  if (!(box == clip_)) {
    const SDL_Rect r{box.x, box.y, box.w, box.h};
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = box;
  }
  return true;
}

void SdlPainter::drawImage(const ImageElement& image, const Placed& placed) {
  const Color& c = image.color;
  const Uint8 alpha = channel(c.a);
  if (alpha == 0 || placed.rect.w <= 0 || placed.rect.h <= 0) return;
  // A picture parked outside its clip (a panel waiting off the canvas) shows nothing: it is
  // neither drawn nor loaded, so it takes no room from the pictures that are seen.
  if (outsideClip(placed)) return;
  if (!clipTo(placed.clip)) return;
  const SDL_FRect dst = frect(letterbox_.toPixels(placed.rect));
  if (!image.sprite) {
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), alpha);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  const Texture* t = pictureTexture(image.sprite->source);
  if (t == nullptr) return;
  SDL_SetTextureColorMod(t->texture, channel(c.r), channel(c.g), channel(c.b));
  SDL_SetTextureAlphaMod(t->texture, alpha);
  // An opaque picture needs no blending, which spares reading back what lies beneath.
  SDL_SetTextureBlendMode(t->texture,
                          t->opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
}

void SdlPainter::drawText(const TextElement& text, const Placed& placed) {
  const Color& c = text.color;
  const Uint8 alpha = channel(c.a);
  if (alpha == 0 || text.text.empty() || outsideClip(placed)) return;
  const float wanted = text.fontSize * placed.scale * letterbox_.scale();
  if (!(wanted >= 1)) return;
  const int pixelSize = std::min(static_cast<int>(std::lround(wanted)), kMaxTextPixels);
  if (!clipTo(placed.clip)) return;
  const Texture* t = textTexture(text.text, pixelSize);
  if (t == nullptr) return;
  const float grow = wanted / static_cast<float>(pixelSize);
  const PixelRect box = letterbox_.toPixels(placed.rect);
  const float w = static_cast<float>(t->width) * grow;
  const float h = static_cast<float>(t->height) * grow;
  const SDL_FRect dst{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
  SDL_SetTextureColorMod(t->texture, channel(c.r), channel(c.g), channel(c.b));
  SDL_SetTextureAlphaMod(t->texture, alpha);
  SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
}

const SdlPainter::Texture* SdlPainter::keep(const std::string& key, SDL_Surface* surface) {
  SurfacePtr owned(surface);
  SDL_Texture* texture = textureOf(renderer_, owned.get());
  if (texture == nullptr) {
    failed_.insert(key);
    report("cannot make a texture for " + key + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const size_t bytes = static_cast<size_t>(owned->w) * static_cast<size_t>(owned->h) * 4;
  return &textures_.insert(key, Texture{texture, owned->w, owned->h, isOpaque(owned.get())}, bytes);
}

const SdlPainter::Texture* SdlPainter::pictureTexture(const std::string& source) {
  if (const Texture* t = textures_.find(source)) return t;
  if (failed_.count(source)) return nullptr;
  SDL_Surface* surface = nullptr;
  if (isEmoji(source)) {
    if (TTF_Font* font = emojiFont()) {
      const std::string glyphs = source.substr(kEmojiPrefix.size());
      // White leaves the glyphs' own colours alone; the element's colour modulates them.
      surface = TTF_RenderUTF8_Blended(font, glyphs.c_str(), SDL_Color{255, 255, 255, 255});
      if (surface == nullptr) {
        report("cannot draw the emoji \"" + glyphs + "\" with " + fonts_.emoji.string() + ": " +
               TTF_GetError());
      }
    }
  } else {
    const std::filesystem::path file = pictures_.fileFor(source);
    surface = decoder_ ? decoder_->take(source) : nullptr;
    if (surface == nullptr) surface = readPicture(file);
    if (surface == nullptr) {
      report("cannot load the picture " + file.string() + ": " + IMG_GetError());
    }
  }
  if (surface == nullptr) {
    failed_.insert(source);
    return nullptr;
  }
  return keep(source, surface);
}

const SdlPainter::Texture* SdlPainter::textTexture(const std::string& text, int pixelSize) {
  const std::string key = textKey(text, pixelSize);
  if (const Texture* t = textures_.find(key)) return t;
  if (failed_.count(key)) return nullptr;
  TTF_Font* font = textFont(pixelSize);
  if (font == nullptr) return nullptr;
  // Wrapped at the text's own line breaks only; white, so the element's colour tints it.
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (surface == nullptr) {
    failed_.insert(key);
    report("cannot draw the text \"" + text + "\": " + TTF_GetError());
    return nullptr;
  }
  return keep(key, surface);
}

TTF_Font* SdlPainter::textFont(int pixelSize) {
  if (!textFont_ && !textFontTried_) {
    textFontTried_ = true;
    textFont_ = TTF_OpenFont(fonts_.text.c_str(), pixelSize);
    if (textFont_ == nullptr) {
      report("cannot open the text font " + fonts_.text.string() +
             " (package fonts-dejavu-core): " + TTF_GetError());
      return nullptr;
    }
    TTF_SetFontWrappedAlign(textFont_, TTF_WRAPPED_ALIGN_CENTER);
  }
  if (textFont_ && TTF_SetFontSize(textFont_, pixelSize) != 0) {
    report("cannot size the text font to " + std::to_string(pixelSize) +
           " pixels: " + TTF_GetError());
    return nullptr;
  }
  return textFont_;
}

TTF_Font* SdlPainter::emojiFont() {
  if (!emojiFont_ && !emojiFontTried_) {
    emojiFontTried_ = true;
    emojiFont_ = TTF_OpenFont(fonts_.emoji.c_str(), kEmojiStrike);
    if (emojiFont_ == nullptr) {
      report("cannot open the emoji font " + fonts_.emoji.string() +
             " (package fonts-noto-color-emoji): " + TTF_GetError());
    }
  }
  return emojiFont_;
}

}  // namespace tr::sdl
