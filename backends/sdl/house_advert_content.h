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
  struct Interstitial {
    std::string picture;  // fills the window
    std::string close;    // the close control
    std::string headline;
    std::string body;
  };
  Banner banner;
  Interstitial interstitial;

  // The file's content, or nothing with one message a problem in `problems`, each naming
  // the file and what is wrong. Picture sources must be plain relative paths under
  // pictures/ (no "..", no absolute path).
  static std::optional<HouseAdvertContent> load(const std::filesystem::path& file,
                                                std::vector<std::string>& problems);
};

}  // namespace tr::sdl
