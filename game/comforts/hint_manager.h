#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace tr {

struct LockHint;

// The hint panel of the game screen, on the object "HintManager". It offers the lock nearest
// to where the player stands that is still shut (chooseHint tells which), and reveals its
// three tiers (a nudge, a pointer, the answer) one tap at a time. What was revealed is kept in the
// store under keys of its own ("HINT_<lock>"), none of the saved game's; it reads the rooms' state
// and changes none of it.
class HintManager : public Component {
 public:
  ObjectRef rooms;  // the object of MoveManager
  ObjectRef items;  // the object of ItemManager, for what is done by an item's use
  ObjectRef HintPanel;
  ObjectRef HintTitle;
  ObjectRef HintTier1;
  ObjectRef HintTier2;
  ObjectRef HintTier3;
  ObjectRef HintReveal1;
  ObjectRef HintReveal2;
  ObjectRef HintReveal3;
  std::string lock;      // the lock the panel shows, "" while none is chosen
  int32_t revealed = 0;  // its tiers shown, 0 to 3

  static constexpr int kTiers = 3;

  static void describe(TypeBuilder<HintManager>& type);

  void start() override;

  // Bound to the hint control, the panel's close control and its three reveal controls.
  void PushHint();
  void PushHintClose();
  void revealTier(int tier);

  // The store key that remembers how much of a lock's hint was revealed.
  static std::string storeKey(std::string_view lock);
  // The lock the panel offers now (see the class comment); nullptr when every one is open.
  const LockHint* chooseLock() const;
  // Whether the game keeps a flag that tells when this hint's lock is open.
  static bool knowsWhenDone(std::string_view lock);
  // Characters in a line of a tier, and lines in its box, at the panel's font size.
  static constexpr size_t kLineWidth = 36;
  static constexpr int kTierLines = 6;

 private:
  bool isOpen(const LockHint& hint) const;
  void showTiers();
};

}  // namespace tr
