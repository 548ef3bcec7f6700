#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace tr {

// Values by key with a bound on their total size in bytes: adding past the bound lets go of
// the values used longest ago. What has been used since the last beginFrame() is never let
// go, even when it alone is over the bound: a frame that needs more than the bound gets it,
// instead of loading the same pictures again and again within one frame. Nor does adding
// let go of what the frame before used: the frame in progress is likely to draw it again
// further on, and would load it again, pushing out the next one (a new view would cost the
// whole screen). endFrame() brings the cache back within its bound. `release` is called for
// every value let go, including those still held when the cache goes.
template <class T>
class LruCache {
 public:
  using Release = std::function<void(T&)>;

  LruCache(size_t byteBound, Release release) : bound_(byteBound), release_(std::move(release)) {}
  ~LruCache() { clear(); }
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // From here on, what is used belongs to a new frame.
  void beginFrame() { ++frame_; }
  // Lets go of what this frame did not use until the cache is back within its bound.
  void endFrame() { trim(frame_); }

  // The value under `key`, now the most recently used; nullptr when absent.
  T* find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    it->second->frame = frame_;
    return &it->second->value;
  }

  // Whether `key` is held, without counting as a use.
  bool contains(const std::string& key) const { return index_.count(key) != 0; }

  // Adds or replaces the value under `key` and makes room for it.
  T& insert(const std::string& key, T value, size_t bytes) {
    if (auto it = index_.find(key); it != index_.end()) drop(it->second);
    entries_.push_front(Entry{key, std::move(value), bytes, frame_});
    index_[key] = entries_.begin();
    bytes_ += bytes;
    trim(frame_ > 0 ? frame_ - 1 : 0);
    return entries_.front().value;
  }

  void clear() {
    while (!entries_.empty()) drop(entries_.begin());
  }

  size_t bytes() const { return bytes_; }
  // Bytes of what has been used (or added) since the last beginFrame().
  size_t bytesInFrame() const {
    size_t sum = 0;
    for (const Entry& e : entries_) {
      if (e.frame == frame_) sum += e.bytes;
    }
    return sum;
  }
  size_t size() const { return entries_.size(); }
  size_t bound() const { return bound_; }
  // A new bound, kept to from the next endFrame() on.
  void setBound(size_t byteBound) { bound_ = byteBound; }

 private:
  struct Entry {
    std::string key;
    T value;
    size_t bytes;
    uint64_t frame;  // the last frame that used it
  };
  using Iterator = typename std::list<Entry>::iterator;

  // Lets go of values last used before frame `keepFrom` while over the bound.
  void trim(uint64_t keepFrom) {
    // Least recently used last: once the last one is to be kept, so are all the others.
    while (bytes_ > bound_ && !entries_.empty() && entries_.back().frame < keepFrom) {
      drop(std::prev(entries_.end()));
    }
  }

  void drop(Iterator it) {
    if (release_) release_(it->value);
    bytes_ -= it->bytes;
    index_.erase(it->key);
    entries_.erase(it);
  }

  size_t bound_;
  Release release_;
  size_t bytes_ = 0;
  uint64_t frame_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, Iterator> index_;
};

}  // namespace tr
