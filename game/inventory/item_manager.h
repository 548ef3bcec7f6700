#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/int_field.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/watched_int.h"

namespace tr {

class ImageElement;

// The items there are, numbered from 1.
inline constexpr int kItemCount = 30;
class MoveManager;
class SoundPlayer;

// The inventory controller, on the object "ItemManager": which items have been found and
// which uses have happened in the rooms, as public integers that the other controllers read,
// and the item bar, the pick-up objects and the room objects redrawn from them every frame.
// Its member functions live in item_manager.cpp (start-up, frame update, pick-up, selection
// and close-up), item_offer.cpp (which of a slot's items the bar shows), item_uses.cpp and
// cauldrons.cpp; the tables they read are in item_tables.
class ItemManager : public Component {
 public:
  ItemManager();

  // Fields in declaration order; describe() registers them under these names.

  // Room objects, each shown while the use flag of its row in the room-object table holds,
  // and the three cauldrons' animations (shown only while their sequence runs).
  ObjectRef Kasi1_Go;
  ObjectRef Kasi2_Go;
  ObjectRef Kasi3_Go;
  ObjectRef Rakugaki_Go;
  ObjectRef Totte_Go;
  ObjectRef TotteHiki_Go;
  ObjectRef Totte2_Go;
  ObjectRef Totte2Hiki_Go;
  ObjectRef Wine_Go;
  ObjectRef WineHiki_Go;
  ObjectRef Penti_Go;
  ObjectRef PentiHiki_Go;
  ObjectRef Fire_Go;
  ObjectRef FireHiki_Go;
  ObjectRef Fire2_Go;
  ObjectRef Fire2Hiki_Go;
  ObjectRef Yogore_Go;
  ObjectRef YogoreHiki_Go;
  ObjectRef Tama_Go;
  ObjectRef TamaHiki_Go;
  ObjectRef Tama2_Go;
  ObjectRef Tama2Hiki_Go;
  ObjectRef Tama2Hiki2_Go;
  ObjectRef Tama2Hiki3_Go;
  ObjectRef Tama3_Go;
  ObjectRef Tama3Hiki_Go;
  ObjectRef Panel1_Go;
  ObjectRef Panel1Hiki_Go;
  ObjectRef Panel2_Go;
  ObjectRef Panel2Hiki_Go;
  ObjectRef Panel3_Go;
  ObjectRef Panel3Hiki_Go;
  // The two gems' glow over the plaque, seen above the pumpkin box in its close-ups.
  ObjectRef Panel3Hiki2_Go;
  ObjectRef Panel3Hiki3_Go;
  ObjectRef Nezi_Go;
  ObjectRef NeziHiki_Go;
  ObjectRef Nezi2_Go;
  ObjectRef Nezi2Hiki_Go;
  ObjectRef Nezi3_Go;
  ObjectRef Nezi3Hiki_Go;
  ObjectRef Nezi3Hiki2_Go;
  ObjectRef Cake_Go;
  ObjectRef Cake2_Go;
  ObjectRef Cake3_Go;
  ObjectRef Rasinban_Go;
  ObjectRef Dokuro_Go;
  ObjectRef DokuroHiki_Go;
  ObjectRef DokuroHiki2_Go;
  ObjectRef DokuroHiki3_Go;
  ObjectRef Tetuita_Go;
  ObjectRef TetuitaHiki_Go;
  ObjectRef TetuitaHiki2_Go;
  ObjectRef Tetu_Go;
  ObjectRef TetuHiki_Go;
  ObjectRef TetuHiki2_Go;
  ObjectRef Isu_Go;
  ObjectRef Isu2_Go;
  // What the first two cauldrons hold, shown over them for as long as they hold it (or the
  // brew made of it is in hand), so a step of the brew stays in sight after its short
  // animation: over the hearth's close-up and, Hiki, over the wall.
  ObjectRef Kama1Full_Go;
  ObjectRef Kama2Full_Go;
  ObjectRef Kama1FullHiki_Go;
  ObjectRef Kama2FullHiki_Go;
  // The finished brew, still and glowing in the third cauldron for as long as it is in hand,
  // so the pots tell the brewing ones from the one that is done.
  ObjectRef Kama3Full_Go;
  ObjectRef Kama3FullHiki_Go;
  ObjectRef Kama1_Go;
  ObjectRef Kama2_Go;
  ObjectRef Kama3_Go;
  ObjectRef Panel2_1_Go;
  ObjectRef Panel2_1Hiki_Go;
  ObjectRef Panel2_2_Go;
  ObjectRef Panel2_2Hiki_Go;
  ObjectRef Panel2_3_Go;
  ObjectRef Panel2_3Hiki_Go;
  // Item N found (1) or not (0): the layouts' and the store's haveItem1 .. haveItem30,
  // indexed by the item's number; [0] stands for no item and stays 0.
  std::array<int32_t, kItemCount + 1> haveItem{};
  static std::array<int32_t, kItemCount + 1>& family(ItemManager& m) { return m.haveItem; }
  static const std::array<int32_t, kItemCount + 1>& family(const ItemManager& m) {
    return m.haveItem;
  }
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
  // The selected slot of the item bar, 1 to 10, or 0 for none. Watched: the solvability
  // check learns from its reads which taps depend on the selection.
  WatchedInt item_Flame_Set;
  // Pick-up objects: item N where it lies in the room, shown until it is found (the Ari2
  // objects show the same item in a second view).
  ObjectRef Item1_Ari;
  ObjectRef Item2_Ari;
  ObjectRef Item3_Ari;
  ObjectRef Item4_Ari;
  ObjectRef Item5_Ari;
  ObjectRef Item6_Ari;
  ObjectRef Item7_Ari;
  ObjectRef Item8_Ari;
  ObjectRef Item9_Ari;
  ObjectRef Item10_Ari;
  ObjectRef Item11_Ari;
  ObjectRef Item12_Ari;
  ObjectRef Item13_Ari;
  ObjectRef Item14_Ari;
  ObjectRef Item15_Ari;
  ObjectRef Item16_Ari;
  ObjectRef Item17_Ari;
  ObjectRef Item18_Ari;
  ObjectRef Item19_Ari;
  ObjectRef Item19_Ari2;
  ObjectRef Item20_Ari;
  ObjectRef Item20_Ari2;
  ObjectRef Item21_Ari;
  ObjectRef Item22_Ari;
  ObjectRef Item22_Ari2;
  ObjectRef Item23_Ari;
  ObjectRef Item24_Ari;
  ObjectRef Item25_Ari;
  ObjectRef Item26_Ari;
  ObjectRef Item27_Ari;
  ObjectRef Item28_Ari;
  ObjectRef Item29_Ari;
  ObjectRef Item30_Ari;
  // The item bar: the slots' pictures, their masks (element K-1 for slot K) and the frame.
  ObjectRef Item1_Icon;
  ObjectRef Item2_Icon;
  ObjectRef Item3_Icon;
  ObjectRef Item4_Icon;
  ObjectRef Item5_Icon;
  ObjectRef Item6_Icon;
  ObjectRef Item7_Icon;
  ObjectRef Item8_Icon;
  ObjectRef Item9_Icon;
  ObjectRef Item10_Icon;
  std::vector<ObjectRef> Item_Kesi;
  ObjectRef Item_Flame;
  // Slot K's other held items, drawn small at its corners: elements 2(K-1) and 2(K-1)+1,
  // each a backing whose first child shows the item's bar picture.
  std::vector<ObjectRef> Item_Others;
  // The line under the bar that answers an item tried where it cannot work yet.
  ObjectRef Item_Say;
  // The item close-up: its panel, its picture and its return button.
  ObjectRef Item_Panel;
  ObjectRef About_Item;
  ObjectRef About_Item_Modori;
  // The close-up's line about the item shown, and its choices between the held items of
  // the slot it was opened on (each a tab whose first child shows the item's picture).
  ObjectRef About_Item_Line;
  std::vector<ObjectRef> About_Item_Choice;
  // The other controllers, found by name when the screen starts; the layouts call these
  // links "conect", "conect2" and "conect3". Only the rooms are used (rooms()).
  ObjectRef roomsLink;
  ObjectRef puzzlesLink;
  ObjectRef sikakeLink;
  // Slot K's pictures: 0 empty, 1 to 3 its first to third item, and for slot 5 only, 4 the
  // screwdriver.
  std::vector<SpriteRef> item1;
  std::vector<SpriteRef> item2;
  std::vector<SpriteRef> item3;
  std::vector<SpriteRef> item4;
  std::vector<SpriteRef> item5;
  std::vector<SpriteRef> item6;
  std::vector<SpriteRef> item7;
  std::vector<SpriteRef> item8;
  std::vector<SpriteRef> item9;
  std::vector<SpriteRef> item10;
  // The cauldrons' pictures, shown in index order.
  std::vector<SpriteRef> Kama1_sp;
  std::vector<SpriteRef> Kama2_sp;
  std::vector<SpriteRef> Kama3_sp;
  // Only ItemGet, unlock, open, push1, water_Oto and tetu_Oto are played; the rest are kept
  // so that the layout may fill them.
  ClipRef ItemGet;
  ClipRef unlock;
  ClipRef open;
  ClipRef push1;
  ClipRef push2;
  ClipRef fire_Oto;
  ClipRef water_Oto;
  ClipRef tuti_Oto;
  ClipRef Enpitu_Oto;
  ClipRef yogore_Oto;
  ClipRef wine_Oto;
  ClipRef Kami_Oto;
  ClipRef tetu_Oto;
  // Played with the line that says why an item cannot work yet.
  ClipRef refuse_Oto;
  // The close-up's pictures: index N is item N, 38 item 11's second picture, 39 the
  // screwdriver.
  std::vector<SpriteRef> about_Item;

