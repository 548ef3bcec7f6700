#include <cstdio>

#include "app/commands.h"

namespace tr::app {

int runScript(const CommandContext&) {
  std::fputs("threerooms: this command is not available yet\n", stderr);
  return 2;
}

}  // namespace tr::app
