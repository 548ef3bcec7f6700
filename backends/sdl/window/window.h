#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/input_script.h"
#include "backends/sdl/picture_files.h"
#include "platform/devices.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace tr {
class Engine;
}

namespace tr::sdl {

class HouseAdverts;

struct WindowOptions {
  bool fullscreen = false;
  // Quit after this many drawn frames (smoke tests, start-up measurements); 0: until closed.
  uint64_t frames = 0;
  // The window's size in points; 0 picks a portrait window that fits the display.
  int width = 0;
  int height = 0;
  // Wait for the display's refresh before showing each frame. Off only to measure how
  // long drawing takes.
  bool vsync = true;
  // Bound of the texture cache in bytes; 0 takes the build's default.
  size_t textureBudget = 0;
  // Whether what stays as it was is kept composed between frames (see SdlPainter); false
  // draws every frame whole, as a benchmark's comparison does.
  bool stillLayer = true;
  // Played against the window as if by a person (tests).
  std::optional<InputScript> script;
  // The adverts drawn over the game and kept in the top strip; must outlive the window.
  HouseAdverts* adverts = nullptr;
  // Names the objects a tap may bring on screen from what the engine shows now, likeliest
  // first (the views next to the one shown). Their pictures are read and made into
  // textures between frames, within the texture cache's bound, so that the frame after the
  // tap is not held up by them. Asked after every frame from the second on.
  std::function<std::vector<std::string>(const Engine&)> shownNext;
};

// The game in a resizable desktop window: the canvas letterboxed and drawn at the screen's
// full pixel density, mouse and touch turned into taps, F11 or Alt+Enter for full screen.
// Needs an open Session with Video::Display.
class GameWindow {
 public:
  GameWindow(WindowOptions options, PictureFiles pictures, FontFiles fonts, Log& log);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Has the pictures of the engine's next frame read while the window is being opened, so
  // that they are ready by the time it is: best called just before open(), whose renderer
  // takes a while to make. The engine must outlive open().
  void prepare(const Engine& engine);
  // Opens the window and its renderer; false, with the reason, when it cannot.
  bool open(std::string& error);

  // Plays until the window is closed, the frame count is reached or the script quits: each
  // frame handles input, runs the engine for the time measured since the last frame (at most
  // 0.1 s, so a stall does not make the game jump) and draws. While the window is minimised
  // or the app is in the background, time stands still, sound holds and the store commits.
  // Commits the store at the end. Opens the sound (AudioDevice::open) once the first frame is
  // shown. Returns the process status: 0, or 1 when the script failed.
  int run(Engine& engine, PersistentStore& store, AudioDevice& audio);

  // Draws one frame of what the engine shows and presents it (benchmarks); then
  // loadAhead() does what run() does between frames (reading ahead included).
  void drawFrame(const Engine& engine);
  // Its two halves: drawing, which is what a frame costs the program, and presenting, which
  // waits for the display's refresh where the window keeps to it.
  void draw(const Engine& engine);
  void present();
  void loadAhead(const Engine& engine);
  // The drawable size in pixels.
  void outputSize(int& width, int& height) const;
  size_t textureBytes() const;
  // The still layer's, beside them.
  size_t layerBytes() const;
  // The SDL renderer drawing the window ("opengl", "software", ...).
  std::string rendererName() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tr::sdl
