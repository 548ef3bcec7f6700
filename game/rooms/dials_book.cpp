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

namespace {

// A drawing in the book of a thing the rooms hold points to the real one; the others are only
// drawings. Pages are numbered from 1, two to a spread.
struct PageLine {
  int page;
  std::string_view line;
};
constexpr PageLine kPageLines[] = {
    {4, "Only matches drawn in ink: real ones lie by the book's cover."},
};
constexpr std::string_view kDrawingLine = "An ink drawing, nothing more.";

}  // namespace

void MoveManager::lookAtPage(int half) {
  const int spread = pictureIndex(Book1_Go, Book1_Sp);
  if (spread < 0) return;
  const int page = 2 * spread + 1 + half;
  std::string_view line = kDrawingLine;
  for (const PageLine& p : kPageLines) {
    if (p.page == page) line = p.line;
  }
  sayLine(line);
}

}  // namespace tr
