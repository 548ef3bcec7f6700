#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/inventory/item_manager.h"
#include "platform/types.h"

// The inventory's rules as data: what uses up each item, which items need more than a tap,
// which item each use wants, which flag shows which room objects, where the frame sits and
// how the cauldrons run. The handlers read these tables and repeat none of them.

namespace tr {

class MoveManager;

using ItemFlag = IntField<ItemManager>;
using RoomFlag = IntField<MoveManager>;

inline constexpr int kSlotCount = 10;

// Slot K's image element and its pictures are element K - 1 of these.
extern const ObjectRef ItemManager::*const kSlotIcons[kSlotCount];
extern std::vector<SpriteRef> ItemManager::*const kSlotPictures[kSlotCount];

// One test of a flag against a value: an ItemManager flag, or a MoveManager one when
// `room` is set.
struct FlagTest {
  ItemFlag item = nullptr;
  RoomFlag room = nullptr;
  int32_t value = 1;
};

// Up to three flag tests: holds when any of them holds (with `every`, when all of them do); an
// empty condition never holds.
struct FlagCondition {
  FlagTest tests[3];
  int count = 0;
  bool every = false;
};

// What item N is for: whether anything uses it at all, what tells that it has been used (or
// is held by the room: the skull on its stand, the ingredients in the cauldrons), and what
// keeps a used item in the bar all the same (put down where it is taken back from).
struct ItemPurpose {
  bool hasUse;
  FlagCondition usedUp;
  FlagCondition keptInBar;
};
// item N's purpose is kItemPurposes[N - 1].
extern const ItemPurpose kItemPurposes[kItemCount];
bool itemUsedUp(const ItemManager& items, const MoveManager* rooms, int item);
bool itemKeptInBar(const ItemManager& items, const MoveManager* rooms, int item);

// The extra condition of a pick-up, beyond the item not being found yet.
enum class PickUpNeeds { Nothing, ItemHeldOut, RoomFlag };
struct PickUpRule {
  int item;
  PickUpNeeds needs;
  int heldOut;    // ItemHeldOut: this item held out (the ladle for the tin's handle)
  RoomFlag room;  // RoomFlag: this MoveManager flag is 1
  // Said by the item bar when a tap finds the item out of reach.
  std::string_view notYet;
};
// Only the items with an extra condition are listed.
extern const std::span<const PickUpRule> kPickUpRules;
const PickUpRule* pickUpRuleOf(int item);

// The pick-up objects: item N where it lies; Ari2 objects follow their namesakes.
struct PickUpObject {
  int item;
  ObjectRef ItemManager::*object;
};
extern const std::span<const PickUpObject> kPickUpObjects;

// One way a use handler can succeed: its flag must still be 0, its slot selected, its
// item found (0: any item of the slot) and, for the screws, the screwdriver made.
// The garden door's key swings the door open as it turns.
// What a use does next: hands over the last key, the iron plate, swings the garden door, or
// (a gem set) says that the hearth's fire has taken once both are in.
enum class FollowUp { None, LastKey, ThirdScrew, OpenDoor, GemSet };
inline constexpr std::string_view kHearthLitLine =
    "Both gems sit in the plaque. On the hearth, a fire takes.";
struct UseRule {
  std::string_view handler;
  ItemFlag flag;
  int32_t slot;
  int item;
  ItemFlag alsoNeeds;  // must be 1 as well, or nullptr
  ClipRef ItemManager::*clip;
  FollowUp followUp;
};
// The rows of one handler are tried in table order and the first that holds is taken.
extern const std::span<const UseRule> kUseRules;

// A use that also waits until these items (0: none) have been found; until then it is
// refused, and the item bar says why.
struct UseWait {
  std::string_view handler;
  int items[3];
  // What each awaited item is called when the door says what it still waits for: a hint of
  // its kind, never where it lies.
  std::string_view clues[3];
};
extern const std::span<const UseWait> kUseWaits;
inline constexpr std::string_view kWaitLine =
    "The key will not turn while something in this room is left undone.";

// A row of the room-object table: its objects are shown while its flags hold (all of them,
// or any one when `any` is set).
struct RoomObjectRow {
  ItemFlag flags[2];
  bool any;
  ObjectRef ItemManager::*objects[4];
};
extern const std::span<const RoomObjectRow> kRoomObjects;

// Where the selection frame sits for item_Flame_Set 0 to 10.
extern const Vec3 kFramePositions[kSlotCount + 1];

// A slot's other items in the hand are drawn small at its corner, and the close-up offers all
// of a slot's items in the hand as choices.
inline constexpr int kOthersPerSlot = 2;
inline constexpr int kCloseUpChoices = 3;

// The close-up panel's two places, and its special pictures.
inline constexpr Vec3 kCloseUpOpen{0, 40, 0};
inline constexpr Vec3 kCloseUpClosed{-500, 0, 0};
inline constexpr int kCakeSecondPicture = 38;
inline constexpr int kScrewdriverPicture = 39;
inline constexpr int kHalfBrewPicture = 40;

// One cauldron: what it takes, what it does to its flag, and the objects of its sequence.
struct CauldronRule {
  ItemFlag flag;
  int32_t flagBefore;  // the flag's value that lets the cauldron start
  int32_t slot;
  int item;  // the item it takes, held out; 0: any item of the slot
  bool needsEmeralds;
  bool saves;
  ObjectRef ItemManager::*animation;
  std::vector<SpriteRef> ItemManager::*pictures;
  int lastStep;  // KAMAn_2 .. KAMAn_<lastStep>
  // What it says to another item held out to it, and once it holds what it takes.
  std::string_view wants;
  std::string_view full;
};
// Cauldron n is kCauldrons[n - 1].
extern const CauldronRule kCauldrons[3];

// Said to an item held out to the first two cauldrons while the plaque lacks a gem.
inline constexpr std::string_view kColdHearthLine = "The alcove's plaque lacks its gems.";

inline constexpr float kCauldronFirstDelay = 1.0f;
inline constexpr float kCauldronPictureDelay = 0.15f;
inline constexpr float kCauldronEndDelay = 1.0f;
inline constexpr float kLastKeyDelay = 1.0f;
inline constexpr float kThirdScrewDelay = 0.21f;
// The brew, and the two items it was made of.
inline constexpr int kBrewItem = 18;
inline constexpr int kLastKeyItem = 23;
inline constexpr int kIronPlateItem = 29;

}  // namespace tr
