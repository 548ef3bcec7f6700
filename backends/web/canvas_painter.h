#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/frontend/letterbox.h"
#include "platform/frontend/lru_cache.h"
#include "platform/log.h"
#include "platform/painter.h"
#include "platform/types.h"

namespace tr {
class Engine;
class ImageElement;
class Screen;
class TextElement;
struct Placed;
}  // namespace tr

namespace tr::web {

// Draws what the engine shows on the page's 2D canvas: the layout's canvas letterboxed into
// it at the screen's pixel density, every shown picture and text in drawing order, each
// clipped to its viewports. Pictures are the WebPs cooked at build time, fetched from the site
// when first needed and decoded by the browser; emoji and texts are drawn with the browser's
// own fonts.
//
// The browser decodes pictures in the background, so a frame whose pictures are not all
// decoded yet is not drawn: the page keeps the last frame until they are, and the caller
// holds the game's time meanwhile (a frame never shows a view without its picture).
// Decoded pictures stay in a cache bounded in bytes.
class CanvasPainter final : public Painter {
 public:
  CanvasPainter(size_t pictureBudget, Log& log);
  ~CanvasPainter() override;
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;

  // Fits the canvas to its place on the page and works out where the layout's canvas lies
  // in it; done at the start of every frame, so a turned phone or a zoomed page follows. The
  // pictures are taken from the set cooked for that size: at twice the layout's size where it
  // is drawn larger than 1.25 pixels a unit, else at its size; a change of set (the window
  // moved to another display) lets go of the pictures of the other. The screens are laid out
  // for the page's shape first (landscape when wider than tall), so a turned phone follows.
  // True when where it lies changed (a resized canvas is cleared): the frame must be drawn.
  bool fit(Engine& engine);
  const Letterbox& letterbox() const override { return letterbox_; }

  // Draws the frame when every picture it shows is decoded, and returns true. Otherwise
  // asks for the missing ones, draws nothing and returns false. `revealed` are the canvas
  // rectangles of the hotspot reveal, lit over everything else.
  using Painter::draw;
  bool draw(const Engine& engine, const std::vector<Rect>& revealed) override;

  // The pictures of these objects and of everything shown within them (the views a tap
  // away) are fetched ahead, so that the tap that shows one finds it at hand; they are
  // decoded when drawn. Best called after every frame.
  void lookAhead(const Engine& engine, const std::vector<std::string>& objects);

  size_t pictureBytes() const override { return pictures_.bytes(); }

  // What is wrong with a picture a layout names (a path inside the assets), or "" when the
  // site has it: the loader's check, for pictures that are not in the package.
  static std::string checkPicture(const std::filesystem::path& relative);

 private:
  enum class State { Ready, Loading, Failed };

  State picture(const std::string& source, int& id);
  void checkScreen(const Screen& screen);
  void drawObject(const Placed& placed);
  void drawImage(const ImageElement& image, const Placed& placed);
  void drawText(const TextElement& text, const Placed& placed);
  void drawRevealed(const Engine& engine, const std::vector<Rect>& places);
  bool clipTo(const Rect& clip);
  static std::string fileFor(const std::string& source, int pictureSet);
  std::string fileFor(const std::string& source) const { return fileFor(source, pictureSet_); }
  void dropPictures();
  void report(const std::string& problem);

  Log& log_;
  Letterbox letterbox_{Vec2{720, 1280}, 720, 1280};
  std::array<float, 6> fitted_{};  // what the last fit() saw: canvas, page pixels and points
  int nextId_ = 1;
  int pictureSet_ = 0;                  // 1 or 2 pixels a unit, once fitted
  std::map<std::string, int> loading_;  // sources being decoded, by the page's id for them
  LruCache<int> pictures_;              // decoded, by source
  std::set<std::string> failed_;        // not tried again
  const Screen* checkedScreen_ = nullptr;
  std::string checkedScreenName_;
  PixelBox clip_;
  std::set<std::string> reported_;
};

}  // namespace tr::web
