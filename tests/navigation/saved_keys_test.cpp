/*
 * Checks which saved key belongs to which field, and how values pass between the store and the
 * fields. The expected pairs are written out here and compared, in order, with the game's own
 * tables. Fields are then reached by their registered names, so a key tied to the wrong field
 * shows up as a wrong number. The remaining tests cover restoring, where only a stored 1 changes a
 * field. Bare managers and a MemoryStore are enough; no engine or screen is started.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"
#include "game/register_game.h"
#include "game/title/saved_keys.h"
#include "platform/memory_store.h"

namespace tr {
namespace {

struct KeyAndField {
  std::string key;
  std::string field;  // the registered name of the mirrored field
};

// prefix + n + suffix, built by appending (GCC 12 warns falsely on chains of operator+).
std::string numbered(std::string prefix, int n, std::string_view suffix = "") {
  // The number is added without padding: "KEY_T", 7 and "OPEN" give "KEY_T7OPEN".
  prefix += std::to_string(n);
  prefix += suffix;
  return prefix;
}

// 25 locks and 3 further flags make 28 entries. The order counts, because checkGroup compares the
// lists index by index.
std::vector<KeyAndField> expectedMoveManagerKeys() {
  std::vector<KeyAndField> out;
  for (int n = 1; n <= 25; ++n) {
    out.push_back({numbered("KEY_T", n, "OPEN"), numbered("t", n, "open")});
  }
  out.push_back({"KEY_KAKURE", "kakure_In"});
  out.push_back({"KEY_KAMA1", "Kama1_In"});
  out.push_back({"KEY_KAMA2", "Kama2_In"});
  return out;
}

// 30 items and 38 use flags make 68 entries, in the order of the game's table.
std::vector<KeyAndField> expectedItemManagerKeys() {
  std::vector<KeyAndField> out;
  for (int n = 1; n <= 30; ++n) {
    out.push_back({numbered("KEY_HAVEITEM", n), numbered("haveItem", n)});
  }
  // Written out in full because the field name cannot always be derived from the key: KEY_KAMA
  // belongs to kama3_In.
  const KeyAndField flags[] = {
      {"KEY_TANAOPEN", "tanaopen_In"}, {"KEY_TANAOPEN2", "tanaopen2_In"},
      {"KEY_KEY", "key_In"},           {"KEY_KEY2", "key2_In"},
      {"KEY_FIRE", "fire_In"},         {"KEY_FIRE2", "fire2_In"},
      {"KEY_WATER", "water_In"},       {"KEY_WATER2", "water2_In"},
      {"KEY_YOGORE", "yogore_In"},     {"KEY_TOTTE", "totte_In"},
      {"KEY_TOTTE2", "totte2_In"},     {"KEY_CANDLE", "candle_In"},
      {"KEY_TAMA", "tama_In"},         {"KEY_TAMA2", "tama2_In"},
      {"KEY_TAMA3", "tama3_In"},       {"KEY_PANEL1", "panel1_In"},
      {"KEY_PANEL2", "panel2_In"},     {"KEY_PANEL3", "panel3_In"},
      {"KEY_PANEL2_1", "panel2_1_In"}, {"KEY_PANEL2_2", "panel2_2_In"},
      {"KEY_PANEL2_3", "panel2_3_In"}, {"KEY_RAKUGAKI", "rakugaki_In"},
      {"KEY_NEZI", "nezi_In"},         {"KEY_NEZI2", "nezi2_In"},
      {"KEY_NEZI3", "nezi3_In"},       {"KEY_WINE", "wine_In"},
      {"KEY_PENTI", "penti_In"},       {"KEY_KAMI", "kami_In"},
      {"KEY_DRIBA", "driba_In"},       {"KEY_CAKE", "cake_In"},
      {"KEY_KAMA", "kama3_In"},        {"KEY_RASINBAN", "rasinban_In"},
      {"KEY_DOKURO", "dokuro_In"},     {"KEY_TETUITA", "tetuita_In"},
      {"KEY_ISU", "isu_In"},           {"KEY_KASI1", "kasi1_In"},
      {"KEY_KASI2", "kasi2_In"},       {"KEY_KASI3", "kasi3_In"},
  };
  out.insert(out.end(), std::begin(flags), std::end(flags));
  return out;
}

class SavedKeys : public ::testing::Test {
 protected:
  // Both sets of types are registered before any test body runs, since field() relies on finding
  // the owner's type in the registry.
  SavedKeys() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
  }

  // The field a registered name stands for, found through the registry rather than the
  // table under test.
  template <class C>
  int32_t& field(C& owner, const std::string& name) {
    const FieldInfo* info = registry.typeOf<C>()->field(name);
    EXPECT_NE(info, nullptr) << name;
    return *info->get<int32_t>(owner);
  }

  // Writes a distinct value into every mirrored field, writes the group, and checks that
  // each key holds its own field's value, in table order.
  template <class C>
  void checkGroup(std::span<const SavedKey<C>> table, const std::vector<KeyAndField>& expected) {
    // Stops on a size mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(table.size(), expected.size());
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].key, expected[i].key) << i;
    C owner;
    for (size_t i = 0; i < expected.size(); ++i) {
      // Each field gets its own number, so two swapped keys cannot pass. In the MoveManager group
      // KEY_T1OPEN must hold 100 and KEY_KAMA2 must hold 127. None of the numbers is 1, which also
      // shows that writing copies any value.
      field(owner, expected[i].field) = static_cast<int32_t>(100 + i);
    }
    MemoryStore store;
    writeSavedFlags(store, owner);
    // An equal count means the write added no key beyond the expected ones.
    EXPECT_EQ(store.values().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(store.getInt(expected[i].key, -1), static_cast<int32_t>(100 + i))
          << expected[i].key << " should mirror " << expected[i].field;
    }
  }

  Registry registry;
};

TEST_F(SavedKeys, MoveManagerKeysMirrorTheRoomFlagsInOrder) {
  checkGroup(moveManagerKeys(), expectedMoveManagerKeys());
}

TEST_F(SavedKeys, ItemManagerKeysMirrorTheItemsAndUseFlagsInOrder) {
  checkGroup(itemManagerKeys(), expectedItemManagerKeys());
}

// The total is 28 room keys, 68 inventory keys and the date key. A set drops duplicates, so a key
// used in both tables would bring the count below 97.
TEST_F(SavedKeys, NinetySevenDistinctKeysInAll) {
  std::set<std::string_view> keys{kDate2Key};
  for (const auto& k : moveManagerKeys()) keys.insert(k.key);
  for (const auto& k : itemManagerKeys()) keys.insert(k.key);
  EXPECT_EQ(keys.size(), 97u);
  EXPECT_EQ(kDate2Key, "KEY_DATE2");
}

TEST_F(SavedKeys, OnlyAStoredOneRestoresAFlag) {
  struct Case {
    std::optional<int32_t> stored;  // nothing: the key is absent
    int32_t before;
    int32_t after;
  } cases[] = {
      {std::nullopt, 0, 0},
      {0, 0, 0},
      {1, 0, 1},
      {2, 0, 0},
      {3, 0, 0},
      {-1, 0, 0},
      {6, 0, 0},
      {INT32_MAX, 0, 0},
      // A value other than 1 leaves the field alone; it does not clear it.
      {0, 1, 1},
      {2, 1, 1},
      {std::nullopt, 1, 1},
  };
  for (const auto& c : cases) {
    // A new store for each case, so that a value from the row before cannot stand in for an absent
    // key.
    MemoryStore store;
    if (c.stored) store.setInt("KEY_T1OPEN", *c.stored);
    int32_t value = c.before;
    restoreFlag(store, "KEY_T1OPEN", value);
    EXPECT_EQ(value, c.after) << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing")
                              << " over " << c.before;
  }
}

// One store holds keys of both groups, and each restore must pick out its own. The 2 under
// KEY_HAVEITEM6 is ignored, and KEY_T3OPEN has no effect on the inventory.
TEST_F(SavedKeys, RestoringAGroupSetsExactlyTheFieldsStoredAsOne) {
  MemoryStore store;
  store.setInt("KEY_HAVEITEM5", 1);
  store.setInt("KEY_KEY", 1);
  store.setInt("KEY_KAMA", 1);
  store.setInt("KEY_HAVEITEM6", 2);
  store.setInt("KEY_T3OPEN", 1);
  ItemManager items;
  restoreSavedFlags(store, items);
  for (const auto& k : expectedItemManagerKeys()) {
    const bool one = k.key == "KEY_HAVEITEM5" || k.key == "KEY_KEY" || k.key == "KEY_KAMA";
    EXPECT_EQ(field(items, k.field), one ? 1 : 0) << k.field;
  }
  // No key mirrors these two fields, so the loop above does not reach them. They are checked here
  // because KEY_KAMA, stored as 1, could easily be tied to one of them instead of kama3_In.
  EXPECT_EQ(items.kama1_In, 0);
  EXPECT_EQ(items.kama2_In, 0);

  // "KEY_KAMA" is the inventory's; MoveManager's cauldrons have keys with digits.
  MoveManager move;
  // Reads the same store again. Of the five stored keys only KEY_T3OPEN belongs to this group, so
  // lockOpen[3] is the one field that becomes 1.
  restoreSavedFlags(store, move);
  EXPECT_EQ(move.Kama1_In, 0);
  EXPECT_EQ(move.Kama2_In, 0);
  EXPECT_EQ(move.lockOpen[3], 1);
  for (const auto& k : expectedMoveManagerKeys()) {
    EXPECT_EQ(field(move, k.field), k.key == "KEY_T3OPEN" ? 1 : 0) << k.field;
  }
}

}  // namespace
}  // namespace tr
