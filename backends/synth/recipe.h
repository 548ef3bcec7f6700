#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backends/synth/sound_kinds.h"

// A sound recipe as read from assets/sounds/recipes.json, checked and with defaults filled in.
// assets/sounds/README.md describes the file; times that place sounds on the timeline are in
// beats, times that shape a sound (envelope, glide, vibrato, echo) are in seconds.
namespace tr::synth {

enum class Source { Sine, Triangle, Square, Saw, Noise, Pink, Fm, Pluck };

// Attack rises in a straight line; decay and release fall along an exponential that reaches
// silence exactly at their end, so no note ever stops with a step. A sustain of 0 makes the
// note struck: it rings for attack + decay whatever its written length.
struct Envelope {
  double attack = 0.005;
  double decay = 0.3;
  double sustain = 0;
  double release = 0.1;
  bool struck() const { return sustain <= 0; }
};

// Pitch bend over a note: to a fixed frequency, or by some semitones. `time` 0 means the
// whole note.
struct Glide {
  double toHz = 0;
  double bySemitones = 0;
  double time = 0;
  bool active() const { return toHz > 0 || bySemitones != 0; }
};

struct Vibrato {
  double rate = 0;      // Hz
  double depth = 0;     // semitones either way
  bool random = false;  // a smooth random wander instead of a sine
  bool active() const { return rate > 0 && depth > 0; }
};

// Frequency modulation: a sine modulator at `ratio` times the pitch, whose depth falls by
// e every `decay` seconds (0 keeps it steady).
struct Fm {
  double ratio = 2;
  double index = 1;
  double decay = 0;
};

// A one-pole filter, or the band-pass, moving from `freq` to `to` over `time` seconds
// (`to` 0: it stays; `time` 0: the whole note). A band-pass with `freq` 0 follows the pitch.
struct Filter {
  double freq = 0;
  double to = 0;
  double time = 0;
  double q = 1;  // band-pass only
  bool active = false;
};

// Plays the voice's notes `count` times, `every` beats apart, each time a little different.
struct Repeat {
  int count = 1;
  double every = 0;
  double jitter = 0;       // beats, later by up to this much
  double pitchJitter = 0;  // semitones, either way
  double gainJitter = 0;   // 0..1, quieter by up to this share
  double rise = 0;         // semitones added per repeat
  double fade = 1;         // gain multiplied per repeat
};

struct Echo {
  double delay = 0;  // seconds
  double feedback = 0;
  bool active() const { return delay > 0 && feedback > 0; }
};

// One note of a voice, relative to the voice's start. `hz` 0 is an unpitched noise hit.
struct Note {
  double beat = 0;
  double beats = 1;
  double hz = 0;
  double gain = 1;
};

struct Voice {
  double start = 0;  // beats
  Source source = Source::Sine;
  std::vector<Note> notes;
  double transpose = 0;  // semitones; a fraction detunes
  double gain = 1;
  Envelope envelope;
  Glide glide;
  Vibrato vibrato;
  double width = 0.5;             // square only: share of the cycle spent high
  std::vector<double> harmonics;  // sine only: level of each harmonic, from the first
  Fm fm;                          // fm only
  double damping = 0.5;           // pluck only: 0 rings bright, 1 dulls at once
  Filter lowpass;
  Filter highpass;
  Filter bandpass;
  Repeat repeat;
  Echo echo;
};

// Seconds from a note's start until its envelope reaches silence; `gate` is how long the note
// is held.
inline double soundSeconds(const Envelope& e, double gate) {
  return e.struck() ? e.attack + e.decay : gate + e.release;
}

// How long a voice's filters go on ringing after their input stops (to -60 dB), and how long
// its echoes last after the sound, in seconds.
double ringSeconds(const Voice& voice);
double echoSeconds(const Echo& echo);

struct Recipe {
  std::string name;
  double tempo = 60;     // beats per minute; the default makes a beat one second
  double loopBeats = 0;  // > 0: a seamless loop of this many beats
  double level = 0.8;    // the peak the clip is normalised to
  Kind kind = Kind::Feedback;
  uint64_t seed = 0;
  std::vector<Voice> voices;

  double secondsPerBeat() const { return 60.0 / tempo; }
  bool loops() const { return loopBeats > 0; }
};

}  // namespace tr::synth
