#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/memory_store.h"

namespace tr::solvability {

// Everything of a settled game screen that decides what the next tap does, as a row of
// words: for every object of the screen (in tree order) whether it is shown and where it
// sits, and every value field of its components (integers, numbers, strings, colours,
// sprites); then the store's keys and values. References to objects, clips and bindings
// are left out: the layout fixes them. Strings and sprites are kept as numbers into tables
// of their own, sprites by their layout id, so a state taken from one build of the screen
// can be put back onto another build of the same layout. Last come the values each component
// keeps outside its fields that decide a later tap (Component::privateState).
using Words = std::vector<uint32_t>;

class StateCodec {
 public:
  // Reads the current screen and the store into `out`.
  void capture(const Engine& engine, const MemoryStore& store, Words& out);
  // Puts a captured state back onto a screen built from the same layout.
  void restore(Engine& engine, MemoryStore& store, const Words& words);

  // Where an object's shown flag and pictures lie among the words of the current screen,
  // and where the elements of an integer array field do.
  std::vector<uint32_t> partWords(const Engine& engine, const SceneObject& object);
  std::vector<uint32_t> fieldWords(const Engine& engine, const Component& component,
                                   const std::string& field);

  // The words of field `field` of every component of type `type` on the current screen.
  std::vector<uint32_t> wordsOfField(const Engine& engine, std::string_view type,
                                     std::string_view field);

  // The word that stands for `sprite` in a Sprite field's place.
  uint32_t spriteWord(const void* sprite) { return spriteId(sprite); }

  // What word `index` of the current screen's states holds, for messages; for a private
  // value, as laid out by the last capture.
  std::string describe(uint32_t index) const;

  // Hash of the store's contents alone, in any order of its keys; the values of the keys in
  // `ignored` are left out.
  static uint64_t storeHash(const MemoryStore& store, const std::vector<std::string>& ignored = {});
  // Words of the current screen's objects; the store's follow them, then the components'
  // private values from privateStart().
  uint32_t objectWords() const { return objectWords_; }
  uint32_t privateStart(const Words& words) const {
    return objectWords_ >= words.size() ? static_cast<uint32_t>(words.size())
                                        : objectWords_ + 1 + 2 * words[objectWords_];
  }

  uint32_t internString(const std::string& s);
  const std::string& string(uint32_t id) const { return strings_[id]; }

 private:
  enum class Kind : uint8_t { Active, Position, Int, IntArray, Float, Bool, String, Color, Sprite };
  struct Slot {
    Kind kind;
    void* at;  // the field, or the object for Active and Position
    uint32_t firstWord;
    std::string name;  // object, or object.Type.field
    // The word last taken from a String or Sprite field, and what it was taken from: most
    // fields hold the same from one capture to the next, which then needs no lookup.
    const void* lastSeen = nullptr;
    uint32_t lastWord = 0;
  };
  // Learns the slots of the screen shown, once per build of it.
  void learn(const Screen& screen);
  uint32_t spriteId(const void* sprite);
  bool storeUnchanged(const MemoryStore& store) const;
  void capturePrivate(bool screenShown, Words& out);

  std::vector<std::string> strings_;
  std::unordered_map<std::string, uint32_t> stringIds_;
  const Screen* learnt_ = nullptr;
  uint64_t learntSerial_ = 0;  // a new screen may be built where the learnt one was
  uint32_t objectWords_ = 0;
  std::vector<Slot> slots_;
  std::vector<Component*> components_;  // in tree order, for their private values
  std::vector<std::pair<uint32_t, const Component*>> privateNames_;  // first word, whose
  // The store's words as last taken or put back, and its count of commits then: a store
  // no commit has changed since needs neither reading nor writing again.
  Words storeWords_;
  uint64_t storeCommits_ = UINT64_MAX;
  const MemoryStore* storeSeen_ = nullptr;
  std::unordered_map<const void*, uint32_t> slotOfObject_;  // object to its Active slot
  std::unordered_map<const void*, uint32_t> slotOfField_;   // field address to its slot
  std::unordered_map<const void*, uint32_t> spriteIds_;
  std::vector<SpriteRef> spritesById_;  // by string id
};

// A 128-bit hash of the words, with the words at `skip` read as 0.
struct StateKey {
  uint64_t a = 0;
  uint64_t b = 0;
  friend bool operator==(const StateKey&, const StateKey&) = default;
};
struct StateKeyHash {
  size_t operator()(const StateKey& k) const { return static_cast<size_t>(k.a ^ (k.b * 31)); }
};
StateKey keyOf(const Words& words, const std::vector<uint32_t>& skip = {});

}  // namespace tr::solvability
