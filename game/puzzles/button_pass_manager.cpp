#include "game/puzzles/button_pass_manager.h"

#include "game/navigation/component_of.h"
#include "game/navigation/move_manager.h"
#include "game/puzzles/puzzle_tables.h"
#include "game/shared/picture_cycle.h"
#include "platform/elements.h"
#include "platform/scene_object.h"

// Start-up, the lock guard and the one routine of each kind of puzzle.

namespace tr {

namespace {

// Every code lock's transition table ends on this count once its code is entered whole.
constexpr int32_t kCodeLockSolved = 6;

// The layout's arrays are checked to be long enough when the screen loads; these keep a
// screen built in code without that check from reading past an array.
ObjectRef elementOf(const std::vector<ObjectRef>& objects, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) return {};
  return objects[static_cast<std::size_t>(index)];
}
SpriteRef pictureOf(const std::vector<SpriteRef>& pictures, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= pictures.size()) return {};
  return pictures[static_cast<std::size_t>(index)];
}
int32_t* stateOf(std::vector<int32_t>& states, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= states.size()) return nullptr;
  return &states[static_cast<std::size_t>(index)];
}

ImageElement* imageOf(const ObjectRef& object) {
  return componentOf<ImageElement>(object);
}

// Whether the object's picture is that very sprite; an empty picture matches nothing.
bool shows(const ObjectRef& object, const SpriteRef& picture) {
  const ImageElement* image = imageOf(object);
  return image != nullptr && picture && image->sprite == picture;
}

}  // namespace

ButtonPassManager::ButtonPassManager()
    : Tentou1_In(6),
      Tentou2_In(6),
      Tentou3_In(6),
      Tentou4_In(6),
      Omoteura_In(6),
      Candle_In(4),
      Candle_Go(4),
      Change1_Go(4),
      Change2_Go(4),
      Change3_Go(6),
      Change4_Go(4),
      Change5_Go(4),
      Change6_Go(3),
      Iroiro1_Go(4),
      Iroiro2_Go(4),
      Iroiro3_Go(4),
      Tentou1_Go(6),
      Tentou2_Go(6),
      Tentou3_Go(6),
      Tentou4_Go(6),
      Tika1_Go(6),
      Tika2_Go(6),
      Tika3_Go(6),
      Tika4_Go(6),
      Tika5_Go(2),
      Tika6_Go(2),
      Omoteura_Go(6),
      Button1_Sp(5),
      Button2_Sp(5),
      Button3_Sp(5),
      Change1_Sp(8),
      Change2_Sp(6),
      Change3_Sp(6),
      Change4_Sp(6),
      Change5_Sp(6),
      Change6_Sp(11),
      Iroiro1_1_Sp(8),
      Iroiro1_2_Sp(8),
      Iroiro1_3_Sp(8),
      Iroiro1_4_Sp(6),
      Iroiro2_1_Sp(6),
      Iroiro2_2_Sp(6),
      Iroiro2_3_Sp(6),
      Iroiro2_4_Sp(6),
      Iroiro3_1_Sp(6),
      Iroiro3_2_Sp(6),
      Iroiro3_3_Sp(6),
      Iroiro3_4_Sp(6) {}

void ButtonPassManager::start() {
  // Only the sound player and the other controllers; every puzzle starts as laid out.
  audioSource_ = object().componentRef<SoundPlayer>();
  roomsLink = find("MoveManager");
  itemsLink = find("ItemManager");
  sikakeLink = find("SikakeManager");
}

MoveManager* ButtonPassManager::rooms() const {
  return componentOf<MoveManager>(roomsLink);
}

ItemManager* ButtonPassManager::items() const {
  return componentOf<ItemManager>(itemsLink);
}

bool ButtonPassManager::lockClosed(IntField<MoveManager> flag) const {
  const MoveManager* locks = rooms();
  return locks != nullptr && locks->*flag == 0;
}

void ButtonPassManager::play(const ClipRef& clip) const {
  if (auto* player = audioSource_.get()) player->play(clip);
}

// Symbol dials and colour puzzles.

