#pragma once

namespace tr::bench {

// Seconds since this process started. A launcher that puts its clock (nanoseconds since the
// epoch, `date +%s%N`) into TR_BENCH_SPAWN_NS just before starting the program gives the
// exact figure, counting the loading of the program and its libraries; without it the
// kernel's start time is used, which is good to 10 ms.
double secondsSinceProcessStart();

// The resident memory of this process (VmRSS of /proc/self/status), in megabytes; -1 when it
// cannot be read.
double residentMegabytes();

// The most resident memory this process has had so far (VmHWM), in megabytes; -1 when it
// cannot be read.
double peakResidentMegabytes();

}  // namespace tr::bench
