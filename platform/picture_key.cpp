/*
 * Reduces what is shown to one 64-bit number by feeding values in a fixed order into a running
 * hash. pictureKey takes the current screen and then the drawnKey of each object walkShown visits.
 * Addresses of screens and objects go in too, so a key has meaning only within the running
 * process.
 */
#include "platform/picture_key.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/elements.h"
#include "platform/scene_walk.h"

namespace tr {

namespace {

// FNV-1a, 64 bits: quick, and ample against two different frames meeting by chance.
class Digest {
 public:
  void add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash_ = (hash_ ^ ((v >> (8 * i)) & 0xff)) * 0x100000001b3ull;
    }
  }
  void add(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);  // the page's library has no std::bit_cast yet
    add(static_cast<uint64_t>(bits));
  }
  void add(std::string_view s) {
    // The length marks where the text ends: "ab" then "c" feeds 2, a, b, 1, c, while "a" then "bc"
    // feeds 1, a, 2, b, c.
    add(static_cast<uint64_t>(s.size()));
    for (char c : s) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  }
  void add(const Rect& r) {
    add(r.x);
    add(r.y);
    add(r.w);
    add(r.h);
  }
  // Finer than any display's 8 bits a channel, so two colours drawn apart never share a key.
  void add(const Color& c) {
    for (float v : {c.r, c.g, c.b, c.a}) {
      // NaN is caught first because std::clamp would pass it through to lround. An alpha of 1.5
      // becomes 1 and adds 4096; 0.5 adds 2048.
      const float clamped = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
      add(static_cast<uint64_t>(std::lround(clamped * 4096.0f)));
    }
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t drawnKey(const Placed& placed) {
  Digest d;
  d.add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(placed.object)));
  d.add(placed.rect);
  d.add(placed.scale);
  d.add(placed.clip);
  for (const auto& c : placed.object->components()) {
    if (const auto* image = dynamic_cast<const ImageElement*>(c.get())) {
      // The leading 1, 2 or 3 keeps different kinds of content apart. The type is spelled out
      // because a plain int fits the integer and float overloads equally.
      d.add(uint64_t{image->sprite ? 1u : 3u});  // no picture: a filled rectangle
      if (image->sprite) d.add(std::string_view(image->sprite->source));
      d.add(image->color);
    } else if (const auto* text = dynamic_cast<const TextElement*>(c.get())) {
      d.add(uint64_t{2});
      d.add(std::string_view(text->text));
      d.add(text->fontSize);
      d.add(text->color);
    }
  }
  return d.value();
}

uint64_t pictureKey(const Engine& engine) {
  Digest d;
  const Screen* screen = engine.currentScreen();
  d.add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(screen)));
  if (screen) {
    d.add(screen->canvasSize.x);
    d.add(screen->canvasSize.y);
  }
  walkShown(engine, [&](const Placed& placed) { d.add(drawnKey(placed)); });
  return d.value();
}

// Hashes both from a fresh start, so swapping the arguments changes the input.
uint64_t combineKeys(uint64_t key, uint64_t next) {
  Digest d;
  d.add(key);
  d.add(next);
  return d.value();
}

}  // namespace tr
