#include "platform/log.h"

#include <cstdio>

namespace tr {

void StderrLog::message(std::string_view text) {
  std::fprintf(stderr, "threerooms: %.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace tr
