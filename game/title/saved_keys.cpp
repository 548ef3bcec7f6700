/*
 * Copies progress flags between the two managers and the settings store. Two tables pair each key
 * with a pointer to the integer field it mirrors, and shared templates walk a table to read or
 * write a whole group. Writing stores the fields as they stand, while restoring can only set a
 * field to 1, so the two directions are not mirror images. Restore a manager before writing it, or
 * its current values replace the saved ones. The title's kDate2Key is in neither table;
 * TitleManager handles it.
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
    {"KEY_T1OPEN", &MoveManager::t1open},   {"KEY_T2OPEN", &MoveManager::t2open},
    {"KEY_T3OPEN", &MoveManager::t3open},   {"KEY_T4OPEN", &MoveManager::t4open},
    {"KEY_T5OPEN", &MoveManager::t5open},   {"KEY_T6OPEN", &MoveManager::t6open},
    {"KEY_T7OPEN", &MoveManager::t7open},   {"KEY_T8OPEN", &MoveManager::t8open},
    {"KEY_T9OPEN", &MoveManager::t9open},   {"KEY_T10OPEN", &MoveManager::t10open},
    {"KEY_T11OPEN", &MoveManager::t11open}, {"KEY_T12OPEN", &MoveManager::t12open},
    {"KEY_T13OPEN", &MoveManager::t13open}, {"KEY_T14OPEN", &MoveManager::t14open},
    {"KEY_T15OPEN", &MoveManager::t15open}, {"KEY_T16OPEN", &MoveManager::t16open},
    {"KEY_T17OPEN", &MoveManager::t17open}, {"KEY_T18OPEN", &MoveManager::t18open},
    {"KEY_T19OPEN", &MoveManager::t19open}, {"KEY_T20OPEN", &MoveManager::t20open},
    {"KEY_T21OPEN", &MoveManager::t21open}, {"KEY_T22OPEN", &MoveManager::t22open},
    {"KEY_T23OPEN", &MoveManager::t23open}, {"KEY_T24OPEN", &MoveManager::t24open},
    {"KEY_T25OPEN", &MoveManager::t25open}, {"KEY_KAKURE", &MoveManager::kakure_In},
    {"KEY_KAMA1", &MoveManager::Kama1_In},  {"KEY_KAMA2", &MoveManager::Kama2_In},
};

// Group B: ItemManager's items, then its use flags. "KEY_KAMA" has no digit and belongs to
// ItemManager; "KEY_KAMA1" and "KEY_KAMA2" above are MoveManager's.
constexpr SavedKey<ItemManager> kItemManagerKeys[] = {
    {"KEY_HAVEITEM1", &ItemManager::haveItem1},
    {"KEY_HAVEITEM2", &ItemManager::haveItem2},
    {"KEY_HAVEITEM3", &ItemManager::haveItem3},
    {"KEY_HAVEITEM4", &ItemManager::haveItem4},
    {"KEY_HAVEITEM5", &ItemManager::haveItem5},
    {"KEY_HAVEITEM6", &ItemManager::haveItem6},
    {"KEY_HAVEITEM7", &ItemManager::haveItem7},
    {"KEY_HAVEITEM8", &ItemManager::haveItem8},
    {"KEY_HAVEITEM9", &ItemManager::haveItem9},
    {"KEY_HAVEITEM10", &ItemManager::haveItem10},
    {"KEY_HAVEITEM11", &ItemManager::haveItem11},
    {"KEY_HAVEITEM12", &ItemManager::haveItem12},
    {"KEY_HAVEITEM13", &ItemManager::haveItem13},
    {"KEY_HAVEITEM14", &ItemManager::haveItem14},
    {"KEY_HAVEITEM15", &ItemManager::haveItem15},
    {"KEY_HAVEITEM16", &ItemManager::haveItem16},
    {"KEY_HAVEITEM17", &ItemManager::haveItem17},
    {"KEY_HAVEITEM18", &ItemManager::haveItem18},
    {"KEY_HAVEITEM19", &ItemManager::haveItem19},
    {"KEY_HAVEITEM20", &ItemManager::haveItem20},
    {"KEY_HAVEITEM21", &ItemManager::haveItem21},
    {"KEY_HAVEITEM22", &ItemManager::haveItem22},
    {"KEY_HAVEITEM23", &ItemManager::haveItem23},
    {"KEY_HAVEITEM24", &ItemManager::haveItem24},
    {"KEY_HAVEITEM25", &ItemManager::haveItem25},
    {"KEY_HAVEITEM26", &ItemManager::haveItem26},
    {"KEY_HAVEITEM27", &ItemManager::haveItem27},
    {"KEY_HAVEITEM28", &ItemManager::haveItem28},
    {"KEY_HAVEITEM29", &ItemManager::haveItem29},
    {"KEY_HAVEITEM30", &ItemManager::haveItem30},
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

// 25 numbered flags plus KEY_KAKURE, KEY_KAMA1 and KEY_KAMA2. A row added or dropped stops the
// build until the number is changed too; the check counts rows and does not compare keys or
// fields.
static_assert(std::size(kMoveManagerKeys) == 28);
// 30 items plus 38 use flags.
static_assert(std::size(kItemManagerKeys) == 68);

// Owner is deduced from the span, so callers pass moveManagerKeys() or itemManagerKeys():
// deduction would not turn the raw array into a span.
template <class Owner>
void restoreAll(std::span<const SavedKey<Owner>> keys, const SettingsStore& store, Owner& owner) {
  // owner.*k.field refers to the mirrored field itself, so restoreFlag changes the manager
  // directly.
  for (const auto& k : keys) restoreFlag(store, k.key, owner.*k.field);
}

template <class Owner>
void writeAll(std::span<const SavedKey<Owner>> keys, SettingsStore& store, const Owner& owner) {
  // Zeros are written too, so a flag that went back to 0 replaces an earlier 1. A field holding 2
  // is stored as 2, but a later restore ignores it.
  for (const auto& k : keys) store.setInt(k.key, owner.*k.field);
}

}  // namespace

// The span points at a table that lives as long as the program, so callers may keep it.
std::span<const SavedKey<MoveManager>> moveManagerKeys() {
  return kMoveManagerKeys;
}
std::span<const SavedKey<ItemManager>> itemManagerKeys() {
  return kItemManagerKeys;
}

void restoreFlag(const SettingsStore& store, std::string_view key, int32_t& field) {
  // The default 0 makes an absent key behave like a stored 0. Nothing is cleared here: a field
  // already at 1 stays 1 even when its key holds 0.
  if (store.getInt(key, 0) == 1) field = 1;
}

// The overload is picked by the manager's type, which also fixes the key table, so the two groups
// can't be mixed up.
void restoreSavedFlags(const SettingsStore& store, MoveManager& manager) {
  restoreAll(moveManagerKeys(), store, manager);
}

void restoreSavedFlags(const SettingsStore& store, ItemManager& manager) {
  restoreAll(itemManagerKeys(), store, manager);
}

// Writes all 28 keys on each call, changed or not.
void writeSavedFlags(SettingsStore& store, const MoveManager& manager) {
  writeAll(moveManagerKeys(), store, manager);
}

// Writes all 68 keys, so a partly filled manager overwrites the whole saved group.
void writeSavedFlags(SettingsStore& store, const ItemManager& manager) {
  writeAll(itemManagerKeys(), store, manager);
}

}  // namespace tr
