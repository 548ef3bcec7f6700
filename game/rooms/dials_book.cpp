/*
 * Turns a dial or page by moving its picture through an array and playing a sound. A dial with a
 * highlight also lights it and schedules the named step that dims it.
 */
#include "game/navigation/move_manager.h"
#include "game/rooms/rooms_tables.h"
#include "game/shared/picture_cycle.h"
#include "platform/scene_object.h"

// The compass and clock dials and the book's pages.

namespace tr {

void MoveManager::turnDial(const Dial& dial) {
  if (dial.highlight != nullptr) {
    setActive(this->*dial.highlight, true);
    invoke(dial.dimStep, kHighlightSeconds);
  }
  advancePicture(this->*dial.image, this->*dial.pictures);
  play(push1);
}

// Tests for a highlight again, since a null member pointer must not be followed.
void MoveManager::dimDial(const Dial& dial) {
  if (dial.highlight != nullptr) setActive(this->*dial.highlight, false);
}

void MoveManager::AAPush_Book1_1() {
  advancePicture(Book1_Go, Book1_Sp, 1);
  play(book_Oto);
}

// The same pages as the other button, stepped by -1 instead of 1.
void MoveManager::AAPush_Book1_2() {
  advancePicture(Book1_Go, Book1_Sp, -1);
  play(book_Oto);
}

}  // namespace tr
