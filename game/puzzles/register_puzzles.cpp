/*
 * Binds the names used by the layout and by delayed calls to ButtonPassManager's fields and
 * routines. registerPuzzleTypes adds the type and passes its builder to describe, which registers
 * the fields and then has describePuzzles walk the puzzle tables. Each table row yields one
 * handler per button, a small closure that passes the row and a zero-based index to the routine of
 * its kind. Resets are registered alongside, because the routines start them by name through
 * invoke.
 */
#include "game/puzzles/register_puzzles.h"

#include <string>

#include "game/puzzles/button_pass_manager.h"
#include "game/puzzles/puzzle_tables.h"

namespace tr {

namespace {

using B = ButtonPassManager;

// Layout names count from 1 while the routines count from 0, hence the i + 1 at the callers: index
// 0 of Change1 becomes "APush_Change1_1".
std::string numbered(std::string_view prefix, int number) {
  return std::string(prefix) + std::to_string(number);
}

}  // namespace

// One registration per button, each a call of its kind's routine with the row and the
// button's index.
void ButtonPassManager::describePuzzles(TypeBuilder<B>& type) {
  for (const PictureRow& row : pictureRows()) {
    for (int i = 0; i < row.count; ++i) {
      // The row is captured by reference, which holds because it lives in a static table; `i` must
      // be copied, since it changes with each pass and is gone after the loop.
      type.handler(numbered(row.handlerPrefix, i + 1), [&row, i](B& b) { b.turnPicture(row, i); });
    }
  }
  type.handler("AAPush_OK", &B::AAPush_OK);
  for (const LightRow* row : {&candles(), &lamps()}) {
    for (int i = 0; i < row->count; ++i) {
      // Here `row` is itself a loop variable, a pointer, so it is copied; a reference to it would
      // dangle once the loop ends.
      type.handler(numbered(row->handlerPrefix, i + 1), [row, i](B& b) { b.light(*row, i); });
    }
  }
  // These two names must match the `reset` entries of the candle and lamp rows, which light()
  // passes to invoke once all four are lit.
  type.handler("Candle_Miss", &B::Candle_Miss).handler("OTYAMISS", &B::OTYAMISS);
  for (const ToggleRow& row : toggleRows()) {
    for (int i = 0; i < row.count; ++i) {
      type.handler(numbered(row.handlerPrefix, i + 1), [&row, i](B& b) { b.toggle(row, i); });
    }
  }
  // No table row names this reset, so it is registered by hand.
  type.handler("Omoteura_Miss", &B::Omoteura_Miss);
  for (const Pad& pad : pads()) {
    for (int i = 0; i < pad.buttons; ++i) {
      type.handler(numbered(pad.handlerPrefix, i + 1), [&pad, i](B& b) { b.pressPad(pad, i); });
    }
    // pressPad invokes this same `restore` name after 0.2 s. One handler serves the whole pad, as
    // restorePad hides every pressed picture whichever button was used.
    type.handler(
        std::string(pad.restore), [&pad](B& b) { b.restorePad(pad); }, Access::Private);
  }
  for (const CodeLock& lock : codeLocks()) {
    for (int i = 0; i < lock.buttons; ++i) {
      // Code locks spell out each handler name, because a prefix and number would not fit them
      // all: Button1 has "AButton1_1" but "AButtonPass1_2".
      type.handler(std::string(lock.handlers[static_cast<std::size_t>(i)]),
                   [&lock, i](B& b) { b.pressCodeLock(lock, i); });
    }
    // Without this handler the pressed picture would stay up, and pressCodeLock ignores presses
    // until picture 0 shows again.
    type.handler(
        std::string(lock.restore), [&lock](B& b) { b.restoreCodeLock(lock); }, Access::Private);
  }
}

void ButtonPassManager::describe(TypeBuilder<ButtonPassManager>& type) {
  // The strings are the layout's names and the member pointers are ours, so renaming a member must
  // leave its string alone; the three links already differ.
  type.field("buttonNo", &B::buttonNo)
      .field("buttonNo2", &B::buttonNo2)
      .field("Tentou1_In", &B::Tentou1_In)
      .field("Tentou2_In", &B::Tentou2_In)
      .field("Tentou3_In", &B::Tentou3_In)
      .field("Tentou4_In", &B::Tentou4_In)
      .field("Omoteura_In", &B::Omoteura_In)
      .field("Candle_In", &B::Candle_In)
      .field("conect", &B::roomsLink)
      .field("conect2", &B::itemsLink)
      .field("conect3", &B::sikakeLink)
      .field("Button1_Go", &B::Button1_Go)
      .field("Button2_Go", &B::Button2_Go)
      .field("Button3_Go", &B::Button3_Go)
      .field("Candle_Go", &B::Candle_Go)
      .field("Change1_Go", &B::Change1_Go)
      .field("Change2_Go", &B::Change2_Go)
      .field("Change3_Go", &B::Change3_Go)
      .field("Change4_Go", &B::Change4_Go)
      .field("Change5_Go", &B::Change5_Go)
      .field("Change6_Go", &B::Change6_Go)
      .field("Iroiro1_Go", &B::Iroiro1_Go)
      .field("Iroiro2_Go", &B::Iroiro2_Go)
      .field("Iroiro3_Go", &B::Iroiro3_Go)
      .field("Tentou1_Go", &B::Tentou1_Go)
      .field("Tentou2_Go", &B::Tentou2_Go)
      .field("Tentou3_Go", &B::Tentou3_Go)
      .field("Tentou4_Go", &B::Tentou4_Go)
      .field("Tika1_Go", &B::Tika1_Go)
      .field("Tika2_Go", &B::Tika2_Go)
      .field("Tika3_Go", &B::Tika3_Go)
      .field("Tika4_Go", &B::Tika4_Go)
      .field("Tika5_Go", &B::Tika5_Go)
      .field("Tika6_Go", &B::Tika6_Go)
      .field("Omoteura_Go", &B::Omoteura_Go)
      .field("Ok_Go", &B::Ok_Go)
      .field("Button1_Sp", &B::Button1_Sp)
      .field("Button2_Sp", &B::Button2_Sp)
      .field("Button3_Sp", &B::Button3_Sp)
      .field("Change1_Sp", &B::Change1_Sp)
      .field("Change2_Sp", &B::Change2_Sp)
      .field("Change3_Sp", &B::Change3_Sp)
      .field("Change4_Sp", &B::Change4_Sp)
      .field("Change5_Sp", &B::Change5_Sp)
      .field("Change6_Sp", &B::Change6_Sp)
      .field("Iroiro1_1_Sp", &B::Iroiro1_1_Sp)
      .field("Iroiro1_2_Sp", &B::Iroiro1_2_Sp)
      .field("Iroiro1_3_Sp", &B::Iroiro1_3_Sp)
      .field("Iroiro1_4_Sp", &B::Iroiro1_4_Sp)
      .field("Iroiro2_1_Sp", &B::Iroiro2_1_Sp)
      .field("Iroiro2_2_Sp", &B::Iroiro2_2_Sp)
      .field("Iroiro2_3_Sp", &B::Iroiro2_3_Sp)
      .field("Iroiro2_4_Sp", &B::Iroiro2_4_Sp)
      .field("Iroiro3_1_Sp", &B::Iroiro3_1_Sp)
      .field("Iroiro3_2_Sp", &B::Iroiro3_2_Sp)
      .field("Iroiro3_3_Sp", &B::Iroiro3_3_Sp)
      .field("Iroiro3_4_Sp", &B::Iroiro3_4_Sp)
      .field("push1", &B::push1)
      .field("unlock", &B::unlock)
      .field("open", &B::open)
      .field("get", &B::get)
      .field("push2", &B::push2)
      .field("water", &B::water)
      .field("fire_Oto", &B::fire_Oto);
  describePuzzles(type);
  // AAPush_OK invokes this by name to hide Ok_Go again; it belongs to no table row.
  type.handler("CHANGE1_MODORU", &B::CHANGE1_MODORU, Access::Private);
}

void registerPuzzleTypes(Registry& registry) {
  auto type = registry.add<ButtonPassManager>("ButtonPassManager");
  ButtonPassManager::describe(type);
}

}  // namespace tr
