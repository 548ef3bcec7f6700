/*
 * Holds the puzzle controller's registered type to one table of field rows and to lists of handler
 * names. Three tests inspect the type itself or an instance fresh from create(), while the layout
 * test loads GameScene and inspects the controller found there. All the field tests walk the same
 * rows and look each name up in the type, so changing a row alters what three tests expect. Both
 * sets of types must be registered before the type is looked up or a screen is shown.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "backends/headless/headless_devices.h"
#include "game/puzzles/button_pass_manager.h"
#include "game/register_game.h"
#include "platform/engine.h"
#include "platform/layout/layout_loader.h"
#include "platform/registry.h"

namespace tr {
namespace {

// Both ends are included: family("APush_Tika1_", 1, 2) gives APush_Tika1_1 and APush_Tika1_2. A
// last below first gives an empty list.
std::vector<std::string> family(const std::string& prefix, int first, int last) {
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// The puzzle controller's fields as the room plan gives them: the kind of each, the length
// of each array as the controller makes it, and how many of its entries the puzzles use,
// which the layout's array must have. Arrays made with no length are laid out whole.
struct FieldRow {
  const char* name;
  FieldKind kind;
  int made = -1;  // the array's length at construction; -1 for a single value
  int used = 0;
};
constexpr FieldKind kInt = FieldKind::Int, kInts = FieldKind::IntArray, kObject = FieldKind::Object,
                    kObjects = FieldKind::ObjectArray, kPictures = FieldKind::SpriteArray,
                    kClip = FieldKind::Clip;
// Tentou1_In, for instance, must hold six zeros when constructed, yet the layout passes with four
// entries. A used of 0, as for Iroiro1_4_Sp, asks nothing of the layout beyond the field being an
// array. Single values keep the defaults of -1 and 0.
constexpr FieldRow kFields[] = {
    {"buttonNo", kInt},
    {"buttonNo2", kInt},
    {"Tentou1_In", kInts, 6, 4},
    {"Tentou2_In", kInts, 6, 6},
    {"Tentou3_In", kInts, 6, 6},
    {"Tentou4_In", kInts, 6, 6},
    {"Omoteura_In", kInts, 6, 6},
    {"Candle_In", kInts, 4, 4},
    {"conect", kObject},
    {"conect2", kObject},
    {"conect3", kObject},
    {"Button1_Go", kObject},
    {"Button2_Go", kObject},
    {"Button3_Go", kObject},
    {"Candle_Go", kObjects, 4, 4},
    {"Change1_Go", kObjects, 4, 4},
    {"Change2_Go", kObjects, 4, 3},
    {"Change3_Go", kObjects, 6, 6},
    {"Change4_Go", kObjects, 4, 3},
    {"Change5_Go", kObjects, 4, 4},
    {"Change6_Go", kObjects, 3, 3},
    {"Iroiro1_Go", kObjects, 4, 3},
    {"Iroiro2_Go", kObjects, 4, 4},
    {"Iroiro3_Go", kObjects, 4, 4},
    {"Tentou1_Go", kObjects, 6, 4},
    {"Tentou2_Go", kObjects, 6, 6},
    {"Tentou3_Go", kObjects, 6, 6},
    {"Tentou4_Go", kObjects, 6, 6},
    {"Tika1_Go", kObjects, 6, 2},
    {"Tika2_Go", kObjects, 6, 4},
    {"Tika3_Go", kObjects, 6, 6},
    {"Tika4_Go", kObjects, 6, 2},
    {"Tika5_Go", kObjects, 2, 2},
    {"Tika6_Go", kObjects, 2, 2},
    {"Omoteura_Go", kObjects, 6, 6},
    {"Ok_Go", kObject},
    {"Button1_Sp", kPictures, 5, 3},
    {"Button2_Sp", kPictures, 5, 5},
    {"Button3_Sp", kPictures, 5, 5},
    {"Change1_Sp", kPictures, 8, 8},
    {"Change2_Sp", kPictures, 6, 5},
    {"Change3_Sp", kPictures, 6, 3},
    {"Change4_Sp", kPictures, 6, 3},
    {"Change5_Sp", kPictures, 6, 4},
    {"Change6_Sp", kPictures, 11, 11},
    {"Iroiro1_1_Sp", kPictures, 8, 8},
    {"Iroiro1_2_Sp", kPictures, 8, 8},
    {"Iroiro1_3_Sp", kPictures, 8, 8},
    {"Iroiro1_4_Sp", kPictures, 6, 0},
    {"Iroiro2_1_Sp", kPictures, 6, 6},
    {"Iroiro2_2_Sp", kPictures, 6, 6},
    {"Iroiro2_3_Sp", kPictures, 6, 6},
    {"Iroiro2_4_Sp", kPictures, 6, 6},
    {"Iroiro3_1_Sp", kPictures, 6, 6},
    {"Iroiro3_2_Sp", kPictures, 6, 6},
    {"Iroiro3_3_Sp", kPictures, 6, 6},
    {"Iroiro3_4_Sp", kPictures, 6, 6},
    {"push1", kClip},
    {"unlock", kClip},
    {"open", kClip},
    {"get", kClip},
    {"push2", kClip},
    {"water", kClip},
    {"fire_Oto", kClip},
};

// The length of an array field of `c`, or -1 when the field is a single value.
int lengthOf(const FieldInfo& field, Component& c) {
  // get answers null unless the field holds the asked type, so the tries run in turn until one
  // fits. A field of an array type not tried here would come out as -1, like a single value.
  if (auto* ints = field.get<std::vector<int32_t>>(c)) return static_cast<int>(ints->size());
  if (auto* objects = field.get<std::vector<ObjectRef>>(c)) {
    return static_cast<int>(objects->size());
  }
  if (auto* pictures = field.get<std::vector<SpriteRef>>(c)) {
    return static_cast<int>(pictures->size());
  }
  return -1;
}

class ButtonPassManagerType : public ::testing::Test {
 protected:
  ButtonPassManagerType() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
    // The lookup comes last, since it can only find a type that has been registered.
    type = registry.typeOf<ButtonPassManager>();
  }
  Registry registry;
  const TypeInfo* type = nullptr;
};

// The layout names fields by name, so each must be there by its own name and kind, and no
// other (the sound player is the controller's own).
TEST_F(ButtonPassManagerType, HasEveryFieldOfThePlanByNameAndKindAndNoOther) {
  // Kinds by name, so that a difference reads as one.
  std::map<std::string, std::string_view> expected;
  for (const FieldRow& row : kFields) expected[row.name] = fieldKindName(row.kind);
  std::map<std::string, std::string_view> registered;
  for (const FieldInfo& f : type->fields()) {
    EXPECT_EQ(f.access, Access::Public) << f.name;
    registered[f.name] = fieldKindName(f.kind);
  }
  // Comparing whole maps catches a missing field, an extra one and a wrong kind at once, and a
  // failure prints both sides.
  EXPECT_EQ(registered, expected);
}

TEST_F(ButtonPassManagerType, MakesEachArrayAtItsLengthWithZerosAndEmptyEntries) {
  // No layout is applied here, so the values are those the type is created with.
  const auto made = type->create();
  ButtonPassManager& puzzles = static_cast<ButtonPassManager&>(*made);
  EXPECT_EQ(puzzles.buttonNo, 0);
  EXPECT_EQ(puzzles.buttonNo2, 0);
  for (const FieldRow& row : kFields) {
    const FieldInfo* field = type->field(row.name);
    // A missing field ends the test here, because the next lines dereference the pointer.
    ASSERT_NE(field, nullptr) << row.name;
    // Single values agree too: lengthOf gives -1 and their rows keep made at -1.
    EXPECT_EQ(lengthOf(*field, *made), row.made) << row.name;
    if (auto* ints = field->get<std::vector<int32_t>>(*made)) {
      for (int32_t v : *ints) EXPECT_EQ(v, 0) << row.name;
    }
    if (auto* objects = field->get<std::vector<ObjectRef>>(*made)) {
      for (const ObjectRef& o : *objects) EXPECT_FALSE(o) << row.name;
    }
  }
}

// The real game screen gives every entry the puzzles use: an object or a picture where the
// plan names one, at least as many lamps, candles and cards as are counted.
TEST(ButtonPassManagerInTheGame, TheLayoutFillsEveryEntryThePuzzlesUse) {
  // The engine is built from the registry, the devices and the loader, so it is declared after
  // them and destroyed first.
  Registry registry;
  registerEngineTypes(registry);
  registerGameTypes(registry);
  HeadlessDevices devices;
  LayoutLoader loader{registry, TR_ASSETS_DIR};
  Engine engine{registry, devices.services(), loader.source()};
  ASSERT_TRUE(engine.showScreen("GameScene"))
      << (devices.log.messages.empty() ? "" : devices.log.messages[0]);
  auto* puzzles = engine.findAny("ButtonPassManager")->getComponent<ButtonPassManager>();
  ASSERT_NE(puzzles, nullptr);
  const TypeInfo* type = registry.typeOf<ButtonPassManager>();
  for (const FieldRow& row : kFields) {
    SCOPED_TRACE(row.name);
    const FieldInfo* field = type->field(row.name);
    ASSERT_NE(field, nullptr);
    // Single values skip this check: they would compare -1 with a used of 0 and fail.
    if (row.made >= 0) {
      EXPECT_GE(lengthOf(*field, *puzzles), row.used);
    }
    // The size bound keeps a short array from being read past its end; the length check above
    // already reports the shortfall. For Tentou1_Go entries 0 to 3 must be filled, and further
    // ones may stay empty.
    const auto upTo = [&](const auto& entries) {
      for (int i = 0; i < row.used && i < static_cast<int>(entries.size()); ++i) {
        EXPECT_TRUE(entries[static_cast<std::size_t>(i)]) << "entry " << i << " is empty";
      }
    };
    if (auto* objects = field->get<std::vector<ObjectRef>>(*puzzles)) upTo(*objects);
    if (auto* pictures = field->get<std::vector<SpriteRef>>(*puzzles)) upTo(*pictures);
  }
  // The scene objects every puzzle reaches by its own field, and the controllers it reads.
  for (const char* name :
       {"conect", "conect2", "Button1_Go", "Button2_Go", "Button3_Go", "Ok_Go"}) {
    // get returns a pointer to the field, so the star reads the reference itself, which is true
    // when it points at an object.
    EXPECT_TRUE(*type->field(name)->get<ObjectRef>(*puzzles)) << name;
  }
}

TEST_F(ButtonPassManagerType, EveryHandlerUnderItsNameAndTheDelayedStepsPrivate) {
  std::vector<std::string> publicOnes = {"AAPush_OK",     "Candle_Miss", "OTYAMISS",
                                         "Omoteura_Miss", "AButton1_1",  "AButtonPass1_2"};
  auto add = [&](const std::vector<std::string>& names) {
    publicOnes.insert(publicOnes.end(), names.begin(), names.end());
  };
  // Handlers are looked up by their full text, so the differing prefixes (APush_, AAPush_, Push_
  // or none) must stay exactly as registered.
  add(family("APush_Change1_", 1, 3));
  add(family("APush_Change2_", 1, 3));
  add(family("APush_Change3_", 1, 6));
  add(family("APush_Change4_", 1, 3));
  add(family("APush_Change5_", 1, 4));
  add(family("AAPush_Change6_", 1, 3));
  add(family("AAPush_Candle_", 1, 4));
  add(family("APush_Tentou1_", 1, 4));
  add(family("Push_Tentou2_", 1, 6));
  add(family("Push_Tentou3_", 1, 6));
  add(family("Push_Tentou4_", 1, 6));
  add(family("APush_Tika1_", 1, 2));
  add(family("APush_Tika2_", 1, 4));
  add(family("APush_Tika3_", 1, 6));
  add(family("APush_Tika4_", 1, 2));
  add(family("APush_Tika5_", 1, 2));
  add(family("APush_Tika6_", 1, 2));
  add(family("APush_Iroiro1_", 1, 3));
  add(family("Push_Iroiro2_", 1, 4));
  add(family("Push_Iroiro3_", 1, 4));
  add(family("ButtonPass2_", 1, 4));
  add(family("ButtonPass3_", 1, 4));
  add(family("Push_Omoteura_", 1, 6));
  std::vector<std::string> privateOnes = {"CHANGE1_MODORU", "Button1_MODORU", "Button2_MODORU",
                                          "ButtonPass3_MODORU"};
  // The number sits in the middle of these names, so family makes TIKA1 to TIKA6 and the ending is
  // added to each.
  for (const auto& n : family("TIKA", 1, 6)) privateOnes.push_back(n + "_MODORU");

  for (const auto& name : publicOnes) {
    const HandlerInfo* h = type->handler(name);
    ASSERT_NE(h, nullptr) << name;
    EXPECT_EQ(h->access, Access::Public) << name;
  }
  for (const auto& name : privateOnes) {
    const HandlerInfo* h = type->handler(name);
    ASSERT_NE(h, nullptr) << name;
    EXPECT_EQ(h->access, Access::Private) << name;
  }
  // The lists hold 97 public and 10 private names, all different and all found above, so a total
  // of 107 leaves no room for another. A name listed twice here would break the count.
  EXPECT_EQ(type->handlers().size(), publicOnes.size() + privateOnes.size())
      << "no handler beyond these";
}

}  // namespace
}  // namespace tr
