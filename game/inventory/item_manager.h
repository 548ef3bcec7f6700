#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/registry.h"

namespace tr {

// The inventory controller, on the object "ItemManager": which items have been found and
// which uses have happened in the rooms, as public integers that the other controllers read.
// Only the saved part of its start-up and Save are here so far.
class ItemManager : public Component {
 public:
  // Item N found (1) or not (0).
  int32_t haveItem1 = 0;
  int32_t haveItem2 = 0;
  int32_t haveItem3 = 0;
  int32_t haveItem4 = 0;
  int32_t haveItem5 = 0;
  int32_t haveItem6 = 0;
  int32_t haveItem7 = 0;
  int32_t haveItem8 = 0;
  int32_t haveItem9 = 0;
  int32_t haveItem10 = 0;
  int32_t haveItem11 = 0;
  int32_t haveItem12 = 0;
  int32_t haveItem13 = 0;
  int32_t haveItem14 = 0;
  int32_t haveItem15 = 0;
  int32_t haveItem16 = 0;
  int32_t haveItem17 = 0;
  int32_t haveItem18 = 0;
  int32_t haveItem19 = 0;
  int32_t haveItem20 = 0;
  int32_t haveItem21 = 0;
  int32_t haveItem22 = 0;
  int32_t haveItem23 = 0;
  int32_t haveItem24 = 0;
  int32_t haveItem25 = 0;
  int32_t haveItem26 = 0;
  int32_t haveItem27 = 0;
  int32_t haveItem28 = 0;
  int32_t haveItem29 = 0;
  int32_t haveItem30 = 0;
  // Use flags: 1 once an item's use (or its effect) has happened in the rooms.
  int32_t tanaopen_In = 0;
  int32_t tanaopen2_In = 0;
  int32_t key_In = 0;
  int32_t key2_In = 0;
  int32_t candle_In = 0;
  int32_t fire_In = 0;
  int32_t fire2_In = 0;
  int32_t water_In = 0;
  int32_t water2_In = 0;
  int32_t yogore_In = 0;
  int32_t totte_In = 0;
  int32_t totte2_In = 0;
  int32_t tama_In = 0;
  int32_t tama2_In = 0;
  int32_t tama3_In = 0;
  int32_t panel1_In = 0;
  int32_t panel2_In = 0;
  int32_t panel3_In = 0;
  int32_t panel2_1_In = 0;
  int32_t panel2_2_In = 0;
  int32_t panel2_3_In = 0;
  int32_t rakugaki_In = 0;
  int32_t nezi_In = 0;
  int32_t nezi2_In = 0;
  int32_t nezi3_In = 0;
  int32_t wine_In = 0;
  int32_t penti_In = 0;
  int32_t kami_In = 0;
  int32_t driba_In = 0;
  int32_t cake_In = 0;
  int32_t kama1_In = 0;
  int32_t kama2_In = 0;
  int32_t kama3_In = 0;
  int32_t rasinban_In = 0;
  int32_t dokuro_In = 0;
  int32_t tetuita_In = 0;
  int32_t isu_In = 0;
  int32_t kasi1_In = 0;
  int32_t kasi2_In = 0;
  int32_t kasi3_In = 0;
  int32_t NoBack_In = 0;
  // The selected slot of the item bar, 1 to 10, or 0 for none.
  int32_t item_Flame_Set = 0;

  // Registers every field and handler under its layout name.
  static void describe(TypeBuilder<ItemManager>& type);

  void start() override;

  // Writes all the saved inventory flags to the settings store.
  void Save();
};

}  // namespace tr
