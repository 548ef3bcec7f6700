/*
 * Holds the answers and wiring of the puzzles as constant rows, which ButtonPassManager's routines
 * read through member pointers. Picture and toggle rows carry a target state that is compared
 * after a press; pads, code locks and lights carry transition tables that move a counter instead.
 * All of them report through the same buttonNo. The rows have static storage, so the spans and
 * references handed out here stay valid for as long as the registered handlers hold them.
 */
#include "game/puzzles/puzzle_tables.h"

namespace tr {

namespace {

using B = ButtonPassManager;
using M = MoveManager;

// The dials of a set all turn through the set's one symbol array.
constexpr std::array<Pictures, kMaxElements> shared(Pictures pictures) {
  std::array<Pictures, kMaxElements> all{};
  // Fills all six slots, though a row reads just its first `count`; Change1, with three dials,
  // uses slots 0 to 2.
  for (auto& p : all) p = pictures;
  return all;
}

// Solutions are picture indexes from 0 and must stay below `cycle`, or turning could not reach
// them: Change1 is right when its dials show pictures 7, 2 and 0 of 8. Row order matters as well,
// because dialsShowAnswer stops at the first row with the lock's flag: Change1 has to stay ahead
// of Iroiro2 and Iroiro3, which share lockFlag(1).
constexpr PictureRow kPictureRows[] = {
    // Symbol dials.
    {"Change1",
     &B::Change1_Go,
     shared(&B::Change1_Sp),
     3,
     8,
     lockFlag(1),
     {7, 2, 0},
     "APush_Change1_"},
    {"Change2",
     &B::Change2_Go,
     shared(&B::Change2_Sp),
     3,
     5,
     lockFlag(2),
     {2, 0, 4},
     "APush_Change2_"},
    {"Change3",
     &B::Change3_Go,
     shared(&B::Change3_Sp),
     6,
     3,
     lockFlag(3),
     {0, 1, 0, 0, 2, 1},
     "APush_Change3_"},
    {"Change4",
     &B::Change4_Go,
     shared(&B::Change4_Sp),
     3,
     3,
     lockFlag(6),
     {2, 2, 1},
     "APush_Change4_"},
    {"Change5",
     &B::Change5_Go,
     shared(&B::Change5_Sp),
     4,
     4,
     lockFlag(8),
     {2, 1, 0, 3},
     "APush_Change5_"},
    {"Change6",
     &B::Change6_Go,
     shared(&B::Change6_Sp),
     3,
     11,
     lockFlag(15),
     {9, 5, 7},
     "AAPush_Change6_"},
    // Colour puzzles: every element has pictures of its own.
    {"Iroiro1",
     &B::Iroiro1_Go,
     {&B::Iroiro1_1_Sp, &B::Iroiro1_2_Sp, &B::Iroiro1_3_Sp},
     3,
     8,
     lockFlag(11),
     {1, 7, 6},
     "APush_Iroiro1_"},
    {"Iroiro2",
     &B::Iroiro2_Go,
     {&B::Iroiro2_1_Sp, &B::Iroiro2_2_Sp, &B::Iroiro2_3_Sp, &B::Iroiro2_4_Sp},
     4,
     6,
     lockFlag(1),
     {3, 5, 5, 5},
     "Push_Iroiro2_"},
    {"Iroiro3",
     &B::Iroiro3_Go,
     {&B::Iroiro3_1_Sp, &B::Iroiro3_2_Sp, &B::Iroiro3_3_Sp, &B::Iroiro3_4_Sp},
     4,
     6,
     lockFlag(1),
     {3, 5, 5, 5},
     "Push_Iroiro3_"},
};

// Entry k of the transitions belongs to button k + 1. Tika1 pressed 1, 2, 1, 2, 2 counts 1, 2, 3,
// 4, 5, while pressing 2 at count 2 finds no step and falls to 0. A button with `otherwise` 1
// restarts the count at 1 instead. One button holds at most four steps; a fifth would not compile
// in this constexpr table.
constexpr Pad kPads[] = {
    {"Tika1",
     &B::Tika1_Go,
     2,
     lockFlag(5),
     &B::push2,
     "TIKA1_MODORU",
     {moves({{2, 3}}, 1), moves({{1, 2}, {3, 4}, {4, 5}}, 0)},
     "APush_Tika1_"},
    {"Tika2",
     &B::Tika2_Go,
     4,
     lockFlag(7),
     &B::push2,
     "TIKA2_MODORU",
     {moves({{4, 5}}, 1), moves({{3, 4}, {5, 6}}, 0), moves({{1, 2}}, 0), moves({{2, 3}}, 0)},
     "APush_Tika2_"},
    {"Tika3",
     &B::Tika3_Go,
     6,
     lockFlag(10),
     &B::push2,
     "TIKA3_MODORU",
     {moves({}, 1), moves({{5, 6}}, 0), moves({{3, 4}}, 0), moves({{4, 5}}, 0), moves({{2, 3}}, 0),
      moves({{1, 2}}, 0)},
     "APush_Tika3_"},
    {"Tika4",
     &B::Tika4_Go,
     2,
     lockFlag(12),
     &B::push2,
     "TIKA4_MODORU",
     {moves({{1, 2}, {4, 5}}, 0), moves({{0, 1}, {2, 3}, {3, 4}, {5, 6}}, 1)},
     "APush_Tika4_"},
    {"Tika5",
     &B::Tika5_Go,
     2,
     lockFlag(13),
     &B::push2,
     "TIKA5_MODORU",
     {moves({{0, 1}, {4, 5}}, 0), moves({{1, 2}, {2, 3}, {3, 4}, {5, 6}}, 1)},
     "APush_Tika5_"},
    {"Tika6",
     &B::Tika6_Go,
     2,
     lockFlag(14),
     &B::push1,
     "TIKA6_MODORU",
     {moves({{0, 1}, {3, 4}}, 0), moves({{1, 2}, {2, 3}, {4, 5}}, 1)},
     "APush_Tika6_"},
};

// Button2 and Button3 are the same lock in two places.
constexpr std::array<Transitions, 4> kFourButtonCode{
    moves({{0, 1}, {4, 5}}, 0), moves({{1, 2}, {5, 6}}, 0), moves({{2, 3}, {4, 5}}, 0),
    moves({{3, 4}, {4, 5}}, 0)};

// A code is whole at count 6, the value pressCodeLock tests for. Button1 gets there by 1, 1, 2, 1,
// 1, 2; without its final `true` another press of 1 would drop the count from 6 to 1.
constexpr CodeLock kCodeLocks[] = {
    {"Button1",
     &B::Button1_Go,
     &B::Button1_Sp,
     2,
     {"AButton1_1", "AButtonPass1_2"},
     "Button1_MODORU",
     {moves({{0, 1}, {1, 2}, {3, 4}, {4, 5}}, 1), moves({{2, 3}, {5, 6}}, 0)},
     true},
    {"Button2",
     &B::Button2_Go,
     &B::Button2_Sp,
     4,
     {"ButtonPass2_1", "ButtonPass2_2", "ButtonPass2_3", "ButtonPass2_4"},
     "Button2_MODORU",
     kFourButtonCode},
    {"Button3",
     &B::Button3_Go,
     &B::Button3_Sp,
     4,
     {"ButtonPass3_1", "ButtonPass3_2", "ButtonPass3_3", "ButtonPass3_4"},
     "ButtonPass3_MODORU",
     kFourButtonCode},
};

// A lit candle cannot be pressed again, so a slip lasts for the round: 3 then 2 drops the count
// from 1 to 0, and candle 3, the one that counts from 0, is already lit. Candle_Miss then starts
// over.
constexpr LightRow kCandles{
    "Candle",
    &B::Candle_In,
    &B::Candle_Go,
    4,
    lockFlag(16),
    &B::fire_Oto,
    12,
    "Candle_Miss",
    true,
    // Candles 1 to 4; lit in the order 3, 1, 2, 4 they count up to 4.
    {moves({{1, 2}}, 0), moves({{2, 3}}, 0), moves({{0, 1}}, 0), moves({{3, 4}}, 0)},
    {},
    false,
    "AAPush_Candle_",
};

// Every press moves both counters, each by its own table. From 0 and 0, the order 2, 4, 3, 1 ends
// with buttonNo 4 and buttonNo2 0; the order 4, 1, 3, 2 ends with 1 and 4.
constexpr LightRow kLamps{
    "Tentou1",
    &B::Tentou1_In,
    &B::Tentou1_Go,
    4,
    lockFlag(9),
    &B::water,
    8,
    "OTYAMISS",
    false,
    // Lamps 1 to 4: the order 2, 4, 3, 1 counts buttonNo up to 4, the order 4, 1, 3, 2
    // counts buttonNo2 up to 4.
    {moves({{3, 4}}, 0), moves({{0, 1}}, 0), moves({{2, 3}}, 0), moves({{1, 2}}, 0)},
    {moves({{1, 2}}, 0), moves({{3, 4}}, 0), moves({{2, 3}}, 0), moves({{0, 1}}, 0)},
    true,
    "APush_Tentou1_",
};

// In the panels' pattern the first picture is off and the other five on.
constexpr ToggleRow kToggleRows[] = {
    {"Tentou2",
     &B::Tentou2_In,
     &B::Tentou2_Go,
     6,
     lockFlag(1),
     {0, 1, 1, 1, 1, 1},
     false,
     "Push_Tentou2_"},
    {"Tentou3",
     &B::Tentou3_In,
     &B::Tentou3_Go,
     6,
     lockFlag(1),
     {0, 1, 1, 1, 1, 1},
     false,
     "Push_Tentou3_"},
    {"Tentou4",
     &B::Tentou4_In,
     &B::Tentou4_Go,
     6,
     lockFlag(1),
     {0, 1, 1, 1, 1, 1},
     false,
     "Push_Tentou4_"},
    // The cards: solved when all six lie unturned again.
    {"Omoteura",
     &B::Omoteura_In,
     &B::Omoteura_Go,
     6,
     lockFlag(1),
     {0, 0, 0, 0, 0, 0},
     true,
     "Push_Omoteura_"},
};

}  // namespace

std::span<const PictureRow> pictureRows() {
  return kPictureRows;
}
std::span<const Pad> pads() {
  return kPads;
}
std::span<const CodeLock> codeLocks() {
  return kCodeLocks;
}
std::span<const ToggleRow> toggleRows() {
  return kToggleRows;
}
const ToggleRow& cards() {
  // The index is the position of the Omoteura row, so a row inserted before it has to change this
  // number too.
  return kToggleRows[3];
}
const LightRow& candles() {
  return kCandles;
}
const LightRow& lamps() {
  return kLamps;
}

}  // namespace tr
