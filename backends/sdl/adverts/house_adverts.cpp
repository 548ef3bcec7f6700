/*
 * Keeps a table of adverts by handle and moves each from Created through Loading to Loaded or
 * Failed. A load only starts a read and stores its future; update() polls those futures without
 * blocking and moves finished pictures into the advert. A full-screen advert is read twice, once
 * as a check when loaded and again for its pixels when shown. The window calls update() to advance
 * loads and the message clock, then uses drawKey() and secondsToChange() to decide whether and
 * when draw() is needed.
 */
#include "backends/sdl/adverts/house_adverts.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "backends/sdl/adverts/house_adverts_impl.h"

namespace tr::sdl {

namespace {
// How often a window asleep looks whether a picture being read has come.
constexpr double kLoadPollSeconds = 0.02;
}  // namespace

void fillRect(SDL_Renderer* renderer, const SDL_Rect& r, SDL_Color c) {
  // Without blending, the colour's alpha is written as it is instead of mixing with what lies
  // below. The mode and colour stay set on the renderer afterwards.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer, &r);
}

HouseAdverts::Impl::Advert::~Advert() {
  // A finished read that nobody took still has its surface inside the future, where picture.free()
  // cannot reach it, so the futures are let go as well.
  discardRead(reading);
  discardRead(readingClose);
  picture.free();
  close.free();
}

HouseAdverts::Impl::Impl(std::optional<HouseAdvertContent> c, PictureFiles p, FontFiles f,
                         Browser& b, std::string store, Log& l)
    : content(std::move(c)),
      pictures(std::move(p)),
      browser(b),
      storePageUrl(std::move(store)),
      log(l),
      texts(std::move(f), l) {}

HouseAdverts::Impl::~Impl() {
  adverts.clear();
  dropLabels();
}

void HouseAdverts::Impl::dropLabels() {
  bannerText.drop();
  tag.drop();
  headline.drop();
  body.drop();
}

// A handle of the other kind counts as unknown, so a banner's handle given to a full-screen call
// does nothing.
HouseAdverts::Impl::Advert* HouseAdverts::Impl::find(Handle h, Kind kind) {
  auto it = adverts.find(h);
  return it != adverts.end() && it->second->kind == kind ? it->second.get() : nullptr;
}

const HouseAdverts::Impl::Advert* HouseAdverts::Impl::find(Handle h, Kind kind) const {
  return const_cast<Impl*>(this)->find(h, kind);
}

Adverts::Handle HouseAdverts::Impl::create(Kind kind) {
  // Adverts and requests draw from this one counter, which starts at 1, so a request's number
  // never finds an advert.
  const Handle h = next++;
  auto a = std::make_unique<Advert>();
  a->kind = kind;
  adverts[h] = std::move(a);
  return h;
}

void HouseAdverts::Impl::load(Handle h, Kind kind) {
  Advert* a = find(h, kind);
  // Failed is final too: another load of the same handle does nothing.
  if (a == nullptr || a->state != State::Created) return;  // unknown, or loaded already
  if (!content) {
    a->state = State::Failed;  // said once, when the content would not load
    return;
  }
  a->state = State::Loading;
  if (kind == Kind::Banner) {
    a->reading = readAdvertPicture(pictures, content->banner.picture);
  } else {
    // Only checked now: the full-screen advert's pictures are the largest the game reads, and
    // nothing shows them before the advert is due (see decodeForShow).
    a->reading = readAdvertPicture(pictures, content->interstitial.picture, AdvertReading::Check);
    a->readingClose =
        readAdvertPicture(pictures, content->interstitial.close, AdvertReading::Check);
  }
}

void HouseAdverts::Impl::decodeForShow(Advert& a) {
  // A picture in hand or on its way is not read again, so showing twice starts no second read.
  // Content is present here because load() lets no advert leave Created for Loading without it.
  if (!a.picture.surface && !a.reading.valid()) {
    a.reading = readAdvertPicture(pictures, content->interstitial.picture);
  }
  if (!a.close.surface && !a.readingClose.valid()) {
    a.readingClose = readAdvertPicture(pictures, content->interstitial.close);
  }
}

void HouseAdverts::Impl::letGoOfPictures(Advert& a) {
  // The state stays Loaded, which is what lets a later show pass its test and start the reads
  // afresh.
  discardRead(a.reading);
  discardRead(a.readingClose);
  a.picture.free();
  a.close.free();
}

bool HouseAdverts::Impl::decoding(const Advert& a) {
  return a.state == State::Loaded && (a.reading.valid() || a.readingClose.valid());
}

bool HouseAdverts::Impl::take(std::future<AdvertRead>& reading, AdvertPicture& into,
                              const std::string& source, bool& failed) {
  // An empty future means nothing is left to wait for. get() empties the future, so when one of
  // two pictures arrives first, later calls pass over it and leave the stored surface alone.
  if (!reading.valid()) return true;
  if (reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  AdvertRead r = reading.get();
  if (!r.error.empty()) {
    log.message("house advert: cannot read " + source + " (" + pictures.fileFor(source).string() +
                "): " + r.error);
    failed = true;
  }
  into.surface = r.surface;
  return true;
}

void HouseAdverts::Impl::finishLoads() {
  for (auto& [h, a] : adverts) {
    if (a->state != State::Loading) continue;
    bool failed = false;
    const bool banner = a->kind == Kind::Banner;
    const bool first =
        take(a->reading, a->picture,
             banner ? content->banner.picture : content->interstitial.picture, failed);
    // A banner has no close picture, so its second half counts as done at once.
    const bool second =
        banner || take(a->readingClose, a->close, content->interstitial.close, failed);
    if (first && second) a->state = failed ? State::Failed : State::Loaded;
  }
  // The pictures of a full-screen advert come on show: the advert stands in its own colours
  // until they do, and without one that cannot be read.
  for (auto& [h, a] : adverts) {
    // Adverts that became Loaded in the loop above have used up both futures and are skipped; only
    // reads begun by a show remain. A failure here is logged but leaves the advert Loaded and
    // showing.
    if (!decoding(*a)) continue;
    bool failed = false;
    take(a->reading, a->picture, content->interstitial.picture, failed);
    take(a->readingClose, a->close, content->interstitial.close, failed);
  }
}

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
  impl_->load(banner, Impl::Kind::Banner);
}

void HouseAdverts::showBanner(Handle) {
  // A loaded banner is up already, and one still loading comes up when it is read.
}

void HouseAdverts::destroyBanner(Handle banner) {
  // Erasing runs the advert's destructor, which lets go of its pictures and any read under way.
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
  if (a == nullptr || a->state != Impl::State::Loaded) return;  // not read yet: nothing
  // The advert covers the window from this moment, before its pictures have been read.
  a->showing = true;
  impl_->decodeForShow(*a);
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
  return impl_->shownInterstitial() != nullptr;
}

void HouseAdverts::update(SDL_Renderer* renderer, double seconds) {
  Impl& m = *impl_;
  // Kept because drawKey() has no renderer to ask, and a resized output must change the key.
  SDL_GetRendererOutputSize(renderer, &m.outputW, &m.outputH);
  if (m.content) m.finishLoads();
  m.messageTime += seconds;
  if (m.content && m.messageTime >= m.content->banner.secondsPerMessage) {
    // Time beyond the interval is dropped: with 5 seconds per message, a step of 12 seconds turns
    // one message, not two.
    m.messageTime = 0;
    ++m.message;
  }
}

uint64_t HouseAdverts::drawKey() const {
  const Impl& m = *impl_;
  // Small numbers in fields of their own: no two states share a key.
  uint64_t key = m.message * 8 + static_cast<uint64_t>(m.pressed);
  for (const auto& [handle, a] : m.adverts) {
    // The flags and state fill the bits below 64, and the handle sits above them. Handle 3 as a
    // loaded banner with its picture gives 192 + 32 + 8 + 1 = 233.
    key = key * 31 + static_cast<uint64_t>(handle) * 64 + (a->picture.surface ? 32 : 0) +
          (a->close.surface ? 16 : 0) + static_cast<uint64_t>(a->state) * 4 + (a->showing ? 2 : 0) +
          (a->kind == Impl::Kind::Banner ? 1 : 0);
  }
  return key * 31 + static_cast<uint64_t>(m.outputW) * 65536 + static_cast<uint64_t>(m.outputH);
}

double HouseAdverts::secondsToChange() const {
  const Impl& m = *impl_;
  if (!m.content) return std::numeric_limits<double>::infinity();
  for (const auto& [handle, a] : m.adverts) {
    // One pending read is enough to shorten the wait, since its arrival is noticed only by polling
    // in update().
    if (a->state == Impl::State::Loading || Impl::decoding(*a)) return kLoadPollSeconds;
  }
  return std::max(0.0, m.content->banner.secondsPerMessage - m.messageTime);
}

void HouseAdverts::draw(SDL_Renderer* renderer) {
  Impl& m = *impl_;
  // Cleared before the content test, so placedTexts() never reports an earlier frame's texts.
  m.texts.clear();
  if (!m.content) return;
  // A clip left by earlier drawing would cut off the adverts. The banner goes first so that the
  // full-screen advert lies over it.
  SDL_RenderSetClipRect(renderer, nullptr);
  m.drawBanner(renderer);
  m.drawInterstitial(renderer);
}

std::vector<HouseAdverts::PlacedText> HouseAdverts::placedTexts() const {
  return impl_->texts.placed();
}

std::optional<HouseAdverts::FullScreenPlaces> HouseAdverts::fullScreenPlaces() const {
  return impl_->drawnFullScreen;
}

void HouseAdverts::dropTextures() {
  // Only textures go: states and pending reads carry on, so no advert has to be loaded again.
  for (auto& [h, a] : impl_->adverts) {
    a->picture.dropTexture();
    a->close.dropTexture();
  }
  impl_->dropLabels();
}

}  // namespace tr::sdl