  // Registers every field and handler under its layout name.
  static void describe(TypeBuilder<ItemManager>& type);

  void start() override;
  void update(float frameTime) override;
  void checkLayout(std::vector<std::string>& problems) const override;
  // The choices at the front of the slots, the slot the close-up offers, the lines still to
  // be taken away and the cauldrons under way.
  void privateState(PrivateState& state) override;

  // Writes all the saved inventory flags to the settings store.
  void Save();
  // Clears every saved item state and use flag, then saves; the cauldrons' unsaved flags
  // and the selection stay.
  void All();

  // Pick-up of item `number` (Push_Item1Get to Push_Item30Get).
  void pickUp(int number);
  // Selection of slot `slot` (PushItem1sentaku to PushItem10sentaku).
  void selectSlot(int slot);
  void Push_About_Item();
  void Push_About_Item_Change();
  void Push_About_Item_End();
  // Choice `index` (1 to 3) of the close-up: that held item comes to the front of its slot
  // and the slot becomes the selected one (Push_About_Item_Choice1 to 3).
  void chooseInCloseUp(int index);

  // Uses on room objects (item_uses.cpp): the rule table's handlers by name, and the skull's
  // toggle.
  void use(std::string_view handler);
  // A line of the rooms said under the bar, where the view it speaks of keeps the top strip
  // clear of what the player must see.
  void sayUnderBar(std::string_view line) { say(line); }
  void ADokuro_ari();
  // What the garden door says when tapped while it is still locked: the key it wants, or
  // what the study still holds back from the key.
  std::string gardenDoorLine() const;
  // Why a use that waits for items refuses: the kinds of thing still to be found.
  std::string waitLine(std::string_view handler) const;
  // The first cauldron to the third (cauldrons.cpp).
  void startCauldron(int cauldron);

