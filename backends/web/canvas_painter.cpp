/*
 * Puts the engine's current scene on the page's canvas, one frame at a time. fit() has to run
 * first, since the letterbox, the picture set and the sizes in fitted_ that it leaves are what
 * drawing relies on. draw() then lists the shown objects and polls picture() for their images,
 * giving up before it touches the canvas if one is still decoding. Otherwise still_ gets the list
 * with this painter to draw it. A source goes from loading_ to pictures_ or failed_. clip_ mirrors
 * the clip last sent to the page.
 */
#include "backends/web/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "backends/web/page_calls.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/scene_walk.h"

namespace tr::web {

namespace {

constexpr int kUnknown = 0;
constexpr int kLoading = 1;
constexpr int kReady = 2;
constexpr std::string_view kPictures = "pictures/";
// Drawn at more pixels a unit than this, the pictures cooked at twice the layout's size are
// sharper than the others scaled up.
constexpr float kSharpScale = 1.25f;

// tr_page_fit writes this through a bare pointer, two ints and then two floats, so the order and
// the widths of the fields must not change.
struct PageSize {
  int32_t width;
  int32_t height;
  float cssWidth;
  float cssHeight;
};

}  // namespace

// The cache holds only the page's ids, so an entry that leaves it must be released on the page
// too.
CanvasPainter::CanvasPainter(size_t pictureBudget, Log& log)
    : log_(log), pictures_(pictureBudget, [](int& id) { tr_picture_release(id); }) {}

CanvasPainter::~CanvasPainter() {
  dropPictures();
}

// Drawing meets the same problem frame after frame; each distinct text is logged once in the
// painter's life.
void CanvasPainter::report(const std::string& problem) {
  if (reported_.insert(problem).second) log_.message(problem);
}

// With set 2, "pictures/a/door.png" becomes "pictures-2x/a/door.webp"; with set 1 only the ending
// changes.
std::string CanvasPainter::fileFor(const std::string& source, int pictureSet) {
  // Only the cooked pictures are on the site: an SVG's or a PNG's picture is the WebP made
  // from it, at the same place below the set's folder as the SVG below the assets' pictures.
  std::string file = source;
  if (pictureSet == 2 && file.rfind(kPictures, 0) == 0) {
    file.replace(0, kPictures.size(), "pictures-2x/");
  }
  const size_t dot = file.rfind('.');
  // A slash after the last dot means the dot is in a folder's name: "pictures/v1.2/door" has no
  // ending to replace and stays as it is.
  if (dot != std::string::npos && file.find('/', dot) == std::string::npos) {
    file.replace(dot, std::string::npos, ".webp");
  }
  return file;
}

std::string CanvasPainter::checkPicture(const std::filesystem::path& relative) {
  // Being static, this has no fitted set to go by, so it asks after the file at the layout's size.
  const std::string file = fileFor(relative.generic_string(), 1);
  return tr_picture_known(file.c_str()) ? "" : "is not among the site's pictures (" + file + ")";
}

void CanvasPainter::lookAhead(const Engine& engine, const std::vector<std::string>& objects) {
  for (const std::string& source : picturesWithin(engine, objects)) {
    if (pictures_.find(source) == nullptr && !loading_.count(source)) {
      tr_picture_fetch(fileFor(source).c_str());
    }
  }
}

void CanvasPainter::checkScreen(const Screen& screen) {
  // Named when the screen is first drawn, not when the player reaches the view that needs it.
  if (&screen == checkedScreen_ && screen.name() == checkedScreenName_) return;
  checkedScreen_ = &screen;
  // The name is kept beside the address because a new screen may be allocated where an old one
  // was.
  checkedScreenName_ = screen.name();
  for (const auto& [id, sprite] : screen.sprites) {
    if (!sprite || isEmoji(sprite->source)) continue;
    const std::string file = fileFor(sprite->source);
    if (!tr_picture_known(file.c_str())) {
      report("screen " + screen.name() + ": sprite \"" + id + "\": picture " + file +
             " is not on the site");
    }
  }
}

bool CanvasPainter::fit(Engine& engine) {
  PageSize size{};
  tr_page_fit(&size);
  // Comes before the screen is read, so that the canvas size below belongs to the arrangement just
  // chosen.
  engine.setArrangement(arrangementFor(size.cssWidth, size.cssHeight));
  const Screen* screen = engine.currentScreen();
  const Vec2 canvas = screen ? screen->canvasSize : Vec2{720, 1280};
  letterbox_ =
      Letterbox(canvas, size.width, size.height, static_cast<int>(std::lround(size.cssWidth)),
                static_cast<int>(std::lround(size.cssHeight)));
  // A 720 by 1280 canvas filling 1080 by 1920 pixels has a scale of 1.5, above 1.25, and takes set
  // 2; at 720 by 1280 pixels the scale is 1 and set 1 serves.
  const int set = letterbox_.scale() > kSharpScale ? 2 : 1;
  // pictureSet_ starts at 0, so the first fit always passes here and tells the page its set. The
  // cache is keyed by source, not by file, so without the drop it would go on serving pictures of
  // the other size.
  if (set != pictureSet_) {
    dropPictures();
    pictureSet_ = set;
    tr_picture_set(set);
  }
  const std::array<float, 6> seen{
      canvas.x,      canvas.y,      static_cast<float>(size.width), static_cast<float>(size.height),
      size.cssWidth, size.cssHeight};
  // fitted_ starts as zeros, so the first real size counts as a change. A change of set shows here
  // too, as the scale follows from these same numbers.
  const bool changed = seen != fitted_;
  fitted_ = seen;
  return changed;
}

void CanvasPainter::dropPictures() {
  pictures_.clear();
  // Ids still decoding have not reached the cache, so its release callback cannot cover them.
  // Clearing failed_ below gives every source a new try.
  for (const auto& [source, id] : loading_) tr_picture_release(id);
  loading_.clear();
  failed_.clear();
}

// Progress is made only by asking: the first call starts the decoding, and a later one finds it
// done and moves the source on. `id` is fit for drawing only when the answer is Ready.
CanvasPainter::State CanvasPainter::picture(const std::string& source, int& id) {
  if (const int* ready = pictures_.find(source)) {
    id = *ready;
    return State::Ready;
  }
  if (failed_.count(source)) return State::Failed;
  auto it = loading_.find(source);
  if (it == loading_.end()) {
    // Ids count up and are not handed out twice, so a released one never comes to mean another
    // source.
    id = nextId_++;
    if (isEmoji(source)) {
      tr_picture_emoji(id, source.substr(kEmojiPrefix.size()).c_str());
    } else {
      tr_picture_load(id, fileFor(source).c_str());
    }
    it = loading_.emplace(source, id).first;
  }
  id = it->second;
  const int state = tr_picture_state(id);
  if (state == kLoading) return State::Loading;
  // Whatever the outcome, the source is no longer loading; `id` was copied above because this ends
  // `it`.
  loading_.erase(it);
  if (state == kReady) {
    pictures_.insert(source, id, static_cast<size_t>(tr_picture_bytes(id)));
    return State::Ready;
  }
  // For an id the page does not know there is no reason to fetch, so the source fails without a
  // message.
  if (state != kUnknown) {
    char* why = tr_picture_error(id);
    report("cannot load the picture " + fileFor(source) + ": " + why);
    std::free(why);
  }
  tr_picture_release(id);
  // A failed picture no longer counts as loading, so one bad file cannot hold back the frame for
  // good; drawImage leaves it out.
  failed_.insert(source);
  return State::Failed;
}

bool CanvasPainter::draw(const Engine& engine, const std::vector<Rect>& revealed) {
  const Screen* screen = engine.currentScreen();
  if (screen) checkScreen(*screen);
  pictures_.beginFrame();
  std::vector<Placed>& shown = frame_;
  shown.clear();
  bool ready = true;
  walkShown(engine, [&](const Placed& placed) {
    if (placed.object->components().empty()) return;
    shown.push_back(placed);
    const auto* image = placed.object->getComponent<ImageElement>();
    // The same tests as in drawImage: a picture that would not be drawn must not delay the frame.
    // The walk goes on after one that is loading, so all the missing ones are started together.
    if (image && image->sprite && image->color.a > 0 && placed.rect.w > 0 && placed.rect.h > 0) {
      int id = 0;
      if (picture(image->sprite->source, id) == State::Loading) ready = false;
    }
  });
  if (!ready) return false;

  // No real clip equals this box, since clipTo turns away empty ones, so the next clipTo is sure
  // to call the page.
  clip_ = PixelBox{-1, -1, -1, -1};
  still_.draw(layerFrame(shown),
              layerSurfaceKey(letterbox_, static_cast<int>(fitted_[2]),
                              static_cast<int>(fitted_[3]), pictureSet_),
              *this);
  // Drawn after still_ is done, so the patches lie on top and are not kept in the still layer.
  if (!revealed.empty()) drawRevealed(engine, revealed);
  tr_page_end();
  pictures_.endFrame();
  return true;
}

void CanvasPainter::clearSurface() {
  tr_page_clear();
  clip_ = PixelBox{-1, -1, -1, -1};
}

// `fresh` goes both ways: the caller asks for a cleared layer with it, and learns from it that the
// layer lost its content and must be drawn again.
bool CanvasPainter::beginLayer(bool& fresh) {
  clip_ = PixelBox{-1, -1, -1, -1};
  const int begun = tr_page_layer_begin(fresh ? 1 : 0);
  if (begun == 2) fresh = true;  // made or sized anew: what it held is gone
  if (begun != 0) return true;
  report(
      "drawing every frame whole: the page cannot make a canvas to keep the still part of "
      "the picture in");
  return false;
}

void CanvasPainter::endLayer() {
  tr_page_layer_end();
  clip_ = PixelBox{-1, -1, -1, -1};
}

void CanvasPainter::showLayer() {
  tr_page_layer_show();
  clip_ = PixelBox{-1, -1, -1, -1};
}

void CanvasPainter::drawObject(const Placed& placed) {
  // Components are drawn in their order, so a text that follows an image on the same object lies
  // over it.
  for (const auto& component : placed.object->components()) {
    if (auto* image = dynamic_cast<const ImageElement*>(component.get())) {
      drawImage(*image, placed);
    } else if (auto* text = dynamic_cast<const TextElement*>(component.get())) {
      drawText(*text, placed);
    }
  }
}

bool CanvasPainter::clipTo(const Rect& clip) {
  // The walk's clip is the whole canvas outside any viewport, so nothing reaches the bars.
  const PixelBox box = letterbox_.toPixelBox(clip);
  if (box.w <= 0 || box.h <= 0) return false;
  if (!(box == clip_)) {
    tr_page_clip(static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
                 static_cast<float>(box.h));
    clip_ = box;
  }
  return true;
}

void CanvasPainter::drawImage(const ImageElement& image, const Placed& placed) {
  const Color& c = image.color;
  // Written as a negation so that an alpha that is not a number is turned away too.
  if (!(c.a > 0) || placed.rect.w <= 0 || placed.rect.h <= 0) return;
  if (!clipTo(placed.clip)) return;
  const PixelRect dst = letterbox_.toPixels(placed.rect);
  if (!image.sprite) {
    tr_page_fill(dst.x, dst.y, dst.w, dst.h, c.r, c.g, c.b, std::min(c.a, 1.0f));
    return;
  }
  int id = 0;
  if (picture(image.sprite->source, id) != State::Ready) return;
  tr_picture_draw(id, dst.x, dst.y, dst.w, dst.h, c.r, c.g, c.b, std::min(c.a, 1.0f));
}

void CanvasPainter::drawRevealed(const Engine& engine, const std::vector<Rect>& places) {
  const Screen* screen = engine.currentScreen();
  const Vec2 canvas = screen ? screen->canvasSize : Vec2{720, 1280};
  // The last object may have left the clip at its viewport, which would cut the patches off.
  if (!clipTo(Rect{0, 0, canvas.x, canvas.y})) return;
  // As the desktop draws them: a soft candlelit patch with a bright edge a few points wide.
  const int edge = std::max(2, static_cast<int>(std::lround(letterbox_.scale() * 4)));
  for (const Rect& place : places) {
    const PixelBox box = letterbox_.toPixelBox(place);
    if (box.w <= 0 || box.h <= 0) continue;
    const auto x = static_cast<float>(box.x);
    const auto y = static_cast<float>(box.y);
    const auto w = static_cast<float>(box.w);
    const auto h = static_cast<float>(box.h);
    tr_page_fill(x, y, w, h, 1.0f, 214 / 255.0f, 120 / 255.0f, 70 / 255.0f);
    // At most half the box, so opposite edges never overlap: a box 6 by 40 with an edge of 6 gets
    // strips of 3.
    const auto e = static_cast<float>(std::min({edge, box.w / 2, box.h / 2}));
    constexpr float r = 1.0f;
    constexpr float g = 240 / 255.0f;
    constexpr float b = 190 / 255.0f;
    constexpr float a = 230 / 255.0f;
    tr_page_fill(x, y, w, e, r, g, b, a);
    tr_page_fill(x, y + h - e, w, e, r, g, b, a);
    // The side strips stop short of the top and bottom ones; the colour is translucent, and
    // corners painted twice would look brighter.
    tr_page_fill(x, y + e, e, h - 2 * e, r, g, b, a);
    tr_page_fill(x + w - e, y + e, e, h - 2 * e, r, g, b, a);
  }
}

void CanvasPainter::drawText(const TextElement& text, const Placed& placed) {
  const Color& c = text.color;
  if (!(c.a > 0) || text.text.empty()) return;
  // A size of 24 at an object scale of 1 and a letterbox scale of 1.5 gives 36 pixels. Below one
  // pixel nothing is drawn.
  const float wanted = text.fontSize * placed.scale * letterbox_.scale();
  if (!(wanted >= 1)) return;
  if (!clipTo(placed.clip)) return;
  const PixelRect box = letterbox_.toPixels(placed.rect);
  tr_text_draw(text.text.c_str(), static_cast<int>(std::lround(wanted)), box.x + box.w / 2,
               box.y + box.h / 2, c.r, c.g, c.b, std::min(c.a, 1.0f));
}

}  // namespace tr::web
