#include <algorithm>
#include <iterator>

#include "game/inventory/item_manager.h"
#include "game/navigation/back_table.h"
#include "game/navigation/component_of.h"
#include "game/navigation/move_manager.h"
#include "game/rooms/rooms_tables.h"
#include "game/rooms/transitions.h"
#include "platform/devices.h"

// The hotspots' transitions and the test draw.

namespace tr {

namespace {

// What a lit close-up that will not open says, by the flag that shuts it; a flag not listed
// belongs to a thing with a line of its own (the plates, the glass doors) or says nothing.
struct ShutLine {
  IntField<ItemManager> item = nullptr;
  IntField<MoveManager> room = nullptr;
  std::string_view line;
  // A row for one hotspot only, before the rows for every hotspot shut by that flag.
  std::string_view handler = {};
};
constexpr ShutLine kShutLines[] = {
    // The grate's latch opens nothing: once the garden is done with it says so, rather than
    // leave the player to wonder whether the shut gate was theirs to open.
    {nullptr, &MoveManager::Kama2_In,
     "The latch opens nothing. The garden lies through the bars of the grate.", "AAATetugousipass"},
    // The study's things are done with once the garden door is open.
    {&ItemManager::key2_In, nullptr, "Nothing more to do here now. The garden door stands open."},
    // The hearth and the grate's close-ups, once both great pumpkins have the brew.
    {nullptr, &MoveManager::Kama2_In, "Nothing more to do there now."},
    // The plates, once the last key is in hand.
    {heldItem(23), nullptr, "Nothing more to do there now."},
    // The kitchen's and the yard's dice boxes, opened and emptied: the cake box once the skull
    // is taken, the offering box once the coins are.
    {heldItem(13), nullptr, "Nothing more to do there now."},
    {heldItem(25), nullptr, "Nothing more to do there now."},
    // The dresser's glass doors, until the key turns.
    {&ItemManager::key_In, nullptr, "The glass doors are locked."},
    // The shelf's side, until its screw is out.
    {&ItemManager::nezi3_In, nullptr, "A screw holds it fast."},
    // The pumpkin on the bookcase, until the clock opens it.
    {nullptr, lockFlag(4), "The lid will not come off."},
};

std::string_view shutLine(std::string_view handler, const Condition& c) {
  for (const ShutLine& row : kShutLines) {
    if (!row.handler.empty() && row.handler != handler) continue;
    if ((c.kind == Condition::Kind::ItemIs && row.item && c.item == row.item) ||
        (c.kind == Condition::Kind::RoomIs && row.room && c.room == row.room)) {
      return row.line;
    }
  }
  return {};
}

}  // namespace

void MoveManager::runTransition(const Transition& row) {
  const ItemManager* held = items();
  for (const Condition& c : row.conditions) {
    if (holds(c, *this, held)) continue;
    if (const std::string_view line = shutLine(row.handler, c); !line.empty()) sayLine(line);
    return;
  }
  const bool opened = row.lock == nullptr || this->*row.lock == 1;
  if (!row.view.empty()) wallNo_ = std::string(opened ? row.view : row.closedView);

  const auto playClip = [&] {
    if (row.clip != nullptr) play(this->*row.clip);
  };
  switch (row.step) {
    case TransitionStep::Show:
      playClip();
      Display();
      break;
    case TransitionStep::SoundWhenOpened:
      if (opened) playClip();
      Display();
      break;
    case TransitionStep::Fade:
      startFade(fadeSequences()[0], row.roomChanges);
      playClip();
      Display();
      break;
    case TransitionStep::ShowLater:
      invoke(row.later, row.laterSeconds);
      break;
    case TransitionStep::PowerSwitch:
      Display();
      playClip();
      NoBack_In = 1;
      invoke(row.later, row.laterSeconds);
      break;
    case TransitionStep::LowerCover:
      Display();
      NoBack_In = 0;
      break;
    case TransitionStep::Pause:
      invoke(row.later, row.laterSeconds);
      NoBack_In = 1;
      break;
  }
}

bool MoveManager::canStillReach(std::string_view view) const {
  const ItemManager* held = items();
  // The rooms' flags only rise as the game goes on: a way that waits for a flag to rise may
  // still open, one that wants a flag at 0 that has risen never will again.
  const auto mayOpen = [&](const Transition& row) {
    return std::all_of(
        std::begin(row.conditions), std::end(row.conditions), [&](const Condition& c) {
          return c.kind == Condition::Kind::NotHolding || c.value != 0 || holds(c, *this, held);
        });
  };
  // Up the way back to the wall: each view on it must have a way in that may open, if any
  // hotspot leads there at all (the lock openers' and items' views have none).
  for (std::string_view at = view; !at.empty(); at = parentOf(at)) {
    bool led = false;
    bool opens = false;
    for (const Transition& row : transitions()) {
      if (row.view != at && row.closedView != at) continue;
      led = true;
      opens = opens || mayOpen(row);
    }
    if (led && !opens) return false;
  }
  return true;
}

// The draw hands out 1 to 6 once each, in random order, and only marks Sumi_in: a number left
// in a lock flag would open lock 1 without its puzzle, or leave it for ever unopenable.
void MoveManager::AATest_0() {
  if (Sumi_in.size() < 7) return;
  for (int n = 1; n <= 6; ++n) {
    if (Sumi_in[static_cast<size_t>(n)] == 0) {
      Test_1();
      return;
    }
  }
}

void MoveManager::Test_1() {
  const int32_t drawn = random().range(1, 7);
  SUMI(drawn);
  Display();
}

void MoveManager::SUMI(int32_t drawn) {
  int32_t& mark = Sumi_in[static_cast<size_t>(drawn)];
  if (mark != 0) {
    AATest_0();
  } else {
    mark = 1;
  }
}

}  // namespace tr