  // The state of item `number` (1 to 30); nullptr outside that range.
  int32_t* item(int number);
  const int32_t* item(int number) const;

  // What the bar offers. A slot holds up to three items; the ones found and not used up
  // are in the hand (and the skull on its stand, ticked off). The slot shows one of them
  // large (the player's choice, else the highest-numbered one still needed, else the
  // highest-numbered one), and the others small at its corners; with none in the hand it
  // shows its highest-numbered found item, ticked off.
  // The item slot `slot` (1 to 10) shows large, 0 when none of its items is found.
  int shownItem(int slot) const;
  // The item the selection stands for: the selected slot's large item, 0 when none. The
  // uses read this to tell which of a slot's items the player holds out.
  int selectedItem() const;
  // Whether item `number` is the one held out: found, its slot selected and it at the slot's
  // front. A use wants its own item, never another that shares its slot.
  bool holdsOut(int number) const;
  // Item `number` used, or held by the room (on its stand, in a cauldron).
  bool usedUp(int number) const;
  // Found, with a use, and not used up yet.
  bool needed(int number) const;
  // The bar shows item `number`, large or small.
  bool itemShown(int number) const;

 private:
  // The follow-ups that hand over the last key and the iron plate, run as delayed steps.
  void LAST_KEY();
  void LAST_KEY2();
  void NEZI3();
  // Hides the line under the bar once the last line said has had its time.
  void ITEM_SAY_END();
  // Step `step` (2 to 8) of a cauldron's sequence, run as the delayed step KAMAn_step.
  void cauldronStep(int cauldron, int step);
  // Places the selection frame for the current item_Flame_Set.
  void Flame_Display();
  void refreshMasks();
  void refreshSlotPictures();
  void refreshPickUps();
  void refreshRoomObjects();
  void refreshOthers();
  void refreshCloseUp();
  void openCloseUp(int picture);
  // The items of slot `slot` in the hand (found and not used up, or used and kept in the bar),
  // in number order; returns how many.
  int heldItems(int slot, std::array<int, 3>& held) const;
  // The picture index of item `number` in its slot's picture array and in about_Item.
  size_t slotPictureOf(int number) const;
  int closeUpPictureOf(int number) const;
  // Whether one great pumpkin has had its half of the brew and the other still waits: the
  // flask is drawn half empty.
  bool brewHalfPoured() const;
  // Says why the use `handler` cannot work with what is selected, if a refusal names it.
  void refuse(std::string_view handler);
  void say(std::string_view line);
  // The common end of every successful use: save, sound, selection cleared.
  void finishUse(const ClipRef& clip);
  bool waitsOver(std::string_view handler) const;
  void play(const ClipRef& clip) const;
  MoveManager* rooms() const;
  void setRoomsNoBack(int32_t value) const;
  // Hands over what a saved game lost when it ended inside a follow-up's delay.
  void handOverLostItems();

  Ref<SoundPlayer> audioSource_;
  // The slots' image elements and the close-up's, looked up once at start-up.
  std::array<Ref<ImageElement>, 10> slotImages_;
  Ref<ImageElement> closeUpImage_;
  // Whether each cauldron's sequence (1 to 3, index 0 unused) is running now.
  std::array<bool, 4> cauldronRunning_{};
  // The item the player brought to the front of each slot (index 0 unused), 0 for none.
  // Not saved: after a restart each slot shows what it needs most.
  std::array<int, 11> chosen_{};
  // The slot whose items the close-up offers as choices, 0 when it offers none.
  int closeUpSlot_ = 0;
  // The close-up no longer offers its slot: a keepsake chosen there gives the front back to
  // the slot's item still needed.
  void leaveCloseUpSlot();
  // Lines said and not yet taken away.
  int sayings_ = 0;
};

// Item `number`'s held flag, for tables that point at it.
constexpr IntField<ItemManager> heldItem(int number) {
  return IntField<ItemManager>::numbered(number);
}

}  // namespace tr
