#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace tr {

struct HandlerInfo;

// Delayed calls of named handlers. A call is due at the frame time it was asked at plus its
// delay; due calls run in due order, ties in the order they were asked. Nothing cancels a
// call; a call whose component was discarded with its screen is dropped when it falls due.
//
// A pass runs only the calls that were already queued when it began, so a call asked with
// delay 0 from a tap handler runs later in the same frame (taps come before the pass), and
// one asked from a delayed call, a start or an update runs in the next frame's pass.
class Scheduler {
 public:
  void schedule(double due, Ref<Component> target, const HandlerInfo& handler);
  // Runs every call due at `now` that was queued before this pass began. Returns how many ran.
  size_t runDue(double now);
  size_t pending() const { return heap_.size(); }
  // Drops every waiting call: for a tool that puts a whole screen back as it was at a moment
  // when nothing waited.
  void clear() { heap_.clear(); }
  // When the earliest waiting call is due; infinity when none waits.
  double nextDue() const;
  // How many calls of the handler named `handler` on `target` are waiting.
  size_t pendingFor(const Component& target, std::string_view handler) const;

 private:
  struct Call {
    double due;
    uint64_t seq;
    Ref<Component> target;
    const HandlerInfo* handler;
  };
  static bool later(const Call& a, const Call& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
  std::vector<Call> heap_;
  uint64_t nextSeq_ = 0;
};

}  // namespace tr
