/*
 * Ties the progress flags of MoveManager and ItemManager to their names in the settings store. Two
 * constant tables pair each key with a field, and the same table drives both directions, so a flag
 * is read back under the key it was written to. The public overloads pick the table by manager
 * type and hand it to the shared loops restoreAll and writeAll. Writing stores the field's number
 * as it stands, while reading goes through restoreFlag, which lets only a 1 in. Nothing is kept
 * here between calls: the state lives in the store and the managers.
 */
#include "game/title/saved_keys.h"

#include <iterator>

#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"
#include "platform/settings_store.h"

namespace tr {

namespace {

// Group A: MoveManager's room flags.
constexpr SavedKey<MoveManager> kMoveManagerKeys[] = {
    {"KEY_T1OPEN", lockFlag(1)},           {"KEY_T2OPEN", lockFlag(2)},
    {"KEY_T3OPEN", lockFlag(3)},           {"KEY_T4OPEN", lockFlag(4)},
    {"KEY_T5OPEN", lockFlag(5)},           {"KEY_T6OPEN", lockFlag(6)},
    {"KEY_T7OPEN", lockFlag(7)},           {"KEY_T8OPEN", lockFlag(8)},
    {"KEY_T9OPEN", lockFlag(9)},           {"KEY_T10OPEN", lockFlag(10)},
    {"KEY_T11OPEN", lockFlag(11)},         {"KEY_T12OPEN", lockFlag(12)},
    {"KEY_T13OPEN", lockFlag(13)},         {"KEY_T14OPEN", lockFlag(14)},
    {"KEY_T15OPEN", lockFlag(15)},         {"KEY_T16OPEN", lockFlag(16)},
    {"KEY_T17OPEN", lockFlag(17)},         {"KEY_T18OPEN", lockFlag(18)},
    {"KEY_T19OPEN", lockFlag(19)},         {"KEY_T20OPEN", lockFlag(20)},
    {"KEY_T21OPEN", lockFlag(21)},         {"KEY_T22OPEN", lockFlag(22)},
    {"KEY_T23OPEN", lockFlag(23)},         {"KEY_T24OPEN", lockFlag(24)},
    {"KEY_T25OPEN", lockFlag(25)},         {"KEY_KAKURE", &MoveManager::kakure_In},
    {"KEY_KAMA1", &MoveManager::Kama1_In}, {"KEY_KAMA2", &MoveManager::Kama2_In},
};

// Group B: ItemManager's items, then its use flags. "KEY_KAMA" has no digit and belongs to
// ItemManager; "KEY_KAMA1" and "KEY_KAMA2" above are MoveManager's.
constexpr SavedKey<ItemManager> kItemManagerKeys[] = {
    {"KEY_HAVEITEM1", heldItem(1)},
    {"KEY_HAVEITEM2", heldItem(2)},
    {"KEY_HAVEITEM3", heldItem(3)},
    {"KEY_HAVEITEM4", heldItem(4)},
    {"KEY_HAVEITEM5", heldItem(5)},
    {"KEY_HAVEITEM6", heldItem(6)},
    {"KEY_HAVEITEM7", heldItem(7)},
    {"KEY_HAVEITEM8", heldItem(8)},
    {"KEY_HAVEITEM9", heldItem(9)},
    {"KEY_HAVEITEM10", heldItem(10)},
    {"KEY_HAVEITEM11", heldItem(11)},
    {"KEY_HAVEITEM12", heldItem(12)},
    {"KEY_HAVEITEM13", heldItem(13)},
    {"KEY_HAVEITEM14", heldItem(14)},
    {"KEY_HAVEITEM15", heldItem(15)},
    {"KEY_HAVEITEM16", heldItem(16)},
    {"KEY_HAVEITEM17", heldItem(17)},
    {"KEY_HAVEITEM18", heldItem(18)},
    {"KEY_HAVEITEM19", heldItem(19)},
    {"KEY_HAVEITEM20", heldItem(20)},
    {"KEY_HAVEITEM21", heldItem(21)},
    {"KEY_HAVEITEM22", heldItem(22)},
    {"KEY_HAVEITEM23", heldItem(23)},
    {"KEY_HAVEITEM24", heldItem(24)},
    {"KEY_HAVEITEM25", heldItem(25)},
    {"KEY_HAVEITEM26", heldItem(26)},
    {"KEY_HAVEITEM27", heldItem(27)},
    {"KEY_HAVEITEM28", heldItem(28)},
    {"KEY_HAVEITEM29", heldItem(29)},
    {"KEY_HAVEITEM30", heldItem(30)},
    {"KEY_TANAOPEN", &ItemManager::tanaopen_In},
    {"KEY_TANAOPEN2", &ItemManager::tanaopen2_In},
    {"KEY_KEY", &ItemManager::key_In},
    {"KEY_KEY2", &ItemManager::key2_In},
    {"KEY_FIRE", &ItemManager::fire_In},
    {"KEY_FIRE2", &ItemManager::fire2_In},
    {"KEY_WATER", &ItemManager::water_In},
    {"KEY_WATER2", &ItemManager::water2_In},
    {"KEY_YOGORE", &ItemManager::yogore_In},
    {"KEY_TOTTE", &ItemManager::totte_In},
    {"KEY_TOTTE2", &ItemManager::totte2_In},
    {"KEY_CANDLE", &ItemManager::candle_In},
    {"KEY_TAMA", &ItemManager::tama_In},
    {"KEY_TAMA2", &ItemManager::tama2_In},
    {"KEY_TAMA3", &ItemManager::tama3_In},
    {"KEY_PANEL1", &ItemManager::panel1_In},
    {"KEY_PANEL2", &ItemManager::panel2_In},
    {"KEY_PANEL3", &ItemManager::panel3_In},
    {"KEY_PANEL2_1", &ItemManager::panel2_1_In},
    {"KEY_PANEL2_2", &ItemManager::panel2_2_In},
    {"KEY_PANEL2_3", &ItemManager::panel2_3_In},
    {"KEY_RAKUGAKI", &ItemManager::rakugaki_In},
    {"KEY_NEZI", &ItemManager::nezi_In},
    {"KEY_NEZI2", &ItemManager::nezi2_In},
    {"KEY_NEZI3", &ItemManager::nezi3_In},
    {"KEY_WINE", &ItemManager::wine_In},
    {"KEY_PENTI", &ItemManager::penti_In},
    {"KEY_KAMI", &ItemManager::kami_In},
    {"KEY_DRIBA", &ItemManager::driba_In},
    {"KEY_CAKE", &ItemManager::cake_In},
    {"KEY_KAMA", &ItemManager::kama3_In},
    {"KEY_RASINBAN", &ItemManager::rasinban_In},
    {"KEY_DOKURO", &ItemManager::dokuro_In},
    {"KEY_TETUITA", &ItemManager::tetuita_In},
    {"KEY_ISU", &ItemManager::isu_In},
    {"KEY_KASI1", &ItemManager::kasi1_In},
    {"KEY_KASI2", &ItemManager::kasi2_In},
    {"KEY_KASI3", &ItemManager::kasi3_In},
};

// 25 numbered locks and three more flags make 28. A row lost or added by accident stops the build,
// but a mistyped key or one row repeated in place of another still compiles.
static_assert(std::size(kMoveManagerKeys) == 28);
// 30 held items and 38 use flags.
static_assert(std::size(kItemManagerKeys) == 68);

// The accessor yields a reference into the owner, so restoreFlag changes the manager's field
// directly.
template <class Owner>
void restoreAll(std::span<const SavedKey<Owner>> keys, const SettingsStore& store, Owner& owner) {
  for (const auto& k : keys) restoreFlag(store, k.key, k.field.of(owner));
}

// Zeros are written too, so a flag that has dropped back to 0 replaces an earlier 1 in the store.
// A field holding 2 is stored as 2 and then ignored on restore.
template <class Owner>
void writeAll(std::span<const SavedKey<Owner>> keys, SettingsStore& store, const Owner& owner) {
  for (const auto& k : keys) store.setInt(k.key, k.field.of(owner));
}

}  // namespace

// The view points at a table with static storage, so it stays valid for the whole run. It also
// gives the templates a span to deduce Owner from, which the bare array would not.
std::span<const SavedKey<MoveManager>> moveManagerKeys() {
  return kMoveManagerKeys;
}
std::span<const SavedKey<ItemManager>> itemManagerKeys() {
  return kItemManagerKeys;
}

// An absent key reads as the default 0 and changes nothing. A flag can be raised here but not
// lowered: with the key at 0, a field already at 1 stays 1, so restoring over a manager in play
// does not rewind it.
void restoreFlag(const SettingsStore& store, std::string_view key, int32_t& field) {
  if (store.getInt(key, 0) == 1) field = 1;
}

void restoreSavedFlags(const SettingsStore& store, MoveManager& manager) {
  restoreAll(moveManagerKeys(), store, manager);
}

void restoreSavedFlags(const SettingsStore& store, ItemManager& manager) {
  restoreAll(itemManagerKeys(), store, manager);
}

void writeSavedFlags(SettingsStore& store, const MoveManager& manager) {
  writeAll(moveManagerKeys(), store, manager);
}

void writeSavedFlags(SettingsStore& store, const ItemManager& manager) {
  writeAll(itemManagerKeys(), store, manager);
}

}  // namespace tr
