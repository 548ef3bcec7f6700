/*
 * Turns a line of note text into timed notes with frequencies in hertz. parseNoteLine splits the
 * line at spaces and takes each word apart from the right: first the gain, then the length, then
 * the pitches joined by '+'. Gains and lengths both go through parseDecimal, which accepts no
 * sign, so neither can be negative.
 */
#include "backends/synth/note_names.h"

#include <array>
#include <cmath>

namespace tr::synth {

namespace {

// Semitones above C for the letters A..G.
constexpr std::array<int, 7> kLetterSemitones{9, 11, 0, 2, 4, 5, 7};

// Digits with at most one point: no sign, no exponent, no "inf" or "nan". Read by hand, since
// the browser build's C++ library has no floating-point from_chars.
std::optional<double> parseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  double scale = 0;  // 0 until the point is seen
  bool digits = false;
  for (char c : text) {
    if (c == '.' && scale == 0) {
      // A second point finds scale already set and falls through to the refusal. In "12.5" the 5
      // brings scale from 1 down to 0.1 and adds 0.5 to 12.
      scale = 1;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        scale /= 10;
        value += (c - '0') * scale;
      }
      if (value > 1e6) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  // A lone "." ends here, while "5." and ".5" both pass.
  if (!digits) return std::nullopt;
  return value;
}

std::string quoted(std::string_view word) {
  std::string text = "'";
  text += word;
  text += '\'';
  return text;
}

}  // namespace

std::optional<double> noteFrequency(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kLetterSemitones[static_cast<size_t>(letter - 'A')];
  size_t i = 1;
  // The semitone may leave the range 0 to 11: Cb4 gives -1 and so sounds as B3, and B#4 gives 12,
  // the pitch of C5.
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  int sign = 1;
  if (i < name.size() && name[i] == '-') {
    sign = -1;
    ++i;
  }
  // Exactly one digit must be left. The length test comes first, so "A#" is refused before name[i]
  // could read past the end.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
  int octave = sign * (name[i] - '0');
  if (octave > 9 || octave < -1) return std::nullopt;
  // A lies 9 semitones above C, hence the 9: C5 gives 12 + 0 - 9 = 3, about 523.25 Hz.
  int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0 * std::exp2(fromA4 / 12.0);
}

std::optional<double> parseBeats(std::string_view text) {
  size_t slash = text.find('/');
  if (slash == std::string_view::npos) return parseDecimal(text);
  auto top = parseDecimal(text.substr(0, slash));
  auto bottom = parseDecimal(text.substr(slash + 1));
  // A second slash stays in the bottom part, where parseDecimal has already refused it.
  if (!top || !bottom || *bottom == 0) return std::nullopt;
  return *top / *bottom;
}

std::optional<NoteLine> parseNoteLine(std::string_view text, double step, std::string& error) {
  NoteLine line;
  size_t wordNumber = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == ' ') {
      ++pos;
      continue;
    }
    size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(pos, end - pos);
    pos = end;
    ++wordNumber;
    auto fail = [&](std::string_view why) {
      error = "word " + std::to_string(wordNumber) + " " + quoted(word) + ": " + std::string(why);
      return std::nullopt;
    };

    std::string_view pitches = word;
    double beats = step;
    double gain = 1;
    size_t at = pitches.find('@');
    if (at != std::string_view::npos) {
      auto g = parseDecimal(pitches.substr(at + 1));
      if (!g || *g > 4) return fail("the gain after '@' must be a number from 0 to 4");
      gain = *g;
      pitches = pitches.substr(0, at);
    }
    size_t colon = pitches.find(':');
    if (colon != std::string_view::npos) {
      auto b = parseBeats(pitches.substr(colon + 1));
      if (!b || *b <= 0 || *b > 1000) {
        return fail("the length after ':' must be a number of beats above 0, like 2 or 1/3");
      }
      beats = *b;
      pitches = pitches.substr(0, colon);
    }
    if (pitches != ".") {
      size_t from = 0;
      while (true) {
        size_t plus = pitches.find('+', from);
        std::string_view one = pitches.substr(
            from, plus == std::string_view::npos ? std::string_view::npos : plus - from);
        auto hz = noteFrequency(one);
        if (!hz) return fail("not a note name like A4, C#5 or Eb3, nor a rest '.'");
        // The pitches of a chord share one start, as line.beats moves on only after the loop. In
        // "C4+E4:1 .:0.5 G4" the G4 starts 1.5 beats after the chord.
        line.notes.push_back(Note{line.beats, beats, *hz, gain});
        if (plus == std::string_view::npos) break;
        from = plus + 1;
      }
    }
    line.beats += beats;
  }
  if (wordNumber == 0) {
    error = "holds no notes";
    return std::nullopt;
  }
  // A voice is timed and shaped from its notes; rests alone give it nothing to play.
  if (line.notes.empty()) {
    error = "holds only rests; a voice needs a note to play";
    return std::nullopt;
  }
  return line;
}

}  // namespace tr::synth
