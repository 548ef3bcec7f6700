#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/int_field.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace tr {

class ItemManager;
class MoveManager;
class SoundPlayer;
struct CodeLock;
struct LightRow;
struct Pad;
struct PictureRow;
struct ToggleRow;

// The puzzle controller, on the object "ButtonPassManager": every code lock and picture
// puzzle of the rooms. It reports progress and success in buttonNo (and the lamp puzzle's
// second counter buttonNo2) and opens nothing itself; MoveManager's lock openers read the
// result. The puzzles are rows of the tables in puzzle_tables.cpp, each kind played by one
// routine here; the layout binds the handlers registered for them by name.
class ButtonPassManager : public Component {
 public:
  ButtonPassManager();

  // Fields in declaration order; see describe() for the names the layout uses.

  // The puzzle result: progress of a sequence puzzle, or the code of a solved one; 0 for
  // nothing. The lock openers and the back control set it back to 0.
  int32_t buttonNo = 0;
  // The lamp puzzle's second counter; read by the opener of lock 9.
  int32_t buttonNo2 = 0;
  // 1 = lamp lit, lamp on, card turned, candle lit.
  std::vector<int32_t> Tentou1_In;
  std::vector<int32_t> Tentou2_In;
  std::vector<int32_t> Tentou3_In;
  std::vector<int32_t> Tentou4_In;
  std::vector<int32_t> Omoteura_In;
  std::vector<int32_t> Candle_In;
  // The other controllers, found by name when the screen starts; the layouts call these
  // links "conect", "conect2" and "conect3" (the SikakeManager, looked up, never read).
  ObjectRef roomsLink;
  ObjectRef itemsLink;
  ObjectRef sikakeLink;
  ObjectRef Button1_Go;
  ObjectRef Button2_Go;
  ObjectRef Button3_Go;
  std::vector<ObjectRef> Candle_Go;
  std::vector<ObjectRef> Change1_Go;
  std::vector<ObjectRef> Change2_Go;
  std::vector<ObjectRef> Change3_Go;
  std::vector<ObjectRef> Change4_Go;
  std::vector<ObjectRef> Change5_Go;
  std::vector<ObjectRef> Change6_Go;
  std::vector<ObjectRef> Iroiro1_Go;
  std::vector<ObjectRef> Iroiro2_Go;
  std::vector<ObjectRef> Iroiro3_Go;
  std::vector<ObjectRef> Tentou1_Go;
  std::vector<ObjectRef> Tentou2_Go;
  std::vector<ObjectRef> Tentou3_Go;
  std::vector<ObjectRef> Tentou4_Go;
  std::vector<ObjectRef> Tika1_Go;
  std::vector<ObjectRef> Tika2_Go;
  std::vector<ObjectRef> Tika3_Go;
  std::vector<ObjectRef> Tika4_Go;
  std::vector<ObjectRef> Tika5_Go;
  std::vector<ObjectRef> Tika6_Go;
  std::vector<ObjectRef> Omoteura_Go;
  ObjectRef Ok_Go;
  std::vector<SpriteRef> Button1_Sp;
  std::vector<SpriteRef> Button2_Sp;
  std::vector<SpriteRef> Button3_Sp;
  std::vector<SpriteRef> Change1_Sp;
  std::vector<SpriteRef> Change2_Sp;
  std::vector<SpriteRef> Change3_Sp;
  std::vector<SpriteRef> Change4_Sp;
  std::vector<SpriteRef> Change5_Sp;
  std::vector<SpriteRef> Change6_Sp;
  std::vector<SpriteRef> Iroiro1_1_Sp;
  std::vector<SpriteRef> Iroiro1_2_Sp;
  std::vector<SpriteRef> Iroiro1_3_Sp;
  std::vector<SpriteRef> Iroiro1_4_Sp;  // belongs to no element
  std::vector<SpriteRef> Iroiro2_1_Sp;
  std::vector<SpriteRef> Iroiro2_2_Sp;
  std::vector<SpriteRef> Iroiro2_3_Sp;
  std::vector<SpriteRef> Iroiro2_4_Sp;
  std::vector<SpriteRef> Iroiro3_1_Sp;
  std::vector<SpriteRef> Iroiro3_2_Sp;
  std::vector<SpriteRef> Iroiro3_3_Sp;
  std::vector<SpriteRef> Iroiro3_4_Sp;
  ClipRef push1;
  ClipRef unlock;  // unlock, open and get are held for the layout; no puzzle plays them
  ClipRef open;
  ClipRef get;
  ClipRef push2;
  ClipRef water;
  ClipRef fire_Oto;

 private:
  Ref<SoundPlayer> audioSource_;
  bool lastPressIgnored_ = false;
  // What the last press of a code lock whose whole entry is its try came to (see CodeLock).
  bool lastPressHeld_ = false;
  bool lastPressSolved_ = false;

 public:
  // Registers every field and handler under its layout name; the families of numbered
  // handlers come from the puzzle tables.
  static void describe(TypeBuilder<ButtonPassManager>& type);

  void start() override;
  // Every array the handlers index must be at least as long as they index it.
  void checkLayout(std::vector<std::string>& problems) const override;

  // The OK button: buttonNo becomes 1 when the four pictures of Change1_Go show its own
  // combination. No lock stops it.
  void AAPush_OK();
  // Resets: every candle out and buttonNo 0 (also called by the opener of lock 16); every
  // lamp of the lamp puzzle out and both counters 0; every card back unturned.
  void Candle_Miss();
  void OTYAMISS();
  void Omoteura_Miss();
  // Whether every candle or every lamp of that row is lit: a whole try of it made.
  bool allLit(const LightRow& row) const;
  // Whether the last press of a pad or a code lock was swallowed (a code lock still showing
  // its previous press): it counted nothing, so it must not be marked as entered either.
  bool lastPressIgnored() const { return lastPressIgnored_; }
  // For a code lock that holds once right: whether the last press found it set already (the
  // press moved nothing), and whether it set it.
  bool lastPressHeld() const { return lastPressHeld_; }
  bool lastPressSolved() const { return lastPressSolved_; }
  // Whether the symbol dials of the lock with that flag show its answer now. The dials keep
  // their pictures when the player steps away, while every step clears `buttonNo`; a try
  // asks the dials, so a row left right opens when the player comes back to it.
  bool dialsShowAnswer(IntField<MoveManager> lock) const;

 private:
  // The numbered handlers of every puzzle, one per button, from the tables.
  static void describePuzzles(TypeBuilder<ButtonPassManager>& type);

  // One routine per kind of puzzle; `index` is the element, dial, lamp or button, from 0.
  void turnPicture(const PictureRow& row, int index);
  void pressPad(const Pad& pad, int index);
  void restorePad(const Pad& pad);
  void pressCodeLock(const CodeLock& lock, int index);
  void restoreCodeLock(const CodeLock& lock);
  void light(const LightRow& row, int index);
  void putOut(const LightRow& row);
  void toggle(const ToggleRow& row, int index);
  void showSolved(std::string_view puzzle, bool solved);

  // Hides Ok_Go again after a press.
  void CHANGE1_MODORU();

  // The lock guard: true while the lock (a flag of MoveManager) is still closed. Without a
  // MoveManager nothing is known to be closed, so guarded steps do nothing.
  bool lockClosed(IntField<MoveManager> flag) const;
  // The screen's other controllers, or nullptr where the screen has none: the rooms' lock
  // flags are read, and the item bar's selected slot and held items.
  MoveManager* rooms() const;
  ItemManager* items() const;
  bool checkRow(const PictureRow& row) const;
  void play(const ClipRef& clip) const;
};

}  // namespace tr
