#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace tr::app {

// What every command gets: its own arguments (after the command's name), the program's
// registry, its asset folder and the folder of pictures cooked from the assets' SVGs.
struct CommandContext {
  std::vector<std::string> args;
  const Registry& registry;
  std::filesystem::path assetsDir;
  std::filesystem::path cookedDir;
};

// Each returns the process's exit status.
int runWindow(const CommandContext& ctx);         // no command: the game in a window
int runCheckLayout(const CommandContext& ctx);    // check-layout [FILE...]
int runCheckSounds(const CommandContext& ctx);    // check-sounds [FILE]
int runCheckSolvable(const CommandContext& ctx);  // check-solvable [--scenarios DIR] ...
int runScript(const CommandContext& ctx);         // run-script FILE [--data-dir DIR] [--seed N] ...
int runScreenshot(const CommandContext& ctx);  // screenshot [--screen NAME] [--script FILE] OUT.png

}  // namespace tr::app
