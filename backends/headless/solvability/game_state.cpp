/*
 * Turns the state of a running game into a flat row of 32-bit words and puts such a row back. The
 * codec first walks the current screen to lay out slots; capture and restore then follow those
 * slots in the same order, with the store's keys and values after them and the components' private
 * values last. Strings and sprites appear as ids from the codec's own string table, so words mean
 * something only to the codec that captured them, and restoring needs a screen with the same
 * layout as at capture. The remaining functions find which words belong to an object or field,
 * name a word, and reduce words or store contents to hashes.
 */
#include "backends/headless/solvability/game_state.h"

#include <algorithm>
#include <cstring>

#include "platform/registry.h"
#include "platform/scene_object.h"
#include "platform/screen.h"

namespace tr::solvability {

namespace {

// Copies the bits instead of converting the number, so floatOf gives back exactly the same float.
// As words, 0.0f and -0.0f differ although they compare equal as floats.
uint32_t bitsOf(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
float floatOf(uint32_t u) {
  float f = 0;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// This marker and the next sit at the very top of the 32-bit range, while string ids count up from
// 0, so neither is mistaken for a real sprite id.
constexpr uint32_t kNoSprite = 0xffffffffu;
// A sprite the layout does not list is made in code; its address is all that tells it, so
// it is neither told apart nor put back.
constexpr uint32_t kCodeSprite = 0xfffffffeu;

// Visits every object of the screen, hidden ones too, parents before children.
template <class F>
void eachObject(const Screen& screen, F&& f) {
  // A lambda cannot call itself by name, so a local struct carries the recursion. The fixed
  // visiting order matters: word positions are handed out in it.
  struct Walk {
    F& f;
    void operator()(SceneObject& o) {
      f(o);
      for (const auto& c : o.children()) (*this)(*c);
    }
  } walk{f};
  for (const auto& root : screen.roots) walk(*root);
}

// Reads a component's private values out into words, or writes them back from them.
class PrivateWords : public PrivateState {
 public:
  // Pass either `out` to capture or `in` to restore, with the other null; `in_` alone decides the
  // direction. `at` is the index of the first word to read and plays no part when capturing.
  PrivateWords(StateCodec& codec, Words* out, const Words* in, size_t at)
      : codec_(codec), out_(out), in_(in), at_(at) {}
  bool restoring() const override { return in_ != nullptr; }
  void value(int32_t& v) override {
    if (in_ == nullptr) {
      out_->push_back(static_cast<uint32_t>(v));
    } else {
      // Reading past the end yields 0 (an empty string in text) instead of failing, and the
      // position still advances.
      v = at_ < in_->size() ? static_cast<int32_t>((*in_)[at_]) : 0;
      ++at_;
    }
  }
  void text(std::string& s) override {
    if (in_ == nullptr) {
      out_->push_back(codec_.internString(s));
    } else {
      s = at_ < in_->size() ? codec_.string((*in_)[at_]) : std::string();
      ++at_;
    }
  }
  size_t at() const { return at_; }

 private:
  StateCodec& codec_;
  Words* out_;
  const Words* in_;
  size_t at_;
};

}  // namespace

// An id is the string's position in strings_, which only grows here, so words captured long ago
// can still be turned back into text.
uint32_t StateCodec::internString(const std::string& s) {
  auto it = stringIds_.find(s);
  if (it != stringIds_.end()) return it->second;
  const auto id = static_cast<uint32_t>(strings_.size());
  strings_.push_back(s);
  stringIds_.emplace(s, id);
  return id;
}

// Rebuilds the layout only when the screen changes. The serial is compared as well as the pointer,
// because a later screen can be allocated at the address of an earlier one. The slots keep raw
// pointers into the screen's objects and components, so they must not be used once those are gone;
// hence every user of the slots for a live screen calls this first.
void StateCodec::learn(const Screen& screen) {
  if (learnt_ == &screen && learntSerial_ == screen.serial()) return;
  learnt_ = &screen;
  learntSerial_ = screen.serial();
  spriteIds_.clear();
  for (const auto& [id, sprite] : screen.sprites) {
    const uint32_t n = internString(id);
    spriteIds_[sprite.get()] = n;
    // Indexed by string id, which sprites share with all other strings, so the entries between
    // sprite ids stay empty.
    if (spritesById_.size() <= n) spritesById_.resize(n + 1);
    spritesById_[n] = sprite;
  }
  slots_.clear();
  components_.clear();
  slotOfObject_.clear();
  slotOfField_.clear();
  uint32_t word = 0;
  std::string name;
  // Gives the slot the next free word and the current `name`. An object whose first field is an
  // Int gets word 0 for active, 1 to 3 for position and 4 for the Int.
  auto add = [&](Kind kind, void* at, uint32_t width) {
    slots_.push_back(Slot{kind, at, word, name});
    word += width;
  };
  eachObject(screen, [&](SceneObject& o) {
    name = o.name();
    slotOfObject_[&o] = static_cast<uint32_t>(slots_.size());
    add(Kind::Active, &o, 1);
    add(Kind::Position, &o, 3);
    for (const auto& c : o.components()) {
      // Listed before the type check, so a component without type information still has its
      // private values captured and restored.
      components_.push_back(c.get());
      const TypeInfo* type = c->type();
      if (type == nullptr) continue;
      for (const FieldInfo& field : type->fields()) {
        void* at = field.address(*c);
        name = o.name() + "." + type->name() + "." + field.name;
        slotOfField_[at] = static_cast<uint32_t>(slots_.size());
        switch (field.kind) {
          case FieldKind::Int:
            add(Kind::Int, at, 1);
            break;
          case FieldKind::IntArray:
            // One word for the length, then one for each element. The first words of later slots
            // are computed from the length at this moment; capture and restore instead step
            // through the words in turn and use the stored length.
            add(Kind::IntArray, at,
                1 + static_cast<uint32_t>(static_cast<std::vector<int32_t>*>(at)->size()));
            break;
          case FieldKind::Float:
            add(Kind::Float, at, 1);
            break;
          case FieldKind::Bool:
            add(Kind::Bool, at, 1);
            break;
          case FieldKind::String:
            add(Kind::String, at, 1);
            break;
          case FieldKind::Color:
            add(Kind::Color, at, 4);
            break;
          case FieldKind::Sprite:
            add(Kind::Sprite, at, 1);
            break;
          // Fields of other kinds take no words, so they are neither captured nor restored.
          default:
            break;
        }
      }
    }
  });
  objectWords_ = word;
}

uint32_t StateCodec::spriteId(const void* sprite) {
  if (sprite == nullptr) return kNoSprite;
  auto it = spriteIds_.find(sprite);
  return it == spriteIds_.end() ? kCodeSprite : it->second;
}

void StateCodec::capture(const Engine& engine, const MemoryStore& store, Words& out) {
  out.clear();
  const Screen* screen = engine.currentScreen();
  if (screen != nullptr) {
    learn(*engine.currentScreen());
    // Taken by reference and not const, since string and sprite slots remember their last word to
    // save a table lookup on the next capture.
    for (Slot& s : slots_) {
      switch (s.kind) {
        case Kind::Active:
          out.push_back(static_cast<SceneObject*>(s.at)->activeSelf() ? 1u : 0u);
          break;
        case Kind::Position: {
          const Vec3& p = static_cast<SceneObject*>(s.at)->position();
          out.push_back(bitsOf(p.x));
          out.push_back(bitsOf(p.y));
          out.push_back(bitsOf(p.z));
          break;
        }
        case Kind::Int:
          out.push_back(static_cast<uint32_t>(*static_cast<int32_t*>(s.at)));
          break;
        case Kind::IntArray: {
          const auto& v = *static_cast<std::vector<int32_t>*>(s.at);
          out.push_back(static_cast<uint32_t>(v.size()));
          for (int32_t x : v) out.push_back(static_cast<uint32_t>(x));
          break;
        }
        case Kind::Float:
          out.push_back(bitsOf(*static_cast<float*>(s.at)));
          break;
        case Kind::Bool:
          out.push_back(*static_cast<bool*>(s.at) ? 1u : 0u);
          break;
        case Kind::String: {
          const auto& text = *static_cast<std::string*>(s.at);
          // lastSeen serves only as a "lastWord is set" mark here. The text itself is compared,
          // because a string can change in place without its address changing.
          if (s.lastSeen == nullptr || strings_[s.lastWord] != text) {
            s.lastWord = internString(text);
            s.lastSeen = &s;
          }
          out.push_back(s.lastWord);
          break;
        }
        case Kind::Color: {
          const Color& k = *static_cast<Color*>(s.at);
          out.push_back(bitsOf(k.r));
          out.push_back(bitsOf(k.g));
          out.push_back(bitsOf(k.b));
          out.push_back(bitsOf(k.a));
          break;
        }
        case Kind::Sprite: {
          const void* sprite = static_cast<SpriteRef*>(s.at)->get();
          // Null is looked up each time: it would otherwise match the lastSeen of a slot not yet
          // filled, whose lastWord means nothing.
          if (sprite != s.lastSeen || sprite == nullptr) {
            s.lastWord = spriteId(sprite);
            s.lastSeen = sprite;
          }
          out.push_back(s.lastWord);
          break;
        }
      }
    }
  }
  // Sorting and interning the store's keys is the costly part, so an unchanged store reuses the
  // words of last time.
  if (storeUnchanged(store)) {
    out.insert(out.end(), storeWords_.begin(), storeWords_.end());
    capturePrivate(screen != nullptr, out);
    return;
  }
  std::vector<std::pair<uint32_t, int32_t>> values;
  values.reserve(store.values().size());
  for (const auto& [key, value] : store.values()) values.emplace_back(internString(key), value);
  // Sorted by key text, so equal contents give equal words whatever order the store lists them in.
  std::sort(values.begin(), values.end(),
            [this](const auto& x, const auto& y) { return strings_[x.first] < strings_[y.first]; });
  out.push_back(static_cast<uint32_t>(values.size()));
  for (const auto& [key, value] : values) {
    out.push_back(key);
    out.push_back(static_cast<uint32_t>(value));
  }
  // Keeps the count and the pairs just written: two keys make 1 + 2 * 2 = 5 words.
  storeWords_.assign(out.end() - static_cast<std::ptrdiff_t>(1 + 2 * values.size()), out.end());
  storeSeen_ = &store;
  storeCommits_ = store.stats().commits;
  capturePrivate(screen != nullptr, out);
}

// The commit count reveals changes already committed, and the pending check those not yet
// committed; both are needed before storeWords_ can stand for the store.
bool StateCodec::storeUnchanged(const MemoryStore& store) const {
  return &store == storeSeen_ && store.stats().commits == storeCommits_ &&
         !store.hasPendingChanges();
}

// Notes where each component's private words begin, for describe. Components that write nothing
// are left out, so no two entries share a start.
void StateCodec::capturePrivate(bool screenShown, Words& out) {
  if (screenShown) {
    PrivateWords visit(*this, &out, nullptr, 0);
    privateNames_.clear();
    for (Component* c : components_) {
      const size_t before = out.size();
      c->privateState(visit);
      if (out.size() != before) {
        privateNames_.emplace_back(static_cast<uint32_t>(before), c);
      }
    }
  }
}

// Reads the words in exactly the order capture wrote them; a case added or widened in one switch
// must be changed in the other too, or every later word is misread.
void StateCodec::restore(Engine& engine, MemoryStore& store, const Words& words) {
  size_t i = 0;
  const Screen* screen = engine.currentScreen();
  if (screen != nullptr) {
    learn(*engine.currentScreen());
    for (const Slot& s : slots_) {
      switch (s.kind) {
        case Kind::Active:
          static_cast<SceneObject*>(s.at)->setActive(words[i++] != 0);
          break;
        case Kind::Position: {
          Vec3 p;
          p.x = floatOf(words[i++]);
          p.y = floatOf(words[i++]);
          p.z = floatOf(words[i++]);
          static_cast<SceneObject*>(s.at)->setPosition(p);
          break;
        }
        case Kind::Int:
          *static_cast<int32_t*>(s.at) = static_cast<int32_t>(words[i++]);
          break;
        case Kind::IntArray: {
          auto& v = *static_cast<std::vector<int32_t>*>(s.at);
          v.resize(words[i++]);
          for (int32_t& x : v) x = static_cast<int32_t>(words[i++]);
          break;
        }
        case Kind::Float:
          *static_cast<float*>(s.at) = floatOf(words[i++]);
          break;
        case Kind::Bool:
          *static_cast<bool*>(s.at) = words[i++] != 0;
          break;
        case Kind::String: {
          auto& text = *static_cast<std::string*>(s.at);
          const std::string& wanted = strings_[words[i++]];
          if (text != wanted) text = wanted;
          break;
        }
        case Kind::Color: {
          Color& k = *static_cast<Color*>(s.at);
          k.r = floatOf(words[i++]);
          k.g = floatOf(words[i++]);
          k.b = floatOf(words[i++]);
          k.a = floatOf(words[i++]);
          break;
        }
        case Kind::Sprite: {
          const uint32_t id = words[i++];
          auto& ref = *static_cast<SpriteRef*>(s.at);
          if (id == kNoSprite) {
            ref = SpriteRef();
          } else if (id != kCodeSprite && ref.get() != spritesById_[id].get()) {
            ref = spritesById_[id];
          }
          break;
        }
      }
    }
  }
  const uint32_t count = words[i];
  const auto first = words.begin() + static_cast<std::ptrdiff_t>(i);
  const auto last = first + 1 + 2 * static_cast<std::ptrdiff_t>(count);
  // The store is rewritten only if it differs from the wanted words. The compared range includes
  // the count, so stores of different sizes never match.
  if (!storeUnchanged(store) || !std::equal(first, last, storeWords_.begin(), storeWords_.end())) {
    store.deleteAll();
    ++i;
    for (uint32_t n = 0; n < count; ++n) {
      const uint32_t key = words[i++];
      store.setInt(strings_[key], static_cast<int32_t>(words[i++]));
    }
    // The commit count is read after this commit, so the next capture or restore recognises the
    // store as unchanged.
    store.commit();
    storeWords_.assign(first, last);
    storeSeen_ = &store;
    storeCommits_ = store.stats().commits;
  }
  // Moves past the store words whether or not they were read above, since the private values start
  // right after them.
  i = static_cast<size_t>(last - words.begin());
  if (screen != nullptr) {
    PrivateWords visit(*this, nullptr, &words, i);
    for (Component* c : components_) c->privateState(visit);
  }
}

// Gives the object's active word and the word of each of its sprite fields, leaving out its
// position and other fields. The result is empty when no screen is shown or the object is not part
// of it.
std::vector<uint32_t> StateCodec::partWords(const Engine& engine, const SceneObject& object) {
  std::vector<uint32_t> out;
  if (engine.currentScreen() == nullptr) return out;
  learn(*engine.currentScreen());
  auto it = slotOfObject_.find(&object);
  if (it == slotOfObject_.end()) return out;
  out.push_back(slots_[it->second].firstWord);
  for (const auto& c : object.components()) {
    const TypeInfo* type = c->type();
    if (type == nullptr) continue;
    for (const FieldInfo& field : type->fields()) {
      if (field.kind != FieldKind::Sprite) continue;
      auto f = slotOfField_.find(field.address(*c));
      if (f != slotOfField_.end()) out.push_back(slots_[f->second].firstWord);
    }
  }
  return out;
}

std::vector<uint32_t> StateCodec::fieldWords(const Engine& engine, const Component& component,
                                             const std::string& field) {
  std::vector<uint32_t> out;
  if (engine.currentScreen() == nullptr) return out;
  learn(*engine.currentScreen());
  const FieldInfo* info = component.type() ? component.type()->field(field) : nullptr;
  if (info == nullptr) return out;
  // The cast only serves to compute the field's address, which is the lookup key; nothing is
  // written through it.
  auto f = slotOfField_.find(info->address(const_cast<Component&>(component)));
  if (f == slotOfField_.end()) return out;
  const Slot& s = slots_[f->second];
  uint32_t width = 1;
  if (s.kind == Kind::IntArray) {
    // Covers the length word as well: an array of 3 starting at word 10 gives 10, 11, 12 and 13.
    width = 1 + static_cast<uint32_t>(static_cast<std::vector<int32_t>*>(s.at)->size());
  }
  if (s.kind == Kind::Color) width = 4;
  for (uint32_t k = 0; k < width; ++k) out.push_back(s.firstWord + k);
  return out;
}

std::vector<uint32_t> StateCodec::wordsOfField(const Engine& engine, std::string_view type,
                                               std::string_view field) {
  std::vector<uint32_t> out;
  if (engine.currentScreen() == nullptr) return out;
  learn(*engine.currentScreen());
  // Walks in the order learn numbered the words, so the result is ascending, as keyOf needs for
  // its skip list.
  eachObject(*engine.currentScreen(), [&](SceneObject& o) {
    for (const auto& c : o.components()) {
      if (c->type() == nullptr || c->type()->name() != type) continue;
      for (uint32_t w : fieldWords(engine, *c, std::string(field))) out.push_back(w);
    }
  });
  return out;
}

// Private words are tried first because they lie after all the others; their starts come from the
// last capture with a screen shown. Searching from the back finds the last start not beyond the
// index: with slots starting at 0, 1 and 4, index 3 belongs to the one at 1.
std::string StateCodec::describe(uint32_t index) const {
  for (size_t n = privateNames_.size(); n-- > 0;) {
    if (privateNames_[n].first <= index) {
      return privateNames_[n].second->object().name() + " (private)";
    }
  }
  for (size_t n = slots_.size(); n-- > 0;) {
    if (slots_[n].firstWord <= index) return slots_[n].name;
  }
  return "?";
}

// Adds up one hash per key, so the order of the store's entries does not matter. An ignored key
// counts as if its value were 0, but its presence still counts. std::hash may differ between
// standard libraries, so the result is only good for comparing within one build.
uint64_t StateCodec::storeHash(const MemoryStore& store, const std::vector<std::string>& ignored) {
  uint64_t sum = 0;
  for (const auto& [key, stored] : store.values()) {
    const bool skip = std::find(ignored.begin(), ignored.end(), key) != ignored.end();
    const int32_t value = skip ? 0 : stored;
    uint64_t h = std::hash<std::string>{}(key)*0x9e3779b97f4a7c15ull;
    // Going through uint32_t keeps a negative value from filling the upper 32 bits with ones
    // before the multiplication.
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(value)) * 0xc2b2ae3d27d4eb4full;
    h ^= h >> 29;
    sum += h;
  }
  return sum;
}

namespace {
// Multiplying carries changes only towards higher bits, so the shifts bring them back down. Each
// step can be undone, so different inputs stay different.
inline uint64_t mix(uint64_t x) {
  x ^= x >> 31;
  x *= 0x7fb5d329728ea185ull;
  x ^= x >> 27;
  x *= 0x81dadef4bc2dd44dull;
  x ^= x >> 33;
  return x;
}
}  // namespace

// `skip` must be ascending and free of repeats: with {2, 2, 3} the second 2 would hide the 3, and
// word 3 would still count. The size goes into the first lane because an odd last word is paired
// with 0; without it {7} and {7, 0} would get the same key.
StateKey keyOf(const Words& words, const std::vector<uint32_t>& skip) {
  // Two lanes over pairs of words; the skipped words count as 0.
  uint64_t a = 0x243f6a8885a308d3ull ^ words.size();
  uint64_t b = 0x13198a2e03707344ull;
  size_t next = 0;  // into skip, which is sorted
  const size_t n = words.size();
  for (size_t i = 0; i < n; i += 2) {
    uint32_t w0 = words[i];
    uint32_t w1 = i + 1 < n ? words[i + 1] : 0;
    while (next < skip.size() && skip[next] < i) ++next;
    if (next < skip.size() && skip[next] == i) {
      w0 = 0;
      ++next;
    }
    // `next` is not advanced here; the loop at the start of the next pair drops the entry.
    if (next < skip.size() && skip[next] == i + 1) w1 = 0;
    const uint64_t v = (static_cast<uint64_t>(w0) << 32) | w1;
    a = (a ^ v) * 0x100000001b3ull;
    a ^= a >> 29;
    b = (b + v) * 0x9e3779b97f4a7c15ull;
    b ^= b >> 32;
  }
  return StateKey{mix(a), mix(b ^ a)};
}

}  // namespace tr::solvability
