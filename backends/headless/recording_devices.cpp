/*
 * Implements the devices that write down requests instead of carrying them out, so that a test can
 * read them back. Audio and browser calls end up in plain lists, while each advert operation
 * passes through `line` for its text and `note` for storing it. Adverts also keep two sets of
 * handles, loaded and showing, which decide whether a full-screen advert counts as being on
 * screen.
 */
#include "backends/headless/recording_devices.h"

#include "platform/screen.h"

namespace tr {

// Replaces the earlier list, so an empty `tracks` leaves no music playing. The pointers must not
// be null.
void RecordingAudio::setMusic(const std::vector<const Clip*>& tracks) {
  music.clear();
  for (const Clip* c : tracks) music.push_back(c->id);
}

void RecordingAudio::prepare(const Screen& screen) {
  prepared.push_back(screen.name());
}

bool RecordingBrowser::open(std::string_view url) {
  if (!isWebAddress(url)) {
    // An address lands in exactly one of the two lists, and the result tells the caller which.
    refused.emplace_back(url);
    log_.message("refused to open \"" + std::string(url) +
                 "\": only http: and https: addresses are opened");
    return false;
  }
  opened.emplace_back(url);
  return true;
}

namespace {
// For example, "loadBanner", 1 and "2" give "loadBanner 1 2"; an empty `rest` adds no trailing
// space.
std::string line(std::string_view op, Adverts::Handle h, std::string_view rest = {}) {
  std::string s(op);
  s += ' ';
  s += std::to_string(h);
  if (!rest.empty()) {
    s += ' ';
    s += rest;
  }
  return s;
}
}  // namespace

// Both lists grow together, so the same index in each means the same call.
void RecordingAdverts::note(std::string_view operation, std::string text) {
  operations.emplace_back(operation);
  calls.push_back(std::move(text));
}

Adverts::Handle RecordingAdverts::createBanner(std::string_view unitId, std::string_view size,
                                               std::string_view position) {
  // Banners, requests and full-screen adverts draw on one counter: a banner created first gets 1
  // and a request built next gets 2.
  Handle h = next_++;
  std::string rest(unitId);
  rest.append(" ").append(size).append(" ").append(position);
  note("banner.create", line("createBanner", h, rest));
  return h;
}
Adverts::Handle RecordingAdverts::buildRequest(std::string_view testDevice) {
  Handle h = next_++;
  // The quotes keep an empty test device visible in the line, where `line` would otherwise drop
  // it.
  std::string quoted = "\"";
  quoted.append(testDevice);
  quoted += '"';
  note("request.build", line("buildRequest", h, quoted));
  return h;
}
void RecordingAdverts::loadBanner(Handle banner, Handle request) {
  note("banner.load", line("loadBanner", banner, std::to_string(request)));
}
void RecordingAdverts::showBanner(Handle banner) {
  note("banner.show", line("showBanner", banner));
}
void RecordingAdverts::destroyBanner(Handle banner) {
  note("banner.destroy", line("destroyBanner", banner));
}
Adverts::Handle RecordingAdverts::createInterstitial(std::string_view unitId) {
  Handle h = next_++;
  note("interstitial.create", line("createInterstitial", h, unitId));
  return h;
}
void RecordingAdverts::loadInterstitial(Handle interstitial, Handle request) {
  loaded_.insert(interstitial);
  note("interstitial.load", line("loadInterstitial", interstitial, std::to_string(request)));
}
void RecordingAdverts::showInterstitial(Handle interstitial) {
  // A show before any load is noted like the others but puts nothing on screen.
  if (loaded_.count(interstitial) != 0) showing_.insert(interstitial);
  note("interstitial.show", line("showInterstitial", interstitial));
}
void RecordingAdverts::destroyInterstitial(Handle interstitial) {
  // Both sets forget the handle, so showing it again has no effect without another load.
  loaded_.erase(interstitial);
  showing_.erase(interstitial);
  note("interstitial.destroy", line("destroyInterstitial", interstitial));
}
bool RecordingAdverts::interstitialShowing(Handle interstitial) const {
  return showing_.count(interstitial) != 0;
}
void RecordingAdverts::closeInterstitial(Handle interstitial) {
  // Leaves the advert loaded, so a later show puts it back on screen. Nothing is noted, as this
  // stands for the player's act and not a request from the game.
  showing_.erase(interstitial);
}

}  // namespace tr
