/*
 * Keeps delayed handler calls in a binary heap with the earliest at the front, and runs the due
 * ones in passes. Each call gets a rising sequence number, which both breaks ties between equal
 * due times and tells a pass which calls were queued before it began.
 */
#include "platform/scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/engine.h"
#include "platform/registry.h"

namespace tr {

namespace {
// Frame times add up in binary fractions (1/60 s does not); a call due within this much of
// the frame's time is due.
constexpr double kDueSlack = 1e-7;
}  // namespace

void Scheduler::schedule(double due, Ref<Component> target, const HandlerInfo& handler) {
  heap_.push_back(Call{due, nextSeq_++, std::move(target), &handler});
  std::push_heap(heap_.begin(), heap_.end(), later);
}

double Scheduler::nextDue() const {
  return heap_.empty() ? std::numeric_limits<double>::infinity() : heap_.front().due;
}

size_t Scheduler::pendingFor(const Component& target, std::string_view handler) const {
  return static_cast<size_t>(std::count_if(heap_.begin(), heap_.end(), [&](const Call& c) {
    return c.target.refersTo(&target) && c.handler->name == handler;
  }));
}

size_t Scheduler::runDue(double now) {
  // Calls queued by handlers during this pass get numbers from here up.
  const uint64_t limit = nextSeq_;
  std::vector<Call> askedDuringPass;
  size_t ran = 0;
  while (!heap_.empty() && heap_.front().due <= now + kDueSlack) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    // Taken off the heap before it runs, since the handler may schedule more calls and so reorder
    // or reallocate the heap.
    Call call = std::move(heap_.back());
    heap_.pop_back();
    if (call.seq >= limit) {
      // Held aside until the loop ends; pushed straight back, a due call would come to the front
      // again and the loop would never finish.
      askedDuringPass.push_back(std::move(call));
      continue;
    }
    Component* target = call.target.get();
    if (target == nullptr) continue;  // its screen is gone
    call.handler->run(*target);
    ++ran;
  }
  for (auto& call : askedDuringPass) {
    heap_.push_back(std::move(call));
    std::push_heap(heap_.begin(), heap_.end(), later);
  }
  return ran;
}

}  // namespace tr
