#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/synth/recipe.h"

namespace tr::synth {

// "A4" is 440 Hz; a sharp or flat may follow the letter ("C#5", "Eb3"); octaves run -1..9.
std::optional<double> noteFrequency(std::string_view name);

// A decimal ("0.5", "2") or a fraction ("2/3", for triplets); no sign, no exponent.
std::optional<double> parseBeats(std::string_view text);

// A melody line: words separated by spaces, each `NOTE[+NOTE...][:BEATS][@GAIN]` or a rest
// `.[:BEATS]`, every word lasting `step` beats unless it says otherwise. Chords are several notes
// joined with '+'. Returns the notes (rests leave only a gap) and the line's length in beats; on
// a bad word, or a line of rests alone, returns nothing and says why in `error`.
struct NoteLine {
  std::vector<Note> notes;
  double beats = 0;
};
std::optional<NoteLine> parseNoteLine(std::string_view text, double step, std::string& error);

}  // namespace tr::synth
