/*
 * Pins down the text forms recipes use for music: noteFrequency turns a name into hertz,
 * parseBeats turns a decimal or fraction into beats, and parseNoteLine builds timed notes from a
 * line or fills in an error text. The tests run tables of literals through these parsers, and the
 * line test takes its expected pitches from noteFrequency, so it relies on the name tests.
 */
#include "backends/synth/note_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tr::synth {
namespace {

TEST(NoteNames, NamesGiveEqualTemperedPitchesFromA440) {
  struct Case {
    const char* name;
    double hz;
  };
  // The octave number belongs to the letter, before the accidental moves it: "Cb5" is C5 less a
  // semitone, which is B4 at 493.88 Hz, and "E#4" is F4.
  const Case cases[] = {
      {"A4", 440},       {"A5", 880},       {"A3", 220},       {"C4", 261.6256},
      {"C#5", 554.3653}, {"Db5", 554.3653}, {"Bb3", 233.0819}, {"E#4", 349.2282},
      {"Cb5", 493.8833}, {"C-1", 8.175799}, {"G9", 12543.85},  {"A0", 27.5},
  };
  for (const Case& c : cases) {
    auto hz = noteFrequency(c.name);
    ASSERT_TRUE(hz) << c.name;
    EXPECT_NEAR(*hz, c.hz, c.hz * 1e-6) << c.name;
  }
}

TEST(NoteNames, AnythingElseIsNotANote) {
  for (const char* bad :
       {"", "A", "H4", "a4", "A#", "A10", "A-2", "C##4", "A4 ", " A4", "4", "Ab", "A4.5", "A-"}) {
    EXPECT_FALSE(noteFrequency(bad)) << '"' << bad << '"';
  }
}

TEST(NoteNames, BeatsAreDecimalsOrFractions) {
  EXPECT_EQ(parseBeats("2"), 2.0);
  EXPECT_EQ(parseBeats("0.5"), 0.5);
  EXPECT_EQ(parseBeats(".25"), 0.25);
  EXPECT_NEAR(*parseBeats("2/3"), 2.0 / 3, 1e-12);
  for (const char* bad : {"", ".", "1/0", "-1", "1e3", "1/", "/2", "1.2.3", "x"}) {
    EXPECT_FALSE(parseBeats(bad)) << '"' << bad << '"';
  }
}

TEST(NoteNames, ALineSetsEachNoteAfterTheOnesBefore) {
  std::string error;
  auto line = parseNoteLine("  C4 E4:2  .:1/2 G4+B4@0.5 . C5:1/4@2 ", 0.5, error);
  ASSERT_TRUE(line) << error;
  // The chord "G4+B4" adds its 0.5 once, and rests add time without a note, so the line lasts 4.25
  // beats.
  EXPECT_DOUBLE_EQ(line->beats, 0.5 + 2 + 0.5 + 0.5 + 0.5 + 0.25);
  ASSERT_EQ(line->notes.size(), 5u);
  struct Expected {
    double beat, beats, gain;
    const char* name;
  };
  // G4 starts at 0.5 + 2 + 0.5 = 3, after the half-beat rest. Chord notes share start, length and
  // gain.
  const Expected expected[] = {
      {0, 0.5, 1, "C4"},   {0.5, 2, 1, "E4"},  {3, 0.5, 0.5, "G4"},
      {3, 0.5, 0.5, "B4"}, {4, 0.25, 2, "C5"},
  };
  for (size_t i = 0; i < line->notes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(line->notes[i].beat, expected[i].beat);
    EXPECT_DOUBLE_EQ(line->notes[i].beats, expected[i].beats);
    EXPECT_DOUBLE_EQ(line->notes[i].gain, expected[i].gain);
    EXPECT_DOUBLE_EQ(line->notes[i].hz, *noteFrequency(expected[i].name));
  }
}

TEST(NoteNames, ABadWordIsNamedByItsPlace) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"C4 D4 X4", "word 3 'X4': not a note name like A4, C#5 or Eb3, nor a rest '.'"},
      {"C4:0",
       "word 1 'C4:0': the length after ':' must be a number of beats above 0, like 2 "
       "or 1/3"},
      {"C4 E4@", "word 2 'E4@': the gain after '@' must be a number from 0 to 4"},
      {"C4+ E4", "word 1 'C4+': not a note name like A4, C#5 or Eb3, nor a rest '.'"},
      {"C4@9", "word 1 'C4@9': the gain after '@' must be a number from 0 to 4"},
      {"   ", "holds no notes"},
      {". .:2 .", "holds only rests; a voice needs a note to play"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseNoteLine(c.line, 1, error)) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
  }
}

}  // namespace
}  // namespace tr::synth
