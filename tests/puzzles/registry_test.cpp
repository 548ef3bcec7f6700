/*
 * Pins down the names under which ButtonPassManager is registered, since layouts refer to its
 * fields and handlers by name. One test compares the whole field list in order; the other looks up
 * each handler, checks its access and then compares the totals. Adding, renaming or moving a
 * field, or adding or renaming a handler, therefore means changing the lists here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzles/button_pass_manager.h"
#include "game/register_game.h"
#include "platform/registry.h"

namespace tr {
namespace {

// Both ends are included: family("TIKA", 1, 6) gives TIKA1 to TIKA6.
std::vector<std::string> family(const std::string& prefix, int first, int last) {
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

class ButtonPassManagerType : public ::testing::Test {
 protected:
  ButtonPassManagerType() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
    // Points at the registry's own entry, so it is good only while the registry lives.
    type = registry.typeOf<ButtonPassManager>();
  }
  Registry registry;
  const TypeInfo* type = nullptr;
};

TEST_F(ButtonPassManagerType, FieldsInDeclarationOrder) {
  // The comparison at the end is of whole vectors, so the order of the loops below matters as much
  // as the names: objects first, then pictures, then clips.
  std::vector<std::string> expected = {"buttonNo",   "buttonNo2",  "Tentou1_In",  "Tentou2_In",
                                       "Tentou3_In", "Tentou4_In", "Omoteura_In", "Candle_In",
                                       "conect",     "conect2",    "conect3",     "Button1_Go",
                                       "Button2_Go", "Button3_Go", "Candle_Go"};
  for (const char* set :
       {"Change1", "Change2", "Change3", "Change4", "Change5", "Change6",  "Iroiro1",
        "Iroiro2", "Iroiro3", "Tentou1", "Tentou2", "Tentou3", "Tentou4",  "Tika1",
        "Tika2",   "Tika3",   "Tika4",   "Tika5",   "Tika6",   "Omoteura", "Ok"}) {
    expected.push_back(std::string(set) + "_Go");
  }
  for (const char* set : {"Button1", "Button2", "Button3", "Change1", "Change2", "Change3",
                          "Change4", "Change5", "Change6"}) {
    expected.push_back(std::string(set) + "_Sp");
  }
  for (const char* set : {"Iroiro1", "Iroiro2", "Iroiro3"}) {
    // Each colour set has four picture arrays, even Iroiro1, which has only three handlers. The
    // inner brackets make a std::string first, as two character pointers cannot be added.
    for (int e = 1; e <= 4; ++e) expected.push_back(set + ("_" + std::to_string(e)) + "_Sp");
  }
  for (const char* clip : {"push1", "unlock", "open", "get", "push2", "water", "fire_Oto"}) {
    expected.emplace_back(clip);
  }
  std::vector<std::string> names;
  for (const FieldInfo& f : type->fields()) names.push_back(f.name);
  EXPECT_EQ(names, expected);
}

TEST_F(ButtonPassManagerType, EveryHandlerUnderItsNameAndTheDelayedStepsPrivate) {
  // Names that belong to no numbered run are written out; the families below supply the rest.
  std::vector<std::string> publicOnes = {"AAPush_OK",     "Candle_Miss", "OTYAMISS",
                                         "Omoteura_Miss", "AButton1_1",  "AButtonPass1_2"};
  auto add = [&](const std::vector<std::string>& names) {
    publicOnes.insert(publicOnes.end(), names.begin(), names.end());
  };
  // The prefixes are not uniform (APush_, AAPush_, Push_, ButtonPass), so each has to be spelled
  // exactly as it is registered.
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
  // These steps run after a delay and not from a control, which is why they must not be public.
  std::vector<std::string> privateOnes = {"CHANGE1_MODORU", "Button1_MODORU", "Button2_MODORU",
                                          "ButtonPass3_MODORU"};
  for (const auto& n : family("TIKA", 1, 6)) privateOnes.push_back(n + "_MODORU");

  for (const auto& name : publicOnes) {
    const HandlerInfo* h = type->handler(name);
    // Stops before a missing handler is dereferenced, and names it.
    ASSERT_NE(h, nullptr) << name;
    EXPECT_EQ(h->access, Access::Public) << name;
  }
  for (const auto& name : privateOnes) {
    const HandlerInfo* h = type->handler(name);
    ASSERT_NE(h, nullptr) << name;
    EXPECT_EQ(h->access, Access::Private) << name;
  }
  // Every listed name was found above, so equal totals leave no room for an unlisted handler: 97
  // public and 10 private make 107. A name listed twice would upset the count.
  EXPECT_EQ(type->handlers().size(), publicOnes.size() + privateOnes.size())
      << "no handler beyond these";
}

}  // namespace
}  // namespace tr
