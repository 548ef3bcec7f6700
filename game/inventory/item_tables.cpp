#include "game/inventory/item_tables.h"

#include <iterator>

#include "game/navigation/move_manager.h"

namespace tr {

using IM = ItemManager;
using MM = MoveManager;

// The leading const makes the icons read-only through this table; the const after the star fixes
// the entries themselves.
const ObjectRef ItemManager::*const kSlotIcons[kSlotCount] = {
    &IM::Item1_Icon, &IM::Item2_Icon, &IM::Item3_Icon, &IM::Item4_Icon, &IM::Item5_Icon,
    &IM::Item6_Icon, &IM::Item7_Icon, &IM::Item8_Icon, &IM::Item9_Icon, &IM::Item10_Icon,
};

std::vector<SpriteRef> ItemManager::*const kSlotPictures[kSlotCount] = {
    &IM::item1, &IM::item2, &IM::item3, &IM::item4, &IM::item5,
    &IM::item6, &IM::item7, &IM::item8, &IM::item9, &IM::item10,
};

namespace {

constexpr FlagTest is1(ItemFlag f) {
  return {f, nullptr, 1};
}
constexpr FlagTest room1(RoomFlag f) {
  return {nullptr, f, 1};
}
constexpr FlagCondition never() {
  return {};
}
constexpr FlagCondition any(FlagTest a) {
  return {{a}, 1};
}
constexpr FlagCondition any(FlagTest a, FlagTest b) {
  return {{a, b}, 2};
}
constexpr FlagCondition any(FlagTest a, FlagTest b, FlagTest c) {
  return {{a, b, c}, 3};
}
constexpr FlagCondition all(FlagTest a, FlagTest b, FlagTest c) {
  return {{a, b, c}, 3, true};
}

}  // namespace

namespace {

bool holds(const FlagTest& t, const ItemManager& items, const MoveManager* rooms) {
  int32_t value = 0;
  if (t.item != nullptr) {
    value = t.item.of(items);
  } else if (rooms != nullptr) {
    value = rooms->*t.room;
  }
  return value == t.value;
}

bool holds(const FlagCondition& c, const ItemManager& items, const MoveManager* rooms) {
  if (c.every) {
    for (int i = 0; i < c.count; ++i) {
      if (!holds(c.tests[i], items, rooms)) return false;
    }
    return c.count > 0;
  }
  for (int i = 0; i < c.count; ++i) {
    if (holds(c.tests[i], items, rooms)) return true;
  }
  return false;
}

}  // namespace

// What uses up each item. The bar ticks off the item a slot shows in front by its own use,
// so a slot's later item never arrives ticked because an earlier one was used.
const ItemPurpose kItemPurposes[kItemCount] = {
    {true, any(is1(&IM::tama_In)), never()},                       // 1 needle
    {true, any(is1(&IM::rasinban_In)), never()},                   // 2 compass
    {true, any(is1(&IM::key_In)), never()},                        // 3 key
    {true, any(is1(&IM::kama1_In), is1(&IM::kama3_In)), never()},  // 4 ladle
    // The screwdriver is done with once all three screws are out, in whatever order: ticked
    // off at the shelf's screw alone, it dropped behind the slot's other items while the
    // boxes' two screws still wanted it.
    {true, all(is1(&IM::nezi_In), is1(&IM::nezi2_In), is1(&IM::nezi3_In)), never()},  // 5 blade
    {true, any(is1(&IM::driba_In)), never()},                                         // 6 handle
    {true, any(is1(&IM::tama2_In)), never()},                                         // 7 cap
    {true, any(room1(lockFlag(9))), never()},                                         // 8 lamp oil
    {true, any(is1(&IM::key2_In)), never()},    // 9 second key
    {true, any(is1(&IM::tama3_In)), never()},   // 10 diamond
    {true, any(is1(&IM::cake_In)), never()},    // 11 cake
    {true, any(room1(lockFlag(16))), never()},  // 12 matches
    // On its stand the skull is ticked off but stays in the bar: it is taken back from there,
    // and the second cauldron still wants it.
    {true, any(is1(&IM::kama2_In), is1(&IM::kama3_In), is1(&IM::dokuro_In)),
     any(is1(&IM::dokuro_In))},                 // 13 skull
    {false, never(), never()},                  // 14 letter
    {false, never(), never()},                  // 15 portrait
    {true, any(is1(&IM::panel1_In)), never()},  // 16 emerald
    {true, any(is1(&IM::panel2_In)), never()},  // 17 emerald
    // The brew stays in the hand after the third cauldron: the garden's pumpkin still takes it.
    {true, any(room1(&MM::Kama2_In)), never()},  // 18 brew
    {true, any(is1(&IM::isu_In)), never()},      // 19 chair
    {true, any(is1(&IM::kasi1_In)), never()},    // 20 bonbon
    {true, any(is1(&IM::kasi3_In)), never()},    // 21 lollipop
    {true, any(is1(&IM::kasi2_In)), never()},    // 22 doughnut
    {true, any(room1(&MM::door)), never()},      // 23 last key
    {false, never(), never()},                   // 24 card
    {false, never(), never()},                   // 25 coins
    {false, never(), never()},                   // 26 quill
    {false, never(), never()},                   // 27 ring
    {false, never(), never()},                   // 28 bell
    {true, any(is1(&IM::tetuita_In)), never()},  // 29 iron plate
    {false, never(), never()},                   // 30 hourglass
};

bool itemUsedUp(const ItemManager& items, const MoveManager* rooms, int item) {
  if (item < 1 || item > kItemCount) return false;
  return holds(kItemPurposes[item - 1].usedUp, items, rooms);
}

bool itemKeptInBar(const ItemManager& items, const MoveManager* rooms, int item) {
  if (item < 1 || item > kItemCount) return false;
  return holds(kItemPurposes[item - 1].keptInBar, items, rooms);
}

namespace {

constexpr std::string_view kSweetHeld = "Stuck fast: the last door's panel holds it.";

constexpr PickUpRule kPickUpRuleTable[] = {
    {6, PickUpNeeds::ItemHeldOut, 4, nullptr,
     "Too deep in the tin to reach by hand: something long could fish it out."},
    // The sweets sit fast until the panel by the last door is open, and say so, so that a
    // player links them to it.
    {20, PickUpNeeds::RoomFlag, 0, lockFlag(17), kSweetHeld},
    {21, PickUpNeeds::RoomFlag, 0, lockFlag(17), kSweetHeld},
    {22, PickUpNeeds::RoomFlag, 0, lockFlag(17), kSweetHeld},
};

// Items 19, 20 and 22 have two rows because each has two objects, so an item number is not a
// unique key here.
constexpr PickUpObject kPickUpObjectTable[] = {
    {1, &IM::Item1_Ari},    {2, &IM::Item2_Ari},    {3, &IM::Item3_Ari},   {4, &IM::Item4_Ari},
    {5, &IM::Item5_Ari},    {6, &IM::Item6_Ari},    {7, &IM::Item7_Ari},   {8, &IM::Item8_Ari},
    {9, &IM::Item9_Ari},    {10, &IM::Item10_Ari},  {11, &IM::Item11_Ari}, {12, &IM::Item12_Ari},
    {13, &IM::Item13_Ari},  {14, &IM::Item14_Ari},  {15, &IM::Item15_Ari}, {16, &IM::Item16_Ari},
    {17, &IM::Item17_Ari},  {18, &IM::Item18_Ari},  {19, &IM::Item19_Ari}, {19, &IM::Item19_Ari2},
    {20, &IM::Item20_Ari},  {20, &IM::Item20_Ari2}, {21, &IM::Item21_Ari}, {22, &IM::Item22_Ari},
    {22, &IM::Item22_Ari2}, {23, &IM::Item23_Ari},  {24, &IM::Item24_Ari}, {25, &IM::Item25_Ari},
    {26, &IM::Item26_Ari},  {27, &IM::Item27_Ari},  {28, &IM::Item28_Ari}, {29, &IM::Item29_Ari},
    {30, &IM::Item30_Ari},
};

// Each use wants its own item, not whatever else shares the slot: the chair in the second
// key's slot must not turn the garden door's lock.
constexpr UseRule kUseRuleTable[] = {
    {"AHari_ari", &IM::tama_In, 1, 1, nullptr, &IM::push1, FollowUp::None},
    {"ACake_ari", &IM::cake_In, 1, 11, nullptr, &IM::ItemGet, FollowUp::None},
    {"AKasi3_ari", &IM::kasi3_In, 1, 21, nullptr, &IM::push1, FollowUp::LastKey},
    {"ARasinban_ari", &IM::rasinban_In, 2, 2, nullptr, &IM::ItemGet, FollowUp::None},
    {"AKasi2_ari", &IM::kasi2_In, 2, 22, nullptr, &IM::push1, FollowUp::LastKey},
    {"AKey_ari", &IM::key_In, 3, 3, nullptr, &IM::open, FollowUp::None},
    {"ANezi_ari", &IM::nezi_In, 5, 5, &IM::driba_In, &IM::push1, FollowUp::None},
    {"ANezi2_ari", &IM::nezi2_In, 5, 5, &IM::driba_In, &IM::push1, FollowUp::None},
    {"ANezi3_ari", &IM::nezi3_In, 5, 5, &IM::driba_In, &IM::push1, FollowUp::ThirdScrew},
    // The plaque's two settings each take their own emerald where it is tapped: the round
    // one on the left, the eight-sided one on the right. (One handler for both once put a gem
    // tapped on one side into the other.)
    {"AEmeraru1_ari", &IM::panel1_In, 6, 16, nullptr, &IM::push1, FollowUp::GemSet},
    {"AEmeraru2_ari", &IM::panel2_In, 7, 17, nullptr, &IM::push1, FollowUp::GemSet},
    {"ACap_ari", &IM::tama2_In, 7, 7, nullptr, &IM::push1, FollowUp::None},
#ifdef TR_GARDEN_DOOR_AS_FIRST_BUILT
    // Only in the solvability check's own test program: the garden door's lock as it was
    // first built, turned by anything in the second key's slot (the chair, the iron plate)
    // and before the study is done. The check must find the dead ends it made.
    {"AKey2_ari", &IM::key2_In, 9, 0, nullptr, &IM::unlock, FollowUp::OpenDoor},
#else
    {"AKey2_ari", &IM::key2_In, 9, 9, nullptr, &IM::unlock, FollowUp::OpenDoor},
#endif
    {"AIsu_ari", &IM::isu_In, 9, 19, nullptr, &IM::push1, FollowUp::None},
    {"ATetuita_ari", &IM::tetuita_In, 9, 29, nullptr, &IM::push1, FollowUp::None},
    {"ADaiya_ari", &IM::tama3_In, 10, 10, nullptr, &IM::push1, FollowUp::None},
    {"AKasi1_ari", &IM::kasi1_In, 10, 20, nullptr, &IM::push1, FollowUp::LastKey},
};

constexpr RoomObjectRow kRoomObjectTable[] = {
    {{&IM::kasi1_In}, false, {&IM::Kasi1_Go}},
    {{&IM::kasi2_In}, false, {&IM::Kasi2_Go}},
    {{&IM::kasi3_In}, false, {&IM::Kasi3_Go}},
    {{&IM::rakugaki_In}, false, {&IM::Rakugaki_Go}},
    {{&IM::totte_In}, false, {&IM::Totte_Go, &IM::TotteHiki_Go}},
    {{&IM::totte2_In}, false, {&IM::Totte2_Go, &IM::Totte2Hiki_Go}},
    {{&IM::wine_In}, false, {&IM::Wine_Go, &IM::WineHiki_Go}},
    {{&IM::penti_In}, false, {&IM::Penti_Go, &IM::PentiHiki_Go}},
    // The hearth's fire takes once both gems sit in the alcove's plaque: what the gems do is
    // seen where it happens, under the cauldrons they let brew.
    {{&IM::panel1_In, &IM::panel2_In}, false, {&IM::Fire_Go, &IM::FireHiki_Go}},
    {{&IM::fire2_In}, false, {&IM::Fire2_Go, &IM::Fire2Hiki_Go}},
    {{&IM::yogore_In}, false, {&IM::Yogore_Go, &IM::YogoreHiki_Go}},
    {{&IM::tama_In}, false, {&IM::Tama_Go, &IM::TamaHiki_Go}},
    {{&IM::tama2_In},
     false,
     {&IM::Tama2_Go, &IM::Tama2Hiki_Go, &IM::Tama2Hiki2_Go, &IM::Tama2Hiki3_Go}},
    {{&IM::tama3_In}, false, {&IM::Tama3_Go, &IM::Tama3Hiki_Go}},
    {{&IM::panel1_In}, false, {&IM::Panel1_Go, &IM::Panel1Hiki_Go}},
    {{&IM::panel2_In}, false, {&IM::Panel2_Go, &IM::Panel2Hiki_Go}},
    {{&IM::panel1_In, &IM::panel2_In},
     false,
     {&IM::Panel3_Go, &IM::Panel3Hiki_Go, &IM::Panel3Hiki2_Go, &IM::Panel3Hiki3_Go}},
    {{&IM::panel2_1_In}, false, {&IM::Panel2_1_Go, &IM::Panel2_1Hiki_Go}},
    {{&IM::panel2_2_In}, false, {&IM::Panel2_2_Go, &IM::Panel2_2Hiki_Go}},
    {{&IM::panel2_3_In}, false, {&IM::Panel2_3_Go, &IM::Panel2_3Hiki_Go}},
    {{&IM::nezi_In}, false, {&IM::Nezi_Go, &IM::NeziHiki_Go}},
    {{&IM::nezi2_In}, false, {&IM::Nezi2_Go, &IM::Nezi2Hiki_Go}},
    {{&IM::nezi3_In}, false, {&IM::Nezi3_Go, &IM::Nezi3Hiki_Go, &IM::Nezi3Hiki2_Go}},
    {{&IM::cake_In}, false, {&IM::Cake_Go, &IM::Cake2_Go, &IM::Cake3_Go}},
    {{&IM::rasinban_In}, false, {&IM::Rasinban_Go}},
    {{&IM::dokuro_In},
     false,
     {&IM::Dokuro_Go, &IM::DokuroHiki_Go, &IM::DokuroHiki2_Go, &IM::DokuroHiki3_Go}},
    {{&IM::tetuita_In}, false, {&IM::Tetuita_Go, &IM::TetuitaHiki_Go, &IM::TetuitaHiki2_Go}},
    // The iron stands under the skull and under the plate alike.
    {{&IM::dokuro_In, &IM::tetuita_In}, true, {&IM::Tetu_Go, &IM::TetuHiki_Go, &IM::TetuHiki2_Go}},
    {{&IM::isu_In}, false, {&IM::Isu_Go, &IM::Isu2_Go}},
    // The brew in hand was made of both: a resumed game, which forgets what the cauldrons
    // hold, still shows them full.
    {{&IM::kama1_In, &IM::kama3_In}, true, {&IM::Kama1Full_Go, &IM::Kama1FullHiki_Go}},
    {{&IM::kama2_In, &IM::kama3_In}, true, {&IM::Kama2Full_Go, &IM::Kama2FullHiki_Go}},
    {{&IM::kama3_In}, false, {&IM::Kama3Full_Go, &IM::Kama3FullHiki_Go}},
};

}  // namespace

const std::span<const PickUpRule> kPickUpRules = kPickUpRuleTable;
const std::span<const PickUpObject> kPickUpObjects = kPickUpObjectTable;
// The garden door's lock turns once the study's things the kitchen needs are in hand: the
// ladle's bowl (for the first cauldron), the cake and the first emerald. Opening the door
// shuts the study's close-ups for good.
constexpr UseWait kUseWaitTable[] = {
#ifdef TR_GARDEN_DOOR_AS_FIRST_BUILT
    {"", {0, 0, 0}, {"", "", ""}},
#else
    {"AKey2_ari", {4, 11, 16}, {"something to stir with", "something sweet", "a green stone"}},
#endif
};
const std::span<const UseWait> kUseWaits = kUseWaitTable;

const std::span<const UseRule> kUseRules = kUseRuleTable;
const std::span<const RoomObjectRow> kRoomObjects = kRoomObjectTable;

// A null result means the item has no extra condition, as for item 5. Otherwise the pointer refers
// to the static table and stays valid.
const PickUpRule* pickUpRuleOf(int item) {
  for (const PickUpRule& rule : kPickUpRules) {
    if (rule.item == item) return &rule;
  }
  return nullptr;
}

// Indexed directly by item_Flame_Set, hence the extra entry at 0. Slot 7 is the second place of
// the bottom row, {-72, -339, 0}.
const Vec3 kFramePositions[kSlotCount + 1] = {
    {300, -252, 0},  // nothing selected
    {-143, -264, 0}, {-72, -264, 0}, {0, -264, 0}, {72, -264, 0}, {143, -264, 0},  // top row
    {-143, -339, 0}, {-72, -339, 0}, {0, -339, 0}, {72, -339, 0}, {143, -339, 0},  // bottom row
};

const CauldronRule kCauldrons[3] = {
    {&IM::kama1_In, 0, 4, 4, true, false, &IM::Kama1_Go, &IM::Kama1_sp, 7,
     "This cauldron wants the ladle.", "This cauldron is full already."},
    {&IM::kama2_In, 0, 3, 13, true, false, &IM::Kama2_Go, &IM::Kama2_sp, 7,
     "This cauldron wants the skull.", "This cauldron is full already."},
    {&IM::kama3_In, 1, 8, kBrewItem, false, true, &IM::Kama3_Go, &IM::Kama3_sp, 8,
     "It takes only a finished brew.", "It takes only a finished brew."},
};

}  // namespace tr
