#include "bench/sdl/process_stats.h"

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace tr::bench {

namespace {

double clockSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

double secondsSinceProcessStart() {
  if (const char* spawn = std::getenv("TR_BENCH_SPAWN_NS"); spawn && *spawn) {
    const double at = std::strtod(spawn, nullptr) * 1e-9;
    return clockSeconds(CLOCK_REALTIME) - at;
  }
  // Field 22 of /proc/self/stat: the start time in clock ticks after boot. The command name
  // (field 2) may hold spaces, so count from the closing parenthesis.
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  const double ticks = std::strtod(field.c_str(), nullptr);
  return clockSeconds(CLOCK_BOOTTIME) - ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

namespace {

double statusMegabytes(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field, 0) == 0) {
      return std::strtod(line.c_str() + field.size(), nullptr) / 1024.0;  // the file counts kB
    }
  }
  return -1;
}

}  // namespace

double residentMegabytes() {
  return statusMegabytes("VmRSS:");
}

double peakResidentMegabytes() {
  return statusMegabytes("VmHWM:");
}

}  // namespace tr::bench
