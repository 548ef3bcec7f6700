/*
 * Compares the sizes of the layout's arrays with the largest index the puzzle tables lead to, and
 * adds one message for each registered array that is too short. checkLayout works in two passes:
 * it first walks the tables and notes a needed length under the address of each member vector,
 * then walks the registered fields and looks each one up by that same address. The address is what
 * ties a member pointer in a table to a field name in the message.
 */
#include <algorithm>
#include <map>
#include <string>

#include "game/puzzles/button_pass_manager.h"
#include "game/puzzles/puzzle_tables.h"

// How long the layout's arrays must be: worked out from the same tables the handlers play, so
// that the check can never fall behind a puzzle.

namespace tr {

namespace {

// A pair for one array: its actual size and the longest length asked of it so far.
struct Need {
  std::size_t have = 0;
  std::size_t need = 0;
};

class Needs {
 public:
  // Several rows may ask about one array, so the largest demand wins. Change1_Go is asked for 3
  // entries by its dial row and for 4 by the OK combination, and ends at 4.
  template <class T>
  void atLeast(const std::vector<T>& array, std::size_t length) {
    Need& n = byAddress_[&array];
    n.have = array.size();
    n.need = std::max(n.need, length);
  }
  // Gives null for an address no table mentioned, which the caller takes as nothing to check.
  const Need* of(const void* address) const {
    auto it = byAddress_.find(address);
    return it == byAddress_.end() ? nullptr : &it->second;
  }

 private:
  // Keyed by untyped address so that vectors of numbers, objects and pictures fit in one map; the
  // keys are only compared, not read through.
  std::map<const void*, Need> byAddress_;
};

}  // namespace

void ButtonPassManager::checkLayout(std::vector<std::string>& problems) const {
  Needs needs;
  for (const PictureRow& row : pictureRows()) {
    needs.atLeast(this->*row.elements, static_cast<std::size_t>(row.count));
    for (int e = 0; e < row.count; ++e) {
      const auto i = static_cast<std::size_t>(e);
      // The array must cover both the whole cycle and the solution picture. Indexes start at 0, so
      // solution 7 needs 8 entries.
      needs.atLeast(this->*row.pictures[i],
                    std::max(row.cycle, static_cast<std::size_t>(row.solution[i]) + 1));
    }
  }
  needs.atLeast(Change1_Go, kOkCombination.size());
  for (int picture : kOkCombination) {
    needs.atLeast(Change1_Sp, static_cast<std::size_t>(picture) + 1);
  }
  for (const Pad& pad : pads()) {
    needs.atLeast(this->*pad.pressed, static_cast<std::size_t>(pad.buttons));
  }
  for (const CodeLock& lock : codeLocks()) {
    // One entry more than there are buttons: a lock with 4 buttons needs 5 pictures.
    needs.atLeast(this->*lock.pictures, static_cast<std::size_t>(lock.buttons) + 1);
  }
  // The two rows are listed by address because an initializer list cannot hold references.
  for (const LightRow* row : {&candles(), &lamps()}) {
    needs.atLeast(this->*row->lit, static_cast<std::size_t>(row->count));
    needs.atLeast(this->*row->pictures, static_cast<std::size_t>(row->count));
  }
  for (const ToggleRow& row : toggleRows()) {
    needs.atLeast(this->*row.states, static_cast<std::size_t>(row.count));
    needs.atLeast(this->*row.pictures, static_cast<std::size_t>(row.count));
  }

  // Reported in the order of the fields, under their layout names.
  const TypeInfo* info = type();
  if (info == nullptr) return;
  // Asking a field for its address takes a non-const object; the object is not changed through it
  // here.
  auto& self = const_cast<ButtonPassManager&>(*this);
  for (const FieldInfo& field : info->fields()) {
    const Need* n = needs.of(field.address(self));
    // Longer arrays than needed are accepted; only a shortage is reported.
    if (n == nullptr || n->have >= n->need) continue;
    problems.push_back(field.name + " has " + std::to_string(n->have) +
                       " entries; the puzzles use " + std::to_string(n->need));
  }
}

}  // namespace tr
