#include "game/comforts/hint_manager.h"

#include <algorithm>

#include "game/comforts/hint_choice.h"
#include "game/comforts/hint_texts.h"
#include "game/inventory/item_manager.h"
#include "game/navigation/component_of.h"
#include "game/navigation/move_manager.h"
#include "platform/elements.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace tr {

namespace {

// The flag each lock's opening sets; the last door has its own, the iron plate is done
// when the screw that holds it is out, the garden door once its key has turned, the cauldrons
// once their brew is in hand, and the brew once both great pumpkins have had it.
struct LockFlag {
  std::string_view lock;
  IntField<MoveManager> room = nullptr;
  IntField<ItemManager> item = nullptr;
  IntField<MoveManager> alsoRoom = nullptr;
};

constexpr LockFlag kLockFlags[] = {
    {"1", lockFlag(1)},
    {"2", lockFlag(2)},
    {"3", lockFlag(3)},
    {"4", lockFlag(4)},
    {"5", lockFlag(5)},
    {"6", lockFlag(6)},
    {"7", lockFlag(7)},
    {"8", lockFlag(8)},
    {"9", lockFlag(9)},
    {"10", lockFlag(10)},
    {"11", lockFlag(11)},
    {"12", lockFlag(12)},
    {"13", lockFlag(13)},
    {"14", lockFlag(14)},
    {"15", lockFlag(15)},
    {"16", lockFlag(16)},
    {"17", lockFlag(17)},
    {"door", &MoveManager::door},
    {"plate", nullptr, &ItemManager::nezi3_In},
    {"garden", nullptr, &ItemManager::key2_In},
    {"cauldrons", nullptr, heldItem(18)},  // the brew
    {"brew", &MoveManager::Kama1_In, nullptr, &MoveManager::Kama2_In},
};

const LockFlag* flagOf(std::string_view lock) {
  for (const LockFlag& f : kLockFlags) {
    if (f.lock == lock) return &f;
  }
  return nullptr;
}

// Does nothing when the reference is empty or the object has no TextElement.
void setText(const ObjectRef& object, const std::string& text) {
  SceneObject* o = object.get();
  if (TextElement* t = o ? o->getComponent<TextElement>() : nullptr) t->text = text;
}

}  // namespace

void HintManager::describe(TypeBuilder<HintManager>& type) {
  type.field("rooms", &HintManager::rooms)
      .field("items", &HintManager::items)
      .field("HintPanel", &HintManager::HintPanel)
      .field("HintTitle", &HintManager::HintTitle)
      .field("HintTier1", &HintManager::HintTier1)
      .field("HintTier2", &HintManager::HintTier2)
      .field("HintTier3", &HintManager::HintTier3)
      .field("HintReveal1", &HintManager::HintReveal1)
      .field("HintReveal2", &HintManager::HintReveal2)
      .field("HintReveal3", &HintManager::HintReveal3)
      .field("lock", &HintManager::lock)
      .field("revealed", &HintManager::revealed)
      .handler("PushHint", &HintManager::PushHint)
      .handler("PushHintClose", &HintManager::PushHintClose);
  for (int k = 1; k <= kTiers; ++k) {
    type.handler("PushHintTier" + std::to_string(k), [k](HintManager& m) { m.revealTier(k); });
  }
}

void HintManager::start() {
  setActive(HintPanel, false);
}

std::string HintManager::storeKey(std::string_view lock) {
  return "HINT_" + std::string(lock);
}

bool HintManager::knowsWhenDone(std::string_view lock) {
  return flagOf(lock) != nullptr;
}

bool HintManager::isOpen(const LockHint& hint) const {
  // A puzzle that opens no lock is never behind the player: its hint stays where it is.
  const LockFlag* flag = flagOf(hint.lock);
  if (flag == nullptr) return false;
  if (flag->room != nullptr) {
    const auto* moves = componentOf<MoveManager>(rooms);
    return moves != nullptr && moves->*flag->room != 0 &&
           (flag->alsoRoom == nullptr || moves->*flag->alsoRoom != 0);
  }
  const auto* things = componentOf<ItemManager>(items);
  return things != nullptr && things->*flag->item != 0;
}

const LockHint* HintManager::chooseLock() const {
  const auto* moves = componentOf<MoveManager>(rooms);
  const std::string_view view = moves ? std::string_view(moves->wallNo()) : std::string_view();
  // A lock the player can no longer come to is as good as behind them: nothing still to be
  // done waits for it, so it must not be offered in place of the next lock in reach.
  const auto outOfReach = [moves](const LockHint& h) {
    return moves != nullptr && std::none_of(h.views.begin(), h.views.end(),
                                            [&](const auto& v) { return moves->canStillReach(v); });
  };
  return chooseHint(lockHints(), view,
                    [&](const LockHint& h) { return isOpen(h) || outOfReach(h); });
}

void HintManager::PushHint() {
  const LockHint* hint = chooseLock();
  lock = hint ? hint->lock : "";
  // The clamp keeps a stored number within the tiers that exist: 7 becomes 3 and -1 becomes 0.
  revealed = hint ? std::clamp(settings().getInt(storeKey(lock), 0), 0, kTiers) : 0;
  setText(HintTitle, hint ? hint->title : std::string("Every lock is open"));
  showTiers();
  setActive(HintPanel, true);
}

void HintManager::PushHintClose() {
  setActive(HintPanel, false);
}

// With revealed at 1 only tier 2 is accepted; a repeated 1 or an early 3 changes nothing and
// stores nothing.
void HintManager::revealTier(int tier) {
  // Tiers come in order: each tap shows the next, so the answer is never one slip away.
  if (lock.empty() || tier != revealed + 1) return;
  revealed = tier;
  settings().setInt(storeKey(lock), revealed);
  showTiers();
}

void HintManager::showTiers() {
  const ObjectRef* texts[kTiers] = {&HintTier1, &HintTier2, &HintTier3};
  const ObjectRef* reveals[kTiers] = {&HintReveal1, &HintReveal2, &HintReveal3};
  // Stays null when no hint matches lock, which hides all texts and reveal controls below.
  const LockHint* hint = nullptr;
  for (const LockHint& h : lockHints()) {
    if (h.lock == lock) hint = &h;
  }
  // With revealed at 1, text 0 is shown and only reveal control 1 is active; at 3 all texts are
  // shown and no control is left.
  for (int t = 0; t < kTiers; ++t) {
    const bool shown = hint != nullptr && t < revealed;
    setText(*texts[t], shown ? wrapText(hint->tiers[static_cast<size_t>(t)], kLineWidth) : "");
    setActive(*texts[t], shown);
    // Only the next tier can be asked for.
    setActive(*reveals[t], hint != nullptr && t == revealed);
  }
}

}  // namespace tr
