#pragma once

// The game window's insides, shared by the files that each do one part of it: opening and
// the frame loop (window.cpp), the system's events (window_events.cpp), pausing
// (window_pause.cpp), full screen (window_full_screen.cpp), the pointers and the cursor
// (window_pointers.cpp), where the canvas lies in the window (window_geometry.cpp),
// screenshots (window_capture.cpp) and when to run and draw a frame (window_redraw.cpp).
// Inside the SDL backend only.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/sdl/adverts/house_adverts.h"
#include "backends/sdl/picture_decoder.h"
#include "backends/sdl/sdl_painter.h"
#include "backends/sdl/window/frame_pacer.h"
#include "backends/sdl/window/pause_state.h"
#include "backends/sdl/window/pointer_input.h"
#include "backends/sdl/window/window.h"
#include "platform/frontend/reveal_timer.h"

namespace tr::sdl {

struct GameWindow::Impl {
  // The smallest window, in points: the canvas still readable in it.
  static constexpr int kMinWidth = 270;
  static constexpr int kMinHeight = 480;

  WindowOptions options;
  PictureFiles pictures;
  FontFiles fonts;
  Log& log;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  PictureDecoder decoder{pictures};
  std::unique_ptr<SdlPainter> painter;
  std::unique_ptr<PointerInput> pointers;  // made with the window
  std::unique_ptr<FramePacer> pacer;       // made when play starts
  PauseState pause;
  bool running = true;
  HotspotReveal reveal;
  int fullscreenSeen = -2;  // the store's kFullscreenKey when last looked at
  // What the frame on screen showed, to tell whether the next needs drawing.
  struct Drawn {
    uint64_t picture = 0;
    uint64_t adverts = 0;
    bool reveal = false;
    int band = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Drawn&, const Drawn&) = default;
  };
  Drawn drawn;
  // The window changed under what is drawn (shown again, resized, its textures lost).
  bool redraw = true;

  Impl(WindowOptions o, PictureFiles p, FontFiles f, Log& l);
  ~Impl();

  // Opening (window.cpp).
  bool open(std::string& error);
  // The engine whose next frame is the window's first, until its pictures are asked for.
  const Engine* firstFrame = nullptr;
  // Asks the decoder for the first frame's pictures, in the set the window's size will draw.
  void readFirstFrame();
  // Between frames: what the last one's cover hid, and what a tap may show next.
  void loadAhead(const Engine& engine);

  // The system's events (window_events.cpp).
  void handle(const SDL_Event& e, Engine& engine, PersistentStore& store, AudioDevice& audio);
  void windowEvent(const SDL_WindowEvent& w, PersistentStore& store, AudioDevice& audio);

  // Pausing (window_pause.cpp): the clock, the sound and the pointers hold while any reason
  // holds.
  void setPaused(PauseState::Reason reason, bool on, PersistentStore& store, AudioDevice& audio);

  // Full screen (window_full_screen.cpp).
  void setFullscreen(PersistentStore& store, bool full);
  // The settings panel asks for full screen through the store, where the choice is kept
  // for the next start; a value the window does not know is replaced by what it is.
  void followFullscreenSetting(PersistentStore& store);
  bool fullscreen() const;

  // The pointers and the cursor (window_pointers.cpp).
  // Seconds on the window's clock, which presses and the reveal are timed by.
  double now() const { return PointerInput::clock(); }
  // A press or release of the game's canvas by the mouse or a finger.
  // A press or release of the game's canvas, at `when` on the window's clock.
  void pointer(Engine& engine, int64_t id, bool down, Vec2 at, double when);
  // Offers a press or release at a window point to the adverts first; true when they took it.
  bool advertPointer(bool down, Vec2 at) const;
  bool revealShown() const;
  void updateCursor(const Engine& engine);

  // Where the canvas lies (window_geometry.cpp).
  Letterbox letterbox(const Engine& engine) const;
  // Lays the screens out for the shape of what the canvas has of the window (below a banner):
  // landscape when it is wider than tall, so a resized, maximised or turned window follows.
  void arrange(Engine& engine) const;
  // Output pixels at the top that a banner advert keeps.
  int advertBand() const;
  // A window point in the renderer's output pixels, where the adverts are drawn.
  Vec2 toOutput(Vec2 at) const;
  // The window's size in points when it opens.
  void initialSize(int& w, int& h) const;
  // The shortest time between frames: the display's refresh interval.
  double refreshInterval() const;

  // When to run and draw frames (window_redraw.cpp).
  // Seconds to sleep before the next frame is due; 0 when it is due now.
  double secondsToNextFrame(const Engine& engine, const AudioDevice& audio, bool scripted);
  // Whether the frame just run shows anything other than the one on screen; it is then
  // taken as the one on screen.
  bool pictureChanged(const Engine& engine);

  // Screenshots (window_capture.cpp).
  // The canvas alone, as just drawn.
  bool saveCanvas(const Engine& engine, const std::filesystem::path& file, std::string& error);
  // The whole window as just drawn: canvas, bars and adverts.
  bool saveWindow(const std::filesystem::path& file, std::string& error);
};

}  // namespace tr::sdl
