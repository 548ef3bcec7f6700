#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"
#include "game/puzzles/button_pass_manager.h"
#include "game/shared/int_field.h"

// Every puzzle of ButtonPassManager as a row of data: which fields it works on, the lock that
// stops it, its handlers' names, its solution or its transition tables. The routines that
// play each kind are in button_pass_manager.cpp; nothing here is per-puzzle code.

namespace tr {

using LockFlag = IntField<MoveManager>;
using Counter = int32_t ButtonPassManager::*;
using States = std::vector<int32_t> ButtonPassManager::*;
using Objects = std::vector<ObjectRef> ButtonPassManager::*;
using Object = ObjectRef ButtonPassManager::*;
using Pictures = std::vector<SpriteRef> ButtonPassManager::*;
using Sound = ClipRef ButtonPassManager::*;

// One step of a sequence: the puzzle result moves from `from` to `to`.
struct Step {
  int32_t from = 0;
  int32_t to = 0;
};

// What one button does to a counter: the listed steps, and `otherwise` for every other old
// value (0 for most buttons, 1 for those that also begin the sequence).
struct Transitions {
  std::array<Step, 4> steps{};
  std::size_t count = 0;
  int32_t otherwise = 0;

  constexpr int32_t next(int32_t from) const {
    for (std::size_t i = 0; i < count; ++i) {
      if (steps[i].from == from) return steps[i].to;
    }
    return otherwise;
  }
};

constexpr Transitions moves(std::initializer_list<Step> steps, int32_t otherwise) {
  Transitions t;
  for (const Step& s : steps) t.steps[t.count++] = s;
  t.otherwise = otherwise;
  return t;
}

constexpr int kMaxElements = 6;

// Symbol dials and colour puzzles: a row of pictures, each turned one step through the first
// `cycle` pictures of its own array (the dials of a set share one), and the row solved when
// every element shows its solution picture.
struct PictureRow {
  std::string_view name;
  Objects elements;
  std::array<Pictures, kMaxElements> pictures{};
  int count = 0;
  std::size_t cycle = 0;
  LockFlag guard = nullptr;
  std::array<int, kMaxElements> solution{};
  // Handler of element k (from 1): prefix followed by k.
  std::string_view handlerPrefix;
};

// Button pads: each press flashes its pressed picture for 0.2 s and moves buttonNo.
struct Pad {
  std::string_view name;
  Objects pressed;
  int buttons = 0;
  LockFlag guard = nullptr;
  Sound sound = nullptr;
  std::string_view restore;
  std::array<Transitions, kMaxElements> presses{};
  std::string_view handlerPrefix;
};

// Button code locks: one picture that shows the pressed button for 0.2 s; a press while it
// shows one is ignored. No lock stops them.
struct CodeLock {
  std::string_view name;
  Object picture = nullptr;
  Pictures pictures = nullptr;
  int buttons = 0;
  std::array<std::string_view, 4> handlers{};
  std::string_view restore;
  std::array<Transitions, 4> presses{};
  // Once right it takes no further press while the player stays in its view (the count,
  // cleared by every step away, says so): a lock with no try control of its own, whose
  // sixth press is its try, must not be undone by the press after.
  bool holdsOnceRight = false;
};

// Candles and lamps: each press with their item held out (see ItemManager::holdsOut) lights
// one more; the fourth lit one puts them all out again 0.18 s later.
struct LightRow {
  std::string_view name;
  States lit = nullptr;
  Objects pictures = nullptr;
  int count = 0;
  LockFlag guard = nullptr;
  Sound sound = nullptr;
  int item = 0;  // the match, the oil
  std::string_view reset;
  // Whether the counters move before the lighting (candles) or after it (lamps). Nothing of
  // the lighting reads them, but the order is kept as the puzzles were designed.
  bool countsFirst = false;
  std::array<Transitions, 4> first{};   // buttonNo
  std::array<Transitions, 4> second{};  // buttonNo2, when `countsTwice`
  bool countsTwice = false;
  std::string_view handlerPrefix;
};

// Lamp toggle panels and the flip puzzle: six pictures switched on and off by their buttons;
// after each switch buttonNo becomes 1 when the states match `pattern`, and otherwise stays
// (panels) or becomes 0 (the cards).
struct ToggleRow {
  std::string_view name;
  States states = nullptr;
  Objects pictures = nullptr;
  int count = 0;
  LockFlag guard = nullptr;
  std::array<int32_t, kMaxElements> pattern{};
  bool mismatchClears = false;
  std::string_view handlerPrefix;
};

std::span<const PictureRow> pictureRows();
std::span<const Pad> pads();
std::span<const CodeLock> codeLocks();
std::span<const ToggleRow> toggleRows();
// The flip puzzle's row of toggleRows().
const ToggleRow& cards();
const LightRow& candles();
const LightRow& lamps();

// The OK button's combination: Change1_Go element i must show Change1_Sp picture kOk[i].
inline constexpr std::array<int, 4> kOkCombination{3, 2, 5, 7};

// Pressed pictures and the code locks' buttons show for this long; the candles and lamps go
// out this long after the fourth is lit.
inline constexpr float kPressedSeconds = 0.2f;
inline constexpr float kLightsOutSeconds = 0.18f;

}  // namespace tr
