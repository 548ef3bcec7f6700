/*
 * Publishes ItemManager to the registry by name, so that text names reach its members and methods.
 * registerInventoryTypes creates the type's entry and hands its builder to describe, which adds
 * the fields first and the handlers after them. A named handler either points straight at a method
 * or is a small lambda that carries a fixed number or name into a shared one such as pickUp,
 * selectSlot, use or cauldronStep. Two tables steer the registration: kUseRules supplies the names
 * of the use handlers, and kCauldrons tells how many steps each cauldron has. Both are read once,
 * while describe runs.
 */
#include "game/inventory/register_inventory.h"

#include <string>

#include "game/inventory/item_manager.h"
#include "game/inventory/item_tables.h"

namespace tr {

// The names are the layout's: fields in declaration order, then the handlers. Numbered
// families are registered by a loop around one implementation.
void ItemManager::describe(TypeBuilder<ItemManager>& type) {
  // Each call hands the builder on, so one statement runs until the haveItem family interrupts it.
  // The string is what outside data looks up and the member pointer is what it reaches: a member
  // can be renamed freely in C++, but changing its string breaks the link to whatever uses the old
  // name. In this chain the two are spelled alike throughout.
  type.field("Kasi1_Go", &ItemManager::Kasi1_Go)
      .field("Kasi2_Go", &ItemManager::Kasi2_Go)
      .field("Kasi3_Go", &ItemManager::Kasi3_Go)
      .field("Rakugaki_Go", &ItemManager::Rakugaki_Go)
      .field("Totte_Go", &ItemManager::Totte_Go)
      .field("TotteHiki_Go", &ItemManager::TotteHiki_Go)
      .field("Totte2_Go", &ItemManager::Totte2_Go)
      .field("Totte2Hiki_Go", &ItemManager::Totte2Hiki_Go)
      .field("Wine_Go", &ItemManager::Wine_Go)
      .field("WineHiki_Go", &ItemManager::WineHiki_Go)
      .field("Penti_Go", &ItemManager::Penti_Go)
      .field("PentiHiki_Go", &ItemManager::PentiHiki_Go)
      .field("Fire_Go", &ItemManager::Fire_Go)
      .field("FireHiki_Go", &ItemManager::FireHiki_Go)
      .field("Fire2_Go", &ItemManager::Fire2_Go)
      .field("Fire2Hiki_Go", &ItemManager::Fire2Hiki_Go)
      .field("Yogore_Go", &ItemManager::Yogore_Go)
      .field("YogoreHiki_Go", &ItemManager::YogoreHiki_Go)
      .field("Tama_Go", &ItemManager::Tama_Go)
      .field("TamaHiki_Go", &ItemManager::TamaHiki_Go)
      .field("Tama2_Go", &ItemManager::Tama2_Go)
      .field("Tama2Hiki_Go", &ItemManager::Tama2Hiki_Go)
      .field("Tama2Hiki2_Go", &ItemManager::Tama2Hiki2_Go)
      .field("Tama2Hiki3_Go", &ItemManager::Tama2Hiki3_Go)
      .field("Tama3_Go", &ItemManager::Tama3_Go)
      .field("Tama3Hiki_Go", &ItemManager::Tama3Hiki_Go)
      .field("Panel1_Go", &ItemManager::Panel1_Go)
      .field("Panel1Hiki_Go", &ItemManager::Panel1Hiki_Go)
      .field("Panel2_Go", &ItemManager::Panel2_Go)
      .field("Panel2Hiki_Go", &ItemManager::Panel2Hiki_Go)
      .field("Panel3_Go", &ItemManager::Panel3_Go)
      .field("Panel3Hiki_Go", &ItemManager::Panel3Hiki_Go)
      .field("Panel3Hiki2_Go", &ItemManager::Panel3Hiki2_Go)
      .field("Panel3Hiki3_Go", &ItemManager::Panel3Hiki3_Go)
      .field("Nezi_Go", &ItemManager::Nezi_Go)
      .field("NeziHiki_Go", &ItemManager::NeziHiki_Go)
      .field("Nezi2_Go", &ItemManager::Nezi2_Go)
      .field("Nezi2Hiki_Go", &ItemManager::Nezi2Hiki_Go)
      .field("Nezi3_Go", &ItemManager::Nezi3_Go)
      .field("Nezi3Hiki_Go", &ItemManager::Nezi3Hiki_Go)
      .field("Nezi3Hiki2_Go", &ItemManager::Nezi3Hiki2_Go)
      .field("Cake_Go", &ItemManager::Cake_Go)
      .field("Cake2_Go", &ItemManager::Cake2_Go)
      .field("Cake3_Go", &ItemManager::Cake3_Go)
      .field("Rasinban_Go", &ItemManager::Rasinban_Go)
      .field("Dokuro_Go", &ItemManager::Dokuro_Go)
      .field("DokuroHiki_Go", &ItemManager::DokuroHiki_Go)
      .field("DokuroHiki2_Go", &ItemManager::DokuroHiki2_Go)
      .field("DokuroHiki3_Go", &ItemManager::DokuroHiki3_Go)
      .field("Tetuita_Go", &ItemManager::Tetuita_Go)
      .field("TetuitaHiki_Go", &ItemManager::TetuitaHiki_Go)
      .field("TetuitaHiki2_Go", &ItemManager::TetuitaHiki2_Go)
      .field("Tetu_Go", &ItemManager::Tetu_Go)
      .field("TetuHiki_Go", &ItemManager::TetuHiki_Go)
      .field("TetuHiki2_Go", &ItemManager::TetuHiki2_Go)
      .field("Isu_Go", &ItemManager::Isu_Go)
      .field("Isu2_Go", &ItemManager::Isu2_Go)
      .field("Kama1Full_Go", &ItemManager::Kama1Full_Go)
      .field("Kama2Full_Go", &ItemManager::Kama2Full_Go)
      .field("Kama1FullHiki_Go", &ItemManager::Kama1FullHiki_Go)
      .field("Kama2FullHiki_Go", &ItemManager::Kama2FullHiki_Go)
      .field("Kama3Full_Go", &ItemManager::Kama3Full_Go)
      .field("Kama3FullHiki_Go", &ItemManager::Kama3FullHiki_Go)
      .field("Kama1_Go", &ItemManager::Kama1_Go)
      .field("Kama2_Go", &ItemManager::Kama2_Go)
      .field("Kama3_Go", &ItemManager::Kama3_Go)
      .field("Panel2_1_Go", &ItemManager::Panel2_1_Go)
      .field("Panel2_1Hiki_Go", &ItemManager::Panel2_1Hiki_Go)
      .field("Panel2_2_Go", &ItemManager::Panel2_2_Go)
      .field("Panel2_2Hiki_Go", &ItemManager::Panel2_2Hiki_Go)
      .field("Panel2_3_Go", &ItemManager::Panel2_3_Go)
      .field("Panel2_3Hiki_Go", &ItemManager::Panel2_3Hiki_Go);
  // Items count from 1, and kItemCount itself is included. The family stands between two chains
  // because its place follows the declaration order; moving it to the end would change the order
  // in which fields are registered.
  for (int n = 1; n <= kItemCount; ++n) {
    // One member serves the whole family, and the last argument tells the builder which item is
    // meant. At n = 7 the name is haveItem7 and the number passed is 7, not 6, unlike
    // kItemPurposes, where the caller subtracts 1.
    type.field("haveItem" + std::to_string(n) + "", &ItemManager::haveItem, n);
  }
  // Three strings here differ from their members: conect, conect2 and conect3 stand for roomsLink,
  // puzzlesLink and sikakeLink, and must not be "corrected" to match. Case matters too, since
  // About_Item and about_Item are separate members. The _In flags are the ones that the use rules
  // test and set through member pointers, while item_Flame_Set is not a yes or no flag: it holds
  // the selected slot, 1 to 10, or 0 when finishUse has cleared the selection.
  type.field("tanaopen_In", &ItemManager::tanaopen_In)
      .field("tanaopen2_In", &ItemManager::tanaopen2_In)
      .field("key_In", &ItemManager::key_In)
      .field("key2_In", &ItemManager::key2_In)
      .field("candle_In", &ItemManager::candle_In)
      .field("fire_In", &ItemManager::fire_In)
      .field("fire2_In", &ItemManager::fire2_In)
      .field("water_In", &ItemManager::water_In)
      .field("water2_In", &ItemManager::water2_In)
      .field("yogore_In", &ItemManager::yogore_In)
      .field("totte_In", &ItemManager::totte_In)
      .field("totte2_In", &ItemManager::totte2_In)
      .field("tama_In", &ItemManager::tama_In)
      .field("tama2_In", &ItemManager::tama2_In)
      .field("tama3_In", &ItemManager::tama3_In)
      .field("panel1_In", &ItemManager::panel1_In)
      .field("panel2_In", &ItemManager::panel2_In)
      .field("panel3_In", &ItemManager::panel3_In)
      .field("panel2_1_In", &ItemManager::panel2_1_In)
      .field("panel2_2_In", &ItemManager::panel2_2_In)
      .field("panel2_3_In", &ItemManager::panel2_3_In)
      .field("rakugaki_In", &ItemManager::rakugaki_In)
      .field("nezi_In", &ItemManager::nezi_In)
      .field("nezi2_In", &ItemManager::nezi2_In)
      .field("nezi3_In", &ItemManager::nezi3_In)
      .field("wine_In", &ItemManager::wine_In)
      .field("penti_In", &ItemManager::penti_In)
      .field("kami_In", &ItemManager::kami_In)
      .field("driba_In", &ItemManager::driba_In)
      .field("cake_In", &ItemManager::cake_In)
      .field("kama1_In", &ItemManager::kama1_In)
      .field("kama2_In", &ItemManager::kama2_In)
      .field("kama3_In", &ItemManager::kama3_In)
      .field("rasinban_In", &ItemManager::rasinban_In)
      .field("dokuro_In", &ItemManager::dokuro_In)
      .field("tetuita_In", &ItemManager::tetuita_In)
      .field("isu_In", &ItemManager::isu_In)
      .field("kasi1_In", &ItemManager::kasi1_In)
      .field("kasi2_In", &ItemManager::kasi2_In)
      .field("kasi3_In", &ItemManager::kasi3_In)
      .field("NoBack_In", &ItemManager::NoBack_In)
      .field("item_Flame_Set", &ItemManager::item_Flame_Set)
      .field("Item1_Ari", &ItemManager::Item1_Ari)
      .field("Item2_Ari", &ItemManager::Item2_Ari)
      .field("Item3_Ari", &ItemManager::Item3_Ari)
      .field("Item4_Ari", &ItemManager::Item4_Ari)
      .field("Item5_Ari", &ItemManager::Item5_Ari)
      .field("Item6_Ari", &ItemManager::Item6_Ari)
      .field("Item7_Ari", &ItemManager::Item7_Ari)
      .field("Item8_Ari", &ItemManager::Item8_Ari)
      .field("Item9_Ari", &ItemManager::Item9_Ari)
      .field("Item10_Ari", &ItemManager::Item10_Ari)
      .field("Item11_Ari", &ItemManager::Item11_Ari)
      .field("Item12_Ari", &ItemManager::Item12_Ari)
      .field("Item13_Ari", &ItemManager::Item13_Ari)
      .field("Item14_Ari", &ItemManager::Item14_Ari)
      .field("Item15_Ari", &ItemManager::Item15_Ari)
      .field("Item16_Ari", &ItemManager::Item16_Ari)
      .field("Item17_Ari", &ItemManager::Item17_Ari)
      .field("Item18_Ari", &ItemManager::Item18_Ari)
      .field("Item19_Ari", &ItemManager::Item19_Ari)
      .field("Item19_Ari2", &ItemManager::Item19_Ari2)
      .field("Item20_Ari", &ItemManager::Item20_Ari)
      .field("Item20_Ari2", &ItemManager::Item20_Ari2)
      .field("Item21_Ari", &ItemManager::Item21_Ari)
      .field("Item22_Ari", &ItemManager::Item22_Ari)
      .field("Item22_Ari2", &ItemManager::Item22_Ari2)
      .field("Item23_Ari", &ItemManager::Item23_Ari)
      .field("Item24_Ari", &ItemManager::Item24_Ari)
      .field("Item25_Ari", &ItemManager::Item25_Ari)
      .field("Item26_Ari", &ItemManager::Item26_Ari)
      .field("Item27_Ari", &ItemManager::Item27_Ari)
      .field("Item28_Ari", &ItemManager::Item28_Ari)
      .field("Item29_Ari", &ItemManager::Item29_Ari)
      .field("Item30_Ari", &ItemManager::Item30_Ari)
      .field("Item1_Icon", &ItemManager::Item1_Icon)
      .field("Item2_Icon", &ItemManager::Item2_Icon)
      .field("Item3_Icon", &ItemManager::Item3_Icon)
      .field("Item4_Icon", &ItemManager::Item4_Icon)
      .field("Item5_Icon", &ItemManager::Item5_Icon)
      .field("Item6_Icon", &ItemManager::Item6_Icon)
      .field("Item7_Icon", &ItemManager::Item7_Icon)
      .field("Item8_Icon", &ItemManager::Item8_Icon)
      .field("Item9_Icon", &ItemManager::Item9_Icon)
      .field("Item10_Icon", &ItemManager::Item10_Icon)
      .field("Item_Kesi", &ItemManager::Item_Kesi)
      .field("Item_Flame", &ItemManager::Item_Flame)
      .field("Item_Others", &ItemManager::Item_Others)
      .field("Item_Say", &ItemManager::Item_Say)
      .field("Item_Panel", &ItemManager::Item_Panel)
      .field("About_Item", &ItemManager::About_Item)
      .field("About_Item_Modori", &ItemManager::About_Item_Modori)
      .field("About_Item_Line", &ItemManager::About_Item_Line)
      .field("About_Item_Choice", &ItemManager::About_Item_Choice)
      .field("conect", &ItemManager::roomsLink)
      .field("conect2", &ItemManager::puzzlesLink)
      .field("conect3", &ItemManager::sikakeLink)
      .field("item1", &ItemManager::item1)
      .field("item2", &ItemManager::item2)
      .field("item3", &ItemManager::item3)
      .field("item4", &ItemManager::item4)
      .field("item5", &ItemManager::item5)
      .field("item6", &ItemManager::item6)
      .field("item7", &ItemManager::item7)
      .field("item8", &ItemManager::item8)
      .field("item9", &ItemManager::item9)
      .field("item10", &ItemManager::item10)
      .field("Kama1_sp", &ItemManager::Kama1_sp)
      .field("Kama2_sp", &ItemManager::Kama2_sp)
      .field("Kama3_sp", &ItemManager::Kama3_sp)
      .field("ItemGet", &ItemManager::ItemGet)
      .field("unlock", &ItemManager::unlock)
      .field("open", &ItemManager::open)
      .field("push1", &ItemManager::push1)
      .field("push2", &ItemManager::push2)
      .field("fire_Oto", &ItemManager::fire_Oto)
      .field("water_Oto", &ItemManager::water_Oto)
      .field("tuti_Oto", &ItemManager::tuti_Oto)
      .field("Enpitu_Oto", &ItemManager::Enpitu_Oto)
      .field("yogore_Oto", &ItemManager::yogore_Oto)
      .field("wine_Oto", &ItemManager::wine_Oto)
      .field("Kami_Oto", &ItemManager::Kami_Oto)
      .field("tetu_Oto", &ItemManager::tetu_Oto)
      .field("refuse_Oto", &ItemManager::refuse_Oto)
      .field("about_Item", &ItemManager::about_Item);

  // Save is also called directly by finishUse and ADokuro_ari, so this name is one more way in and
  // not the only one.
  type.handler("Save", &ItemManager::Save).handler("All", &ItemManager::All);
  // The loop leaves no gaps, so items handed over by code, such as 23 by LAST_KEY2 and 29 by
  // NEZI3, get a pick-up name as well. Both routes end in the same pickUp.
  for (int n = 1; n <= kItemCount; ++n) {
    // n is captured by value because the handler runs long after the loop variable is gone.
    type.handler("Push_Item" + std::to_string(n) + "Get", [n](ItemManager& m) { m.pickUp(n); });
  }
  // These numbers are slots, not items: PushItem3sentaku selects slot 3, whereas Push_Item3Get
  // picks up item 3. Several items can share a slot, which is why there are kSlotCount names here
  // and kItemCount above.
  for (int k = 1; k <= kSlotCount; ++k) {
    type.handler("PushItem" + std::to_string(k) + "sentaku",
                 [k](ItemManager& m) { m.selectSlot(k); });
  }
  type.handler("Push_About_Item", &ItemManager::Push_About_Item)
      .handler("Push_About_Item_Change", &ItemManager::Push_About_Item_Change)
      .handler("Push_About_Item_End", &ItemManager::Push_About_Item_End);
  // The bound equals kCloseUpChoices; if the close-up is to offer more choices, both must grow, or
  // the added ones have no handler to call.
  for (int c = 1; c <= 3; ++c) {
    type.handler("Push_About_Item_Choice" + std::to_string(c),
                 [c](ItemManager& m) { m.chooseInCloseUp(c); });
  }
  type.handler("ITEM_SAY_END", &ItemManager::ITEM_SAY_END, Access::Private);

  // A handler with several rows in kUseRules comes up once for each row. Every such pass builds
  // the same call, because use searches the whole table itself and does not depend on the row that
  // produced the name.
  for (const UseRule& rule : kUseRules) {
    // An owned string, so the lambda keeps its own copy of the text.
    const std::string name(rule.handler);
    // The name does double work: use compares it with the rules, and if no row holds, refuse
    // compares it with the refusals. It must therefore reach use exactly as the table spells it.
    type.handler(name, [name](ItemManager& m) { m.use(name); });
  }
  // The skull has its own method because it goes both ways: a tap puts it down when item 13 is
  // held out and takes it back when dokuro_In is 1, while use only turns a flag from 0 to 1.
  // LAST_KEY2 and NEZI3 are started by invoke with these very strings, after 1 second and 0.21
  // seconds, so a name changed here must change there too.
  type.handler("ADokuro_ari", &ItemManager::ADokuro_ari)
      .handler("LAST_KEY", &ItemManager::LAST_KEY, Access::Private)
      .handler("LAST_KEY2", &ItemManager::LAST_KEY2, Access::Private)
      .handler("NEZI3", &ItemManager::NEZI3, Access::Private);

  // The bound is the size of kCauldrons; a fourth pass would read beyond its end.
  for (int c = 1; c <= 3; ++c) {
    type.handler("AKama" + std::to_string(c) + "_ari", [c](ItemManager& m) { m.startCauldron(c); });
    // Counting starts at 2 because startCauldron is the first step, and lastStep is included. A
    // lastStep of 4 for cauldron 1 would give KAMA1_2, KAMA1_3 and KAMA1_4; a value below 2 gives
    // no further steps.
    for (int step = 2; step <= kCauldrons[c - 1].lastStep; ++step) {
      // Cauldron and step are both fixed in the lambda, so cauldronStep learns from its arguments
      // where in the sequence it is.
      type.handler(
          "KAMA" + std::to_string(c) + "_" + std::to_string(step),
          [c, step](ItemManager& m) { m.cauldronStep(c, step); }, Access::Private);
    }
  }
}

void registerInventoryTypes(Registry& registry) {
  // The builder needs a name of its own, since describe takes it by non-const reference and a
  // temporary would not bind.
  auto type = registry.add<ItemManager>("ItemManager");
  ItemManager::describe(type);
}

}  // namespace tr
