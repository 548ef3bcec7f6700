#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/int_field.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace tr {

class ButtonPassManager;
class ItemManager;
class SoundPlayer;
struct Dial;
struct FadeSequence;
struct LockOpening;
struct Look;
struct Transition;

// The locks there are, numbered from 1.
inline constexpr int kLockCount = 25;

// The game screen's main controller, on the object "MoveManager": which view is shown, the
// room flags, and the handlers behind the arrows and the rooms' hotspots. Its member
// functions live in game/navigation/ (views, turning, back, start-up, frame update) and in
// game/rooms/ (the rooms' handlers); the fields are public because the layout fills them
// and the other controllers read and write the integers.
class MoveManager : public Component {
 public:
  MoveManager();

  // Fields in declaration order; see describe() for the names the layout uses.
  std::vector<int32_t> Sumi_in;
  // Lock N open (1) or not (0): the layouts' and the store's t1open .. t25open, indexed by
  // the lock's number; [0] stands for no lock and stays 0.
  std::array<int32_t, kLockCount + 1> lockOpen{};
  static std::array<int32_t, kLockCount + 1>& family(MoveManager& m) { return m.lockOpen; }
  static const std::array<int32_t, kLockCount + 1>& family(const MoveManager& m) {
    return m.lockOpen;
  }
  int32_t kakure_In = 0;
  int32_t Kama1_In = 0;
  int32_t Kama2_In = 0;
  int32_t BGM_In = 0;
  int32_t NoBack_In = 0;
  int32_t NoBack2_In = 0;
  int32_t Back2_In = 0;

 private:
  Ref<SoundPlayer> audioSource_;

 public:
  int32_t door = 0;

 private:
  std::string wallNo_;

 public:
  ObjectRef move;
  ObjectRef LeftRightBack;
  // The other controllers, found by name when the screen starts; the layouts call these
  // links "conect" (the SikakeManager, which no screen has), "conect2" and "conect3".
  ObjectRef sikakeLink;
  ObjectRef itemsLink;
  ObjectRef puzzlesLink;
  ObjectRef Clear_fadeout;
  ObjectRef Clear_fadein;
  ObjectRef BGM;
  ObjectRef BGM2;
  ObjectRef Title_Clear;
  ObjectRef OPENURL_Gamen;
  ObjectRef Congratulation;
  ObjectRef DoorMove_Go;
  ObjectRef No_Back;
  ObjectRef Fade_Go;
  ObjectRef Fade2_Go;
  ObjectRef Book1_Go;
  ObjectRef PObake_Go;
  ObjectRef Rasinban_Go;
  ObjectRef Tokei1_Go;
  ObjectRef Tokei1ok_Go;
  ObjectRef Tokei2_Go;
  ObjectRef Tokei2ok_Go;
  ObjectRef Kama1_Go;
  ObjectRef Kama1Hiki_Go;
  ObjectRef Kama1Hiki2_Go;
  ObjectRef Kama2_Go;
  ObjectRef Kama2Hiki_Go;
  ObjectRef T9open_Go;
  std::vector<SpriteRef> DoorMove_Sp;
  std::vector<SpriteRef> Fade_Sp;
  std::vector<SpriteRef> Fade2_Sp;
  std::vector<SpriteRef> Book1_Sp;
  std::vector<SpriteRef> Rasinban_Sp;
  std::vector<SpriteRef> Tokei1_Sp;
  std::vector<SpriteRef> Tokei2_Sp;
  ClipRef unlock;
  ClipRef open;
  ClipRef get;
  ClipRef push1;
  ClipRef push2;
  ClipRef lastunlock;
  ClipRef tetugousi_Oto;
  ClipRef clearsong;
  ClipRef book_Oto;
  ClipRef Gi_Oto;
  ClipRef Kusa_Oto;
  ClipRef Kabotya_Oto;
  // A lock's answers to a try that does not open it: waiting for something, or wrong.
  ClipRef refuse;
  ClipRef wrong;
  // Footsteps on the cellar stairs, under the fade that takes the player down or up.
  ClipRef steps;
  // The strip over the view that says a line about a thing tapped (its text is its child's).
  ObjectRef RoomLine_Go;
  // The last door drawn unlocked over the wall while `door` is 1: pictures 0 and 1 take turns
  // (its light, dimmer and brighter) until it is tapped again, then 2 to 5 swing it open.
  ObjectRef LastDoor_Go;
  std::vector<SpriteRef> LastDoor_Sp;
  static constexpr int kLastDoorPictures = 6;

  // Registers every field and handler under its layout name.
  static void describe(TypeBuilder<MoveManager>& type);

  const std::string& wallNo() const { return wallNo_; }
  // Whether the player can still come to `view`: false once a step on the way to it is shut
  // for good by what has happened (the study's close-ups behind the opened garden door). A
  // way still waiting for something to happen counts as open, and so does a test on the
  // selected item: another selection is a tap away.
  bool canStillReach(std::string_view view) const;
  // The screen's other controllers, or nullptr where the screen has none.
  ItemManager* items() const;
  ButtonPassManager* puzzles() const;

  void start() override;
  void update(float frameTime) override;
  void checkLayout(std::vector<std::string>& problems) const override;
  // The garden door's swing, the ending begun, the last try's answer still to give, the
  // presses shown since the last try, the room changes the running fades still carry and
  // the room lines still to be taken away. The last door's light taking turns only shows
  // itself and is left out.
  void privateState(PrivateState& state) override;

