/*
 * Checks which room objects ItemManager shows for each of its use flags. The tests set flags,
 * directly or through the store, run a frame and compare the objects that are on. The names come
 * from the manager's registered fields rather than from a fixed list, so an object that appears
 * unexpectedly is caught as well as one that is missing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "inventory_fixture.h"

namespace tr::testing {
namespace {

class RoomObjectsTest : public ::testing::Test, public InventoryFixture {
 protected:
  // The room objects shown now, the cauldrons' animations left out.
  std::set<std::string> shownRoomObjects() {
    std::set<std::string> out;
    // Walks the reflected fields of ItemManager, so a new object field whose name ends in _Go is
    // covered without touching this helper.
    for (const FieldInfo& field : registry.typeOf<ItemManager>()->fields()) {
      const std::string& n = field.name;
      // The length test has to come before substr: for a name shorter than three characters,
      // size() - 3 would wrap round to a huge position and substr would throw.
      if (field.kind != FieldKind::Object || n.size() < 3 || n.substr(n.size() - 3) != "_Go") {
        continue;
      }
      // The cauldrons' animations show only while their sequence runs.
      if (n == "Kama1_Go" || n == "Kama2_Go" || n == "Kama3_Go") continue;
      // The field's name is also used as the name under which the object is looked up in the
      // scene.
      if (shown(n)) out.insert(n);
    }
    return out;
  }
};

TEST_F(RoomObjectsTest, EachFlagShowsItsObjectsAndNothingElse) {
  using IM = ItemManager;
  // `objects` is the complete set expected for the flags. An empty set is a real expectation too:
  // fire_In or panel3_In alone must show nothing.
  struct Case {
    std::vector<IntField<IM>> flags;
    std::set<std::string> objects;
  } cases[] = {
      {{}, {}},
      {{&IM::kasi1_In}, {"Kasi1_Go"}},
      {{&IM::kasi2_In}, {"Kasi2_Go"}},
      {{&IM::kasi3_In}, {"Kasi3_Go"}},
      {{&IM::rakugaki_In}, {"Rakugaki_Go"}},
      {{&IM::totte_In}, {"Totte_Go", "TotteHiki_Go"}},
      {{&IM::totte2_In}, {"Totte2_Go", "Totte2Hiki_Go"}},
      {{&IM::wine_In}, {"Wine_Go", "WineHiki_Go"}},
      {{&IM::penti_In}, {"Penti_Go", "PentiHiki_Go"}},
      // Saved but set by nothing: the hearth's fire follows the gems instead.
      {{&IM::fire_In}, {}},
      {{&IM::fire2_In}, {"Fire2_Go", "Fire2Hiki_Go"}},
      {{&IM::yogore_In}, {"Yogore_Go", "YogoreHiki_Go"}},
      {{&IM::tama_In}, {"Tama_Go", "TamaHiki_Go"}},
      {{&IM::tama2_In}, {"Tama2_Go", "Tama2Hiki_Go", "Tama2Hiki2_Go", "Tama2Hiki3_Go"}},
      {{&IM::tama3_In}, {"Tama3_Go", "Tama3Hiki_Go"}},
      {{&IM::panel1_In}, {"Panel1_Go", "Panel1Hiki_Go"}},
      {{&IM::panel2_In}, {"Panel2_Go", "Panel2Hiki_Go"}},
      {{&IM::panel1_In, &IM::panel2_In},
       {"Panel1_Go", "Panel1Hiki_Go", "Panel2_Go", "Panel2Hiki_Go", "Panel3_Go", "Panel3Hiki_Go",
        "Panel3Hiki2_Go", "Panel3Hiki3_Go", "Fire_Go", "FireHiki_Go"}},
      {{&IM::panel3_In}, {}},
      {{&IM::panel2_1_In}, {"Panel2_1_Go", "Panel2_1Hiki_Go"}},
      {{&IM::panel2_2_In}, {"Panel2_2_Go", "Panel2_2Hiki_Go"}},
      {{&IM::panel2_3_In}, {"Panel2_3_Go", "Panel2_3Hiki_Go"}},
      {{&IM::nezi_In}, {"Nezi_Go", "NeziHiki_Go"}},
      {{&IM::nezi2_In}, {"Nezi2_Go", "Nezi2Hiki_Go"}},
      {{&IM::nezi3_In}, {"Nezi3_Go", "Nezi3Hiki_Go", "Nezi3Hiki2_Go"}},
      {{&IM::cake_In}, {"Cake_Go", "Cake2_Go", "Cake3_Go"}},
      // The first two cauldrons full while they hold their things, and while the brew made
      // of them is in hand (a resumed game forgets what they hold).
      {{&IM::kama1_In}, {"Kama1Full_Go", "Kama1FullHiki_Go"}},
      {{&IM::kama2_In}, {"Kama2Full_Go", "Kama2FullHiki_Go"}},
      // the brew in hand: both brewing pots full, and the third showing the brew done
      {{&IM::kama3_In},
       {"Kama1Full_Go", "Kama1FullHiki_Go", "Kama2Full_Go", "Kama2FullHiki_Go", "Kama3Full_Go",
        "Kama3FullHiki_Go"}},
      {{&IM::rasinban_In}, {"Rasinban_Go"}},
      {{&IM::dokuro_In},
       {"Dokuro_Go", "DokuroHiki_Go", "DokuroHiki2_Go", "DokuroHiki3_Go", "Tetu_Go", "TetuHiki_Go",
        "TetuHiki2_Go"}},
      {{&IM::tetuita_In},
       {"Tetuita_Go", "TetuitaHiki_Go", "TetuitaHiki2_Go", "Tetu_Go", "TetuHiki_Go",
        "TetuHiki2_Go"}},
      {{&IM::isu_In}, {"Isu_Go", "Isu2_Go"}},
  };
  for (const Case& c : cases) {
    // The store is not emptied between cases. If a frame saved a flag set here and show() restored
    // it, the next case would have extra objects and fail.
    show();
    for (auto f : c.flags) items->*f = 1;
    frame();
    // Comparing whole sets makes both a missing and a surplus object fail. The message names the
    // first expected object, if there is one, to identify the case.
    EXPECT_EQ(shownRoomObjects(), c.objects) << (c.objects.empty() ? "" : *c.objects.begin());
  }
}

TEST_F(RoomObjectsTest, TheIronStaysWhenTheSkullIsTakenBackFromAPlate) {
  show();
  items->dokuro_In = 1;
  frame();
  EXPECT_TRUE(shown("Tetu_Go"));
  // The Tetu objects are shown for dokuro_In or tetuita_In. With tetuita_In still 0 they go when
  // the skull's flag is cleared, and they return once tetuita_In is set below.
  items->dokuro_In = 0;
  frame();
  EXPECT_FALSE(shown("Tetu_Go"));
  items->tetuita_In = 1;
  frame();
  EXPECT_TRUE(shown("TetuHiki2_Go"));
}

TEST_F(RoomObjectsTest, AResumedGameShowsItsChangesAtTheFirstFrameAndAllHidesThem) {
  // Stored before show(), because the flags are restored at start-up. No flag is set by hand here,
  // so what the first frame shows comes from the store.
  store.setInt("KEY_DOKURO", 1);
  store.setInt("KEY_CAKE", 1);
  show();
  frame();
  for (const char* o : {"Dokuro_Go", "DokuroHiki3_Go", "Tetu_Go", "Cake2_Go"}) {
    EXPECT_TRUE(shown(o)) << o;
  }
  // Tetu_Go is on because of the skull alone, and must not bring the iron plate's own object with
  // it.
  EXPECT_FALSE(shown("Tetuita_Go"));
  call("All");
  frame();
  EXPECT_TRUE(shownRoomObjects().empty());
}

}  // namespace
}  // namespace tr::testing