void ButtonPassManager::turnPicture(const PictureRow& row, int index) {
  if (!lockClosed(row.guard)) return;
  if (index >= 0 && index < row.count) {
    if (ImageElement* image = imageOf(elementOf(this->*row.elements, index))) {
      const std::vector<SpriteRef>& pictures = this->*row.pictures[static_cast<std::size_t>(index)];
      if (pictures.size() <= row.cycle) {
        advancePicture(*image, pictures);
      } else {
        // Only the first pictures are the cycle; the rest never come up by a turn.
        const auto end = pictures.begin() + static_cast<std::ptrdiff_t>(row.cycle);
        advancePicture(*image, std::vector<SpriteRef>(pictures.begin(), end));
      }
    }
  }
  if (checkRow(row)) buttonNo = 1;
  play(push2);
}

bool ButtonPassManager::checkRow(const PictureRow& row) const {
  for (int e = 0; e < row.count; ++e) {
    const auto i = static_cast<std::size_t>(e);
    if (!shows(elementOf(this->*row.elements, e),
               pictureOf(this->*row.pictures[i], row.solution[i]))) {
      return false;
    }
  }
  return true;
}

bool ButtonPassManager::dialsShowAnswer(IntField<MoveManager> lock) const {
  for (const PictureRow& row : pictureRows()) {
    if (row.guard == lock) return checkRow(row);
  }
  return false;
}

void ButtonPassManager::AAPush_OK() {
  setActive(Ok_Go, true);
  bool matches = true;
  for (std::size_t i = 0; i < kOkCombination.size() && matches; ++i) {
    matches =
        shows(elementOf(Change1_Go, static_cast<int>(i)), pictureOf(Change1_Sp, kOkCombination[i]));
  }
  if (matches) buttonNo = 1;
  play(push1);
  invoke("CHANGE1_MODORU", kPressedSeconds);
}

void ButtonPassManager::CHANGE1_MODORU() {
  setActive(Ok_Go, false);
}

// Button pads.

void ButtonPassManager::pressPad(const Pad& pad, int index) {
  if (index < 0 || index >= pad.buttons) return;
  lastPressIgnored_ = false;
  if (lockClosed(pad.guard)) {
    setActive(elementOf(this->*pad.pressed, index), true);
    invoke(pad.restore, kPressedSeconds);
    play(this->*pad.sound);
  }
  // The count moves even once the lock is open; its opener then ignores it.
  buttonNo = pad.presses[static_cast<std::size_t>(index)].next(buttonNo);
}

void ButtonPassManager::restorePad(const Pad& pad) {
  for (int i = 0; i < pad.buttons; ++i) setActive(elementOf(this->*pad.pressed, i), false);
}

// Button code locks.

void ButtonPassManager::pressCodeLock(const CodeLock& lock, int index) {
  if (index < 0 || index >= lock.buttons) return;
  lastPressHeld_ = lock.holdsOnceRight && buttonNo == kCodeLockSolved;
  lastPressSolved_ = false;
  if (lastPressHeld_) {
    lastPressIgnored_ = true;
    return;
  }
  ImageElement* image = imageOf(this->*lock.picture);
  const std::vector<SpriteRef>& pictures = this->*lock.pictures;
  // A press still showing swallows every other press, the count included.
  lastPressIgnored_ = image == nullptr || !shows(this->*lock.picture, pictureOf(pictures, 0));
  if (lastPressIgnored_) return;
  image->sprite = pictureOf(pictures, index + 1);
  play(push1);
  invoke(lock.restore, kPressedSeconds);
  buttonNo = lock.presses[static_cast<std::size_t>(index)].next(buttonNo);
  lastPressSolved_ = buttonNo == kCodeLockSolved;
  showSolved(lock.name, lastPressSolved_);
}

void ButtonPassManager::restoreCodeLock(const CodeLock& lock) {
  if (ImageElement* image = imageOf(this->*lock.picture)) {
    image->sprite = pictureOf(this->*lock.pictures, 0);
  }
}

// Candles and lamps.

