#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/adverts/house_advert_content.h"
#include "backends/sdl/picture_files.h"
#include "platform/devices.h"
#include "platform/frontend/letterbox.h"
#include "platform/log.h"

struct SDL_Renderer;

namespace tr::sdl {

// The desktop's advert service: the game's own house adverts, served from its assets with no
// network and nothing collected.
//
// A banner is a strip across the top of the window. While one is up the window's letterbox
// keeps the strip free, so the game's canvas sits below it and is never covered; its
// messages take turns, and a tap on it opens the store page. A full-screen advert covers
// the whole window with its picture and a close control that works at once (Escape, or a
// phone's back key, does the same); while it is up the window holds the game's clock, its
// delayed calls and its sound, as it does in the background.
//
// A load reads the advert's picture on a thread of its own and finishes at a later update();
// a show before then shows nothing (the game is not told: no advert event reaches it).
// Without its content (a missing or broken file, reported once) nothing ever loads.
// Main thread only, apart from the picture reading.
class HouseAdverts final : public Adverts {
 public:
  HouseAdverts(std::optional<HouseAdvertContent> content, PictureFiles pictures, FontFiles fonts,
               Browser& browser, std::string storePageUrl, Log& log);
  ~HouseAdverts() override;
  HouseAdverts(const HouseAdverts&) = delete;
  HouseAdverts& operator=(const HouseAdverts&) = delete;

  Handle createBanner(std::string_view unitId, std::string_view size,
                      std::string_view position) override;
  Handle buildRequest(std::string_view testDevice) override;
  void loadBanner(Handle banner, Handle request) override;
  void showBanner(Handle banner) override;
  void destroyBanner(Handle banner) override;
  Handle createInterstitial(std::string_view unitId) override;
  void loadInterstitial(Handle interstitial, Handle request) override;
  void showInterstitial(Handle interstitial) override;
  void destroyInterstitial(Handle interstitial) override;
  bool interstitialShowing(Handle interstitial) const override;

  // The window's side.
  //
  // The height in output pixels of the strip a banner takes at the top of an output of that
  // size; 0 while no banner is up.
  int bannerHeight(int outputWidth, int outputHeight) const;
  // A full-screen advert covers the window.
  bool coversWindow() const;
  // Finishes the loads whose pictures are read, and turns the banner's messages; `seconds`
  // of real time since the last call.
  void update(SDL_Renderer* renderer, double seconds);
  // Draws the banner strip and the full-screen advert over what the renderer holds.
  void draw(SDL_Renderer* renderer);
  // Changes whenever what draw() would draw changes (a load finishing, an advert shown or
  // closed, the banner's next message), so a window need not draw a frame when it stays.
  uint64_t drawKey() const;
  // Seconds of real time until that may change with no input: soon while a picture is being
  // read, else at the banner's next message; infinity with nothing to turn.
  double secondsToChange() const;
  // A press or release at an output pixel; true when an advert took it (then the game must
  // not see it). Everything is taken while a full-screen advert is up.
  bool pointer(bool down, float outputX, float outputY);
  // Closes the full-screen advert on show, as its close control would; false when none is.
  bool closeFullScreen();
  // Whether a press at that output pixel would do something of the adverts' (the close
  // control, the banner strip), for the pointer's shape.
  bool tappableAt(float outputX, float outputY) const;
  // A text the last draw() wrote, where it went and the room it had, in output pixels.
  struct PlacedText {
    std::string text;
    PixelBox at;
    PixelBox room;
  };
  std::vector<PlacedText> placedTexts() const;
  // Where the last draw() put the full-screen advert: its picture (as large as fits the
  // window, centred, in the picture's own proportions) and its close control, in output
  // pixels; none when it drew no picture (none shown, or its picture still being read).
  struct FullScreenPlaces {
    PixelBox picture;
    PixelBox close;
  };
  std::optional<FullScreenPlaces> fullScreenPlaces() const;
  // Lets go of the textures (the renderer lost them or goes); they are made again when drawn.
  void dropTextures();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tr::sdl
