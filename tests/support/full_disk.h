#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

namespace tr::test {

// A disk that is full for this process: the file size limit is set to nothing, so any
// write that would grow a file fails (EFBIG) as on a full disk, and the signal that would
// otherwise kill the process is ignored. Undone by free() or at the end of its scope.
class FullDisk {
 public:
  FullDisk() = default;
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  ~FullDisk() { free(); }

  void fill() {
    if (full_) return;
    previousSignal_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previousLimit_);
    rlimit none = previousLimit_;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    full_ = true;
  }
  void free() {
    if (!full_) return;
    setrlimit(RLIMIT_FSIZE, &previousLimit_);
    signal(SIGXFSZ, previousSignal_);
    full_ = false;
  }

 private:
  bool full_ = false;
  rlimit previousLimit_{};
  sighandler_t previousSignal_ = SIG_DFL;
};

}  // namespace tr::test
