#pragma once

// Inside the SDL backend only: its public headers do not include SDL.

#include <SDL.h>
#include <SDL_ttf.h>

#include <set>
#include <string>
#include <vector>

#include "backends/sdl/picture_files.h"
#include "platform/frontend/letterbox.h"
#include "platform/frontend/lru_cache.h"
#include "platform/log.h"
#include "platform/painter.h"
#include "platform/scene_walk.h"
#include "platform/still_layer.h"

namespace tr {
class Engine;
class ImageElement;
class Screen;
class TextElement;
}  // namespace tr

namespace tr::sdl {

class PictureDecoder;

// Draws what the engine shows through an SDL renderer (a window's or a surface's): the
// canvas letterboxed into the renderer's output, every shown picture and text in drawing
// order, each clipped to its viewports. Pictures, emoji and texts become textures the first
// time they are drawn and stay in a cache bounded in bytes. Where the canvas is drawn larger
// than 1.25 pixels a unit (a high-density screen, a large window) the pictures are those
// cooked at twice the layout's size, and the cache's bound grows four times with them.
//
// What lies under an opaque picture covering the whole canvas (a loading screen, a fade at
// full strength) is not drawn, and its pictures are not even loaded for it: the frame costs
// one picture. Instead, after each such frame loadAhead() loads one of the hidden pictures,
// so that when the cover goes, everything below it is ready.
//
// Likewise for what a tap may bring on screen: lookAhead() names the objects that may be
// shown next (the views a tap away), the decoder reads their pictures on threads of its own,
// and loadAhead() makes them into textures once they are read (a few milliseconds' worth a
// frame), while the cache has room for them beside what the frame draws. The frame that
// shows one of them finds it ready.
//
// With the still layer kept (keepStillLayer), what has stayed as it was is composed once
// into a render target the size of the output, and a frame is a copy of it with whatever
// changed drawn over it (see StillLayer, which decides).
class SdlPainter final : public Painter, private LayerSurface {
 public:
  // `decoder`, when given, may hold pictures already read ahead; it must outlive the painter.
  SdlPainter(SDL_Renderer* renderer, PictureFiles pictures, FontFiles fonts, size_t textureBudget,
             Log& log, PictureDecoder* decoder = nullptr);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  using Painter::draw;
  // Clears the whole output to black and draws the current frame, the reveal's places lit
  // over it; always draws the whole frame (a picture is read when it is needed). Does not
  // present it.
  bool draw(const Engine& engine, const std::vector<Rect>& revealed) override;
  // Loads one of the pictures the last frame's cover hid, and makes a texture of one picture
  // read ahead for lookAhead(); best called once the frame has been presented, so the
  // player never waits for it.
  void loadAhead();
  // Whether loadAhead() may have more to load under the cover: a window that sleeps between
  // frames runs frames meanwhile (drawing none), so the cover's pictures are ready when it goes.
  bool loadingAhead() const { return coverLeft_; }
  // The pictures of these objects and of everything shown within them, likeliest first,
  // are to be read ahead, as far as the cache has room for them beside the last frame's;
  // those already held are kept. Best called after every frame (an empty list reads
  // nothing ahead). Needs the decoder.
  void lookAhead(const Engine& engine, const std::vector<std::string>& objects);
  // Where the canvas lies in the output as last drawn.
  const Letterbox& letterbox() const override { return letterbox_; }
  // Output pixels at the top that the canvas keeps clear of from the next draw on.
  void setTopBand(int pixels) { topBand_ = pixels; }
  // Whether frames keep their still part in a layer (off until asked: a painter that draws
  // now and then, for a screenshot, would only pay for the layer's pixels).
  void keepStillLayer(bool on);
  // How many of the last frame's objects were drawn from the layer.
  size_t stillObjects() const { return layered_ ? still_.shownFromLayer() : 0; }

  // Lets go of every texture (after the device lost them, or when memory runs low).
  void dropTextures();
  size_t pictureBytes() const override { return textures_.bytes(); }
  // The still layer's pixels.
  size_t layerBytes() const;
  // Everything that could not be drawn, once each, in the order met.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel fully opaque
  };

  // The still layer's surface.
  bool beginLayer(bool& fresh) override;
  void endLayer() override;
  void showLayer() override;
  void clearSurface() override;
  void drawObject(size_t index) override { drawObject(frame_[frameFirst_ + index]); }
  void dropLayer();

  void checkScreen(const Screen& screen);
  void keepUsed(const Placed& placed);
  // Draws from the pictures cooked at `set` times the layout's size from now on.
  void usePictureSet(int set);
  void drawObject(const Placed& placed);
  bool coversCanvas(const Placed& placed, const Rect& canvas);
  void drawImage(const ImageElement& image, const Placed& placed);
  void drawText(const TextElement& text, const Placed& placed);
  bool clipTo(const Rect& clip);
  const Texture* pictureTexture(const std::string& source);
  const Texture* textTexture(const std::string& text, int pixelSize);
  const Texture* keep(const std::string& key, SDL_Surface* surface);
  TTF_Font* textFont(int pixelSize);
  TTF_Font* emojiFont();
  void report(const std::string& problem);

  SDL_Renderer* renderer_;
  PictureDecoder* decoder_;
  PictureFiles pictures_;
  FontFiles fonts_;
  Log& log_;
  Letterbox letterbox_{Vec2{720, 1280}, 720, 1280};
  int topBand_ = 0;
  size_t textureBudget_;  // for the pictures at the layout's size
  LruCache<Texture> textures_;
  std::set<std::string> failed_;  // cache keys that could not be made; not tried again
  TTF_Font* textFont_ = nullptr;  // one face, resized for each text it renders
  bool textFontTried_ = false;
  TTF_Font* emojiFont_ = nullptr;
  bool emojiFontTried_ = false;
  const Screen* checkedScreen_ = nullptr;
  std::string checkedScreenName_;
  PixelBox clip_;
  std::vector<std::string> hidden_;       // sprite sources under the last frame's cover
  bool coverLeft_ = false;                // the last loadAhead() loaded one of them
  std::set<std::string> loadedAhead_;     // loaded ahead under the present cover
  std::vector<std::string> wantedAhead_;  // asked of the decoder for lookAhead()
  bool roomAhead_ = true;                 // false once a picture read ahead did not fit
  std::vector<std::string> problems_;
  std::set<std::string> reported_;
  // The frame being drawn: what is shown, from the first object not under a cover.
  std::vector<Placed> frame_;
  size_t frameFirst_ = 0;
  bool clearFirst_ = true;  // whether the frame clears the output (the cover may fill it)
  bool layered_ = false;
  StillLayer still_;
  SDL_Texture* layer_ = nullptr;
  int layerWidth_ = 0;
  int layerHeight_ = 0;
};

}  // namespace tr::sdl
