#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "backends/synth/recipe.h"

namespace tr::synth {

// One note as it will sound: placed in samples, with its repeat's changes applied.
struct ScheduledNote {
  size_t start = 0;  // sample
  double hz = 0;     // 0: unpitched noise
  double gateSeconds = 0;
  double gain = 1;
  uint64_t seed = 0;  // for the note's own noise
};

// Every note the voice plays, in order: its line of notes, repeated with the repeat's jitters
// drawn from a generator seeded by `seed`.
std::vector<ScheduledNote> scheduleVoice(const Voice& voice, double secondsPerBeat,
                                         double sampleRate, uint64_t seed);

// How many samples a scheduled note writes, its filters' ringing included.
size_t noteSamples(const Voice& voice, const ScheduledNote& note, double sampleRate);

// How many samples after the voice's last sound its echoes go on.
size_t echoSamples(const Voice& voice, double sampleRate);

// Adds the voice's notes into `mix`, which must be long enough for every note and its echo.
void renderVoice(const Voice& voice, const std::vector<ScheduledNote>& notes, double sampleRate,
                 std::vector<float>& mix);

}  // namespace tr::synth