void ButtonPassManager::light(const LightRow& row, int index) {
  if (index < 0 || index >= row.count) return;
  const ItemManager* held = items();
  if (held == nullptr || !held->holdsOut(row.item)) return;
  std::vector<int32_t>& lit = this->*row.lit;
  int32_t* state = stateOf(lit, index);
  if (state == nullptr || *state != 0) return;

  const auto button = static_cast<std::size_t>(index);
  const int32_t first = row.first[button].next(buttonNo);
  const int32_t second = row.countsTwice ? row.second[button].next(buttonNo2) : buttonNo2;
  if (row.countsFirst) {
    buttonNo = first;
    buttonNo2 = second;
  }
  if (lockClosed(row.guard)) {
    setActive(elementOf(this->*row.pictures, index), true);
    *state = 1;
    bool allLit = true;
    for (int i = 0; i < row.count; ++i) {
      const int32_t* s = stateOf(lit, i);
      allLit = allLit && s != nullptr && *s == 1;
    }
    // After every fourth lit one, right or wrong, whatever the counters hold, so that a
    // value left over from elsewhere can never keep them lit for good.
    if (allLit) invoke(row.reset, kLightsOutSeconds);
    play(this->*row.sound);
  }
  if (!row.countsFirst) {
    buttonNo = first;
    buttonNo2 = second;
  }
}

bool ButtonPassManager::allLit(const LightRow& row) const {
  const std::vector<int32_t>& lit = this->*row.lit;
  if (lit.size() < static_cast<std::size_t>(row.count)) return false;
  for (int i = 0; i < row.count; ++i) {
    if (lit[static_cast<std::size_t>(i)] != 1) return false;
  }
  return row.count > 0;
}

void ButtonPassManager::putOut(const LightRow& row) {
  std::vector<int32_t>& lit = this->*row.lit;
  for (int i = 0; i < row.count; ++i) {
    if (int32_t* s = stateOf(lit, i)) *s = 0;
    setActive(elementOf(this->*row.pictures, i), false);
  }
  buttonNo = 0;
  if (row.countsTwice) buttonNo2 = 0;
}

void ButtonPassManager::Candle_Miss() {
  putOut(candles());
}
void ButtonPassManager::OTYAMISS() {
  putOut(lamps());
}

// Lamp toggle panels and the flip puzzle.

void ButtonPassManager::toggle(const ToggleRow& row, int index) {
  if (!lockClosed(row.guard)) return;
  std::vector<int32_t>& states = this->*row.states;
  if (int32_t* state = stateOf(states, index); state != nullptr && index < row.count) {
    *state = *state != 0 ? 0 : 1;
    setActive(elementOf(this->*row.pictures, index), *state == 1);
  }
  bool matches = true;
  for (int i = 0; i < row.count && matches; ++i) {
    const int32_t* s = stateOf(states, i);
    matches = s != nullptr && *s == row.pattern[static_cast<std::size_t>(i)];
  }
  if (matches) {
    buttonNo = 1;
  } else if (row.mismatchClears) {
    buttonNo = 0;
  }
  play(push2);
  showSolved(row.name, matches);
}

void ButtonPassManager::showSolved(std::string_view puzzle, bool solved) {
  // A puzzle that opens no lock says it is solved by a light of its own in the layout
  // ("Solved_<puzzle>") and a chime, so that it is not taken for a lock still shut.
  const MoveManager* world = rooms();
  SceneObject* panel = world != nullptr ? world->move.get() : nullptr;
  SceneObject* light =
      panel != nullptr ? findInTree(*panel, "Solved_" + std::string(puzzle)) : nullptr;
  if (light == nullptr) return;
  if (solved && !light->activeSelf()) play(get);
  light->setActive(solved);
}

void ButtonPassManager::Omoteura_Miss() {
  const ToggleRow& row = cards();
  std::vector<int32_t>& states = this->*row.states;
  for (int i = 0; i < row.count; ++i) {
    if (int32_t* s = stateOf(states, i)) *s = 0;
    setActive(elementOf(this->*row.pictures, i), false);
  }
}

}  // namespace tr
