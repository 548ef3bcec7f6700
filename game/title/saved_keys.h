#pragma once

#include <cstdint>

#include <span>
#include <string_view>
#include "game/shared/int_field.h"

namespace tr {

class ItemManager;
class MoveManager;
class SettingsStore;

// Every key the game keeps in the settings store, with the controller field it mirrors.
// Each key's name is written once, in saved_keys.cpp (and here for the title's marker).

// The title screen's marker: 1 once a game has been started; TitleManager mirrors it in Date2.
inline constexpr std::string_view kDate2Key = "KEY_DATE2";

// The clock's hands, by the picture each shows (0 on twelve to 11), kept as they are left:
// MoveManager writes them every frame and sets the hands from them at start-up, and the
// clock's other views show the hands from them.
inline constexpr std::string_view kClockHourKey = "KEY_CLOCK_HOUR";
inline constexpr std::string_view kClockMinuteKey = "KEY_CLOCK_MINUTE";

// One saved flag: its key and the integer field of `Owner` that it mirrors.
template <class Owner>
struct SavedKey {
  std::string_view key;
  IntField<Owner> field;
};

// MoveManager's 28 room flags, written every frame and read at start-up, in this order.
std::span<const SavedKey<MoveManager>> moveManagerKeys();
// ItemManager's 68 inventory and object flags, written by Save and read at start-up, in
// this order.
std::span<const SavedKey<ItemManager>> itemManagerKeys();

// The one restore rule: a field is set to 1 only when its key holds exactly 1; anything
// else (absent, 0, 2, negative) leaves the field as it is, so a stray value never comes
// back into play.
void restoreFlag(const SettingsStore& store, std::string_view key, int32_t& field);

// Restores or writes a whole group, in table order.
void restoreSavedFlags(const SettingsStore& store, MoveManager& manager);
void restoreSavedFlags(const SettingsStore& store, ItemManager& manager);
void writeSavedFlags(SettingsStore& store, const MoveManager& manager);
void writeSavedFlags(SettingsStore& store, const ItemManager& manager);

}  // namespace tr
