#include "backends/synth/clip_renderer.h"

#include <algorithm>
#include <cmath>

#include "backends/synth/biquad.h"
#include "backends/synth/dsp.h"
#include "backends/synth/voice_renderer.h"

namespace tr::synth {

namespace {

// Fades at the ends of a one-shot: the start is kept short so a click stays a click.
constexpr double kFadeInSeconds = 0.001;
constexpr double kFadeOutSeconds = 0.005;
// Short low notes (a thump, a knock) lean to one side while they ring, and leave the clip off
// centre; under this nothing is heard, so a one-shot's mix is cleared of it.
constexpr double kLowestHz = 20;

void removeOffset(std::vector<float>& mix, double sampleRate) {
  Biquad highpass = Biquad::highpass(kLowestHz, sampleRate);
  for (float& s : mix) s = static_cast<float>(highpass.process(s));
}

// The fade-in comes before the centring and the fade-out after it: faded after, the first
// swing of a note that starts at once would be cut short and the clip would lean the other way.
void fadeIn(std::vector<float>& mix, double sampleRate) {
  const size_t in = std::min(mix.size(), static_cast<size_t>(kFadeInSeconds * sampleRate));
  for (size_t i = 0; i < in; ++i) {
    mix[i] *= static_cast<float>(i) / static_cast<float>(in);
  }
}

void fadeOut(std::vector<float>& mix, double sampleRate) {
  const size_t out = std::min(mix.size(), static_cast<size_t>(kFadeOutSeconds * sampleRate));
  for (size_t i = 0; i < out; ++i) {
    mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
  }
}

}  // namespace

std::vector<float> renderMix(const Recipe& recipe, double sampleRate) {
  std::vector<std::vector<ScheduledNote>> schedules;
  size_t end = 0;
  for (size_t v = 0; v < recipe.voices.size(); ++v) {
    const Voice& voice = recipe.voices[v];
    schedules.push_back(scheduleVoice(voice, recipe.secondsPerBeat(), sampleRate,
                                      mixSeed(recipe.seed ^ (v * 0x9E3779B97F4A7C15ull))));
    size_t voiceEnd = 0;
    for (const ScheduledNote& note : schedules.back()) {
      voiceEnd = std::max(voiceEnd, note.start + noteSamples(voice, note, sampleRate));
    }
    end = std::max(end, voiceEnd + echoSamples(voice, sampleRate));
  }
  const size_t loop = recipe.loops() ? static_cast<size_t>(std::llround(
                                           recipe.loopBeats * recipe.secondsPerBeat() * sampleRate))
                                     : 0;
  std::vector<float> mix(std::max({end, loop, size_t{1}}), 0.0f);
  for (size_t v = 0; v < recipe.voices.size(); ++v) {
    renderVoice(recipe.voices[v], schedules[v], sampleRate, mix);
  }
  if (loop == 0) {
    fadeIn(mix, sampleRate);
    removeOffset(mix, sampleRate);
    fadeOut(mix, sampleRate);
    return mix;
  }
  // What rings past the end of a loop sounds again over its start, as it would when the loop
  // plays round: so the last sample leads into the first without a step.
  for (size_t i = loop; i < mix.size(); ++i) mix[i % loop] += mix[i];
  mix.resize(loop);
  return mix;
}

std::vector<int16_t> toPcm16(const std::vector<float>& mix, double level) {
  float peak = 0;
  for (float s : mix) peak = std::max(peak, std::abs(s));
  const float scale = peak > 0 ? static_cast<float>(level * 32767.0 / peak) : 0.0f;
  std::vector<int16_t> pcm(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    float s = std::clamp(mix[i] * scale, -32767.0f, 32767.0f);
    pcm[i] = static_cast<int16_t>(s < 0 ? s - 0.5f : s + 0.5f);  // to the nearest
  }
  return pcm;
}

}  // namespace tr::synth
