#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace tr::sdl {

// A script that plays the real window as a person would, for tests of the desktop program:
// its clicks go into SDL's own event queue as mouse events at the window coordinates that
// show the canvas point, so they take the same path as the player's. One step a line;
// blank lines and everything after # are skipped.
//
//   wait SECONDS               let the game run that long
//   wait-screen NAME [SECONDS] until NAME is the current screen (fails after 30 s, or SECONDS)
//   wait-shown NAME [SECONDS]  until an object of that name is shown
//   wait-hidden NAME [SECONDS] until no object of that name is shown
//   wait-covered [SECONDS]     until something covers the whole window (a full-screen advert)
//   wait-uncovered [SECONDS]   until nothing does
//   click X Y                  move the mouse to the canvas point, press and release there
//   click-object NAME          the same at the centre of that shown object
//   click-window FX FY         the same at a point of the window given as fractions of its
//                              width and height (0 0 top left, 1 1 bottom right), canvas or not
//   press X Y [touch]          press the mouse (or a finger) at the canvas point and hold it
//   press-object NAME [touch]  the same at the centre of that shown object
//   release                    let go of what is held, where it was pressed
//   key NAME                   press and release a key, by SDL's name for it (Left, Escape, H)
//   screenshot FILE.png        save the canvas as the window shows it in the next frame
//   screenshot-window FILE.png save the whole window (canvas, bars and adverts) likewise
//   expect-screen NAME         fail unless NAME is the current screen now
//   minimise, restore          the window is minimised, or comes back
//   resize W H                 the window is resized to W by H points, as a person drags it
//   maximise                   the window is maximised (where a window manager does so)
//   background, foreground     the app goes to the background, or comes back (as on a phone)
//   quit                       close the window
struct InputStep {
  enum class Verb {
    Wait,
    WaitScreen,
    WaitShown,
    WaitHidden,
    WaitCovered,
    WaitUncovered,
    Click,
    ClickObject,
    ClickWindow,
    Press,
    PressObject,
    Release,
    Key,
    Screenshot,
    ScreenshotWindow,
    ExpectScreen,
    Minimise,
    Restore,
    Resize,
    Maximise,
    Background,
    Foreground,
    Quit,
  };
  int line = 0;
  Verb verb = Verb::Wait;
  double seconds = 0;          // wait; the time limit of the other waits
  Vec2 point;                  // click, press; the fractions of click-window; resize's size
  bool touch = false;          // press, press-object: by a finger rather than the mouse
  std::string name;            // wait-screen, wait-shown, wait-hidden, click-object, press-object,
                               // expect-screen, key
  std::filesystem::path file;  // screenshot, screenshot-window
};

class InputScript {
 public:
  // Every line that cannot be read adds "FILE:LINE: ..." to `problems`; nothing is returned
  // then.
  static std::optional<InputScript> parse(std::string_view text, std::string fileName,
                                          std::vector<std::string>& problems);
  static std::optional<InputScript> load(const std::filesystem::path& file,
                                         std::vector<std::string>& problems);

  const std::string& fileName() const { return fileName_; }
  const std::vector<InputStep>& steps() const { return steps_; }

  static constexpr double kDefaultTimeLimit = 30;

 private:
  std::string fileName_;
  std::vector<InputStep> steps_;
};

}  // namespace tr::sdl