  // Moves the world panel so that the view named in wallNo fills the screen; a name
  // outside the catalogue leaves the panel where it is.
  void Display();
  void PushButtonRight();
  void PushButtonLeft();
  void PushButtonBack();
  // Marks that the next step back from a shared close-up takes its other way.
  void AAABack2();
  // Clears the 28 saved room flags; the store follows at the next frame.
  void All();

  // The rooms' handlers (game/rooms/). The hotspot transitions, the lock openers and the
  // steps of the fades, the door and the dials are registered from tables and have no
  // member function of their own name.
  void AATest_0();
  void AButton_Pass_Open4();
  void AButton_Move();
  // The garden door swings open as its key turns (the key's use calls it).
  void swingGardenDoor();
  void AApushButton_Door();
  void AAAFADE_0();
  void AAAFADE2_0();
  void AAAKama1();
  void AAAKama2();
  void AAPush_Book1_1();
  // A tap on the drawing of the left (0) or right (1) page of the spread shown.
  void lookAtPage(int half);
  void AAPush_Book1_2();
  void CLEAR_Display();
  void congratulation();
  void OPENURL();
  void AAPush_Another();
  void AAPush_Review();
  void AABgmOnOff();
  // Bound after a lock's opener on its try control: a try that did not open the lock is
  // answered with its sound and, for a moment, the view's sign of it ("Waits_<VIEW>" when
  // the lock waits for something, "Wrong_<VIEW>" for a wrong answer).
  void AAnswer_Try();
  // The same for the candles and the lamps, whose opener runs on every light: answered once
  // the last of them is lit, a whole try made.
  void AAnswer_Lit();
  // Bound after each press of a button lock: the press is entered as a lit pip in the view's
  // row "Attempt_<VIEW>", so the player sees the attempt (a press the lock swallowed is not);
  // the row empties, and the count with it, at the next try and whenever a view is shown. A
  // press past the row's length is answered as a wrong try and starts the entry again.
  void AMark_Attempt();
  // Bound after AMark_Attempt on a code lock with no try control, whose full row of pips is
  // its try: the right code says the lock is set (its light shows it), a wrong one is
  // answered as a wrong try and the entry starts again; a press on the set lock says so.
  void AAnswer_Entry();
  // Called by the item bar when the item held out to a thing has no use there: the thing's
  // own look, if the tap had one, is said as well.
  void sayHeldLook();

 private:
  // Registers the rooms' handlers (game/rooms/register_rooms.cpp).
  static void describeRooms(TypeBuilder<MoveManager>& type);
  void runTransition(const Transition& row);
  void openLock(const LockOpening& lock);
  void TOPEN4_2();
  void doorStep(int step);
  // Keeps the garden door's picture true to its lock: a resumed game shows the unlocked door
  // open at once; a reset lock shows it closed again.
  void placeGardenDoor();
  // Starts a fade whose middle frame may make only the room changes in `changes` (a mask of
  // the fade rules), so that each hotspot's fade carries its own change and no other.
  void startFade(const FadeSequence& fade, uint8_t changes);
  void fadeStep(const FadeSequence& fade, int step);
  void turnDial(const Dial& dial);
  void dimDial(const Dial& dial);
  void Test_1();
  void SUMI(int32_t drawn);
  void cauldronEvent();

  // The room changes still to be made by the middle frames of running first fades, oldest
  // first: chains started together reach their middle frames in the order they started.
  std::deque<uint8_t> fadeChanges_;
  // What the last try of a lock came to, until its try control answers it.
  enum class TryResult : uint8_t { None, Opened, Wrong, Waiting };
  TryResult lastTry_ = TryResult::None;
  // What a waiting lock's try says, set with `lastTry_`.
  std::string_view waitLine_;
  ObjectRef shownSign_;
  // A thing's line, while its condition holds; the strip goes once the last line has had its
  // time.
  void look(const Look& row);
  // A tap on a locked thing, or on the view that leads to it, with the item that opens it
  // held out: the item is used there and then, as a tap on its keyhole would.
  // `turned` is the flag the use sets: once it is, the item is no longer wanted there.
  void useHeldOnLock(int item, IntField<ItemManager> turned, std::string_view use);
  void sayLook(const Look& row, bool rattle);
  void ForgetHeldLook();
  // The look of the thing tapped with an item held out, until the tap is over.
  const Look* heldLook_ = nullptr;
  void sayLine(std::string_view line, bool rattle = true);
  void HideRoomLine();
  int pendingLineHides_ = 0;
  // The line last said, as it was written (the strip shows it broken over lines).
  std::string roomLine_;
  bool doorOpen_ = false;
  // Set after the first frame: from then on an unlocking is shown by the door's swing.
  bool doorPlaced_ = false;
  // The pips lit for the presses since the last try, and the view that shows them.
  std::string marksView_;
  size_t marks_ = 0;
  void clearMarks();
  // Shows the object `name` of the current view for `seconds`.
  void showSign(const std::string& name, float seconds);
  void HideSign();
  // The clock will not hold the right time until the compass sits in its stand.
  void ClockHandsBack();
  // The ending runs once; the door's later taps do not start it again.
  bool endingStarted_ = false;
  // The unlocked door's picture, and its one running chain of steps (see LastDoor_Go).
  int lastDoorPicture_ = 0;
  int lastDoorTicks_ = 0;
  void LastDoorStep();

  // Shows the view now: wallNo becomes `view`, then Display.
  void showView(std::string_view view);
  void turn(int steps);
  void placeFrameObjects();
  // Plays a clip once through the controller's own sound player, when it has one.
  void play(const ClipRef& clip) const;
};

// Lock `number`'s open flag, for tables that point at it.
constexpr IntField<MoveManager> lockFlag(int number) {
  return IntField<MoveManager>::numbered(number);
}

}  // namespace tr
