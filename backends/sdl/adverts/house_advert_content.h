#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tr::sdl {

// What the house adverts show, from assets/adverts/house_adverts.json: the game's own
// messages and pictures, nothing fetched and nothing collected.
struct HouseAdvertContent {
  struct Banner {
    std::string picture;                // a picture source, "pictures/adverts/banner.svg"
    std::vector<std::string> messages;  // shown in turn
    double secondsPerMessage = 6;
  };
  // A rectangle of the full-screen picture that a text is written into, in the picture's
  // own units: left, top, width, height.
  struct Box {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
  };
  struct Interstitial {
    std::string picture;  // fills the window
    std::string close;    // the close control
    std::string tag;      // what the frame calls the page: that it is an advert
    std::string headline;
    std::string body;
    double width = 0;  // the picture's size in the units of its boxes
    double height = 0;
    Box tagBox;
    Box headlineBox;
    Box bodyBox;
  };
  Banner banner;
  Interstitial interstitial;

  // The file's content, or nothing with one message a problem in `problems`, each naming
  // the file and what is wrong. Picture sources must be plain relative paths under
  // pictures/ (no "..", no absolute path); the full-screen advert's text boxes must lie
  // within its picture's size.
  static std::optional<HouseAdvertContent> load(const std::filesystem::path& file,
                                                std::vector<std::string>& problems);
};

}  // namespace tr::sdl
