#include "backends/synth/voice_renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "backends/synth/biquad.h"
#include "backends/synth/dsp.h"

namespace tr::synth {

namespace {

// Pitch, filters and modulation move once per block; only the envelope and the waveform run
// at the full rate. 32 samples is under a millisecond, far too short to hear as steps.
constexpr size_t kBlock = 32;
// Phase steps stay under this, so nothing is asked for above the Nyquist frequency.
constexpr double kMaxStep = 0.45;
// Noise is made band-limited: under 30 Hz it is rumble that only takes up headroom (and a
// small speaker cannot play it), and over 12 kHz a hiss that only sounds harsh.
constexpr double kNoiseLowestHz = 30;
constexpr double kNoiseHighestHz = 12000;

double semitones(double s) {
  return std::exp2(s / 12);
}

// The lowest frequency a filter reaches, which rings the longest.
double lowestOf(const Filter& f) {
  return f.to > 0 ? std::min(f.freq, f.to) : f.freq;
}

// A frequency moving exponentially from `from` to `to` over `time` seconds, then holding.
double sweep(double from, double to, double time, double seconds) {
  if (to <= 0 || time <= 0) return from;
  double t = std::min(seconds / time, 1.0);
  return from * std::pow(to / from, t);
}

// Filters that neither sweep nor follow the pitch do the same to every note, so they can run
// once over the voice's sum instead of once per note: the same sound for a fraction of the
// work when chords and long notes overlap.
bool filtersAreFixed(const Voice& v) {
  for (const Filter* f : {&v.lowpass, &v.highpass, &v.bandpass}) {
    if (f->active && (f->to > 0 || f->freq <= 0)) return false;
  }
  return v.lowpass.active || v.highpass.active || v.bandpass.active;
}

// The voice's filters in their order: high-pass, low-pass, band-pass.
class FilterChain {
 public:
  explicit FilterChain(const Voice& voice) : voice_(voice) {}

  void set(double seconds, double pitch, double span, double sampleRate) {
    if (voice_.highpass.active) {
      highpass_.setFrequency(at(voice_.highpass, seconds, span), sampleRate);
    }
    if (voice_.lowpass.active) lowpass_.setFrequency(at(voice_.lowpass, seconds, span), sampleRate);
    if (voice_.bandpass.active) {
      double centre = voice_.bandpass.freq > 0 ? at(voice_.bandpass, seconds, span) : pitch;
      bandpass_.set(std::max(centre, 20.0), voice_.bandpass.q, sampleRate);
    }
  }

  void process(float* samples, size_t n) {
    if (voice_.highpass.active) {
      for (size_t i = 0; i < n; ++i) samples[i] = highpass_.highpass(samples[i]);
    }
    if (voice_.lowpass.active) {
      for (size_t i = 0; i < n; ++i) samples[i] = lowpass_.lowpass(samples[i]);
    }
    if (voice_.bandpass.active) {
      for (size_t i = 0; i < n; ++i) samples[i] = bandpass_.process(samples[i]);
    }
  }

 private:
  static double at(const Filter& f, double seconds, double span) {
    return sweep(f.freq, f.to, f.time > 0 ? f.time : span, seconds);
  }

  const Voice& voice_;
  OnePole highpass_;
  OnePole lowpass_;
  BandPass bandpass_;
};

// Renders one note into `out` (which holds exactly its samples), adding to what is there.
class NoteRenderer {
 public:
  NoteRenderer(const Voice& voice, const ScheduledNote& note, double sampleRate, bool filter)
      : voice_(voice),
        note_(note),
        rate_(sampleRate),
        span_(soundSeconds(voice.envelope, note.gateSeconds)),
        filter_(filter),
        envelope_(voice.envelope, note.gateSeconds, sampleRate),
        noise_(note.seed),
        noiseHighpass_(Biquad::highpass(kNoiseLowestHz, sampleRate)),
        noiseLowpass_(Biquad::lowpass(kNoiseHighestHz, sampleRate)),
        wander_(note.seed ^ 0x5DEECE66Dull, std::max(voice.vibrato.rate, 0.01)),
        filters_(voice) {
    if (voice.glide.active() && note.hz > 0) {
      glideSemitones_ = voice.glide.toHz > 0 ? 12 * std::log2(voice.glide.toHz / note.hz)
                                             : voice.glide.bySemitones;
    }
    if (!voice.harmonics.empty()) {
      // Harmonics the note would push past the Nyquist frequency at its highest are left out.
      double highest = note.hz * semitones(std::max(glideSemitones_, 0.0) + voice.vibrato.depth);
      auto audible = static_cast<size_t>(std::ceil(kMaxStep * sampleRate / highest));
      table_ = std::make_unique<WaveTable>(voice.harmonics, audible);
    }
    if (voice.source == Source::Pluck) {
      string_ = std::make_unique<PluckedString>(note.hz, voice.damping, sampleRate, noise_);
    }
  }

  void render(float* out, size_t count) {
    float raw[kBlock];
    const auto gain = static_cast<float>(voice_.gain * note_.gain);
    for (size_t block = 0; block < count; block += kBlock) {
      const size_t n = std::min(kBlock, count - block);
      const double seconds = static_cast<double>(block) / rate_;
      const double hz = pitchAt(seconds);
      fillSource(raw, n, hz, seconds);
      envelope_.apply(raw, n);
      if (filter_) {
        filters_.set(seconds, hz, span_, rate_);
        filters_.process(raw, n);
      }
      float* target = out + block;
      for (size_t i = 0; i < n; ++i) target[i] += raw[i] * gain;
    }
  }

 private:
  double pitchAt(double seconds) {
    double hz = note_.hz;
    if (hz <= 0) return 0;
    if (glideSemitones_ != 0) {
      double time = voice_.glide.time > 0 ? voice_.glide.time : span_;
      hz *= semitones(glideSemitones_ * std::min(seconds / time, 1.0));
    }
    const Vibrato& v = voice_.vibrato;
    if (v.active()) {
      double lfo = v.random ? wander_.at(seconds) : std::sin(kTwoPi * v.rate * seconds);
      hz *= semitones(v.depth * lfo);
    }
    return hz;
  }

  void fillSource(float* raw, size_t n, double hz, double seconds) {
    const double cycles = std::min(hz / rate_, kMaxStep);
    const uint32_t step = phaseStep(cycles);
    const auto dt = static_cast<float>(cycles);
    const float perDt = dt > 0 ? 1 / dt : 0;
    switch (voice_.source) {
      case Source::Sine: {
        const WaveTable& table = table_ ? *table_ : sineTable();
        for (size_t i = 0; i < n; ++i, phase_ += step) raw[i] = table.at(phase_);
        break;
      }
      case Source::Triangle: {
        // Started, like the sine, from zero on its way up: from its trough, a struck note
        // would begin with a step and lean below zero while it rang.
        constexpr uint32_t kQuarter = 1u << 30;
        for (size_t i = 0; i < n; ++i, phase_ += step) {
          raw[i] = 1 - 4 * std::abs(phaseCycles(phase_ + kQuarter) - 0.5f);
        }
        break;
      }
      case Source::Saw:
        for (size_t i = 0; i < n; ++i, phase_ += step) {
          float p = phaseCycles(phase_);
          raw[i] = 2 * p - 1 - polyBlep(p, dt, perDt);
        }
        break;
      case Source::Square: {
        const uint32_t width = phaseStep(voice_.width);
        // A square that is not half high and half low sits off centre by this much; taken
        // away, it swings around zero like every other source.
        const auto centre = static_cast<float>(2 * voice_.width - 1);
        for (size_t i = 0; i < n; ++i, phase_ += step) {
          float v = (phase_ < width ? 1.0f : -1.0f) - centre;
          raw[i] = v + polyBlep(phaseCycles(phase_), dt, perDt) -
                   polyBlep(phaseCycles(phase_ - width), dt, perDt);
        }
        break;
      }
      case Source::Noise:
        for (size_t i = 0; i < n; ++i) raw[i] = bandLimited(noise_.bipolar());
        break;
      case Source::Pink:
        for (size_t i = 0; i < n; ++i) raw[i] = bandLimited(pink_.process(noise_.bipolar()));
        break;
      case Source::Fm: {
        const Fm& fm = voice_.fm;
        const double index = fm.decay > 0 ? fm.index * std::exp(-seconds / fm.decay) : fm.index;
        // The modulator's swing, in 32-bit phase units.
        const auto depth = static_cast<float>(index / kTwoPi * 4294967296.0);
        const uint32_t modStep = phaseStep(std::min(cycles * fm.ratio, kMaxStep));
        const WaveTable& sine = sineTable();
        for (size_t i = 0; i < n; ++i, phase_ += step, modPhase_ += modStep) {
          auto swing = static_cast<int64_t>(depth * sine.at(modPhase_));
          raw[i] = sine.at(phase_ + static_cast<uint32_t>(swing));
        }
        break;
      }
      case Source::Pluck:
        for (size_t i = 0; i < n; ++i) raw[i] = string_->next();
        break;
    }
  }

  float bandLimited(float x) {
    return static_cast<float>(noiseLowpass_.process(noiseHighpass_.process(x)));
  }

  const Voice& voice_;
  const ScheduledNote& note_;
  double rate_;
  double span_;
  bool filter_;
  double glideSemitones_ = 0;
  uint32_t phase_ = 0;
  uint32_t modPhase_ = 0;
  EnvelopeGenerator envelope_;
  NoiseSource noise_;
  Biquad noiseHighpass_;
  Biquad noiseLowpass_;
  Wander wander_;
  PinkFilter pink_;
  FilterChain filters_;
  std::unique_ptr<WaveTable> table_;       // a sine voice's harmonics
  std::unique_ptr<PluckedString> string_;  // a pluck voice's string
};

}  // namespace

double ringSeconds(const Voice& voice) {
  double ring = 0;
  // A one-pole's time constant is 1 / (2 pi f); a resonator's is Q / (pi f).
  for (const Filter* f : {&voice.lowpass, &voice.highpass}) {
    if (f->active) ring = std::max(ring, kFallDepth / (kTwoPi * lowestOf(*f)));
  }
  const Filter& band = voice.bandpass;
  if (band.active) {
    double lowest = band.freq > 0 ? lowestOf(band) : 100;
    ring = std::max(ring, kFallDepth * band.q / (kPi * lowest));
  }
  return std::min(ring, 1.0);
}

double echoSeconds(const Echo& echo) {
  if (!echo.active()) return 0;
  double repeats = std::ceil(-kFallDepth / std::log(echo.feedback));
  return echo.delay * repeats;
}

std::vector<ScheduledNote> scheduleVoice(const Voice& voice, double secondsPerBeat,
                                         double sampleRate, uint64_t seed) {
  NoiseSource noise(seed);
  const Repeat& r = voice.repeat;
  std::vector<ScheduledNote> notes;
  notes.reserve(voice.notes.size() * static_cast<size_t>(r.count));
  double fade = 1;
  for (int k = 0; k < r.count; ++k) {
    const double offset = voice.start + k * r.every + r.jitter * noise.unit();
    for (const Note& n : voice.notes) {
      ScheduledNote s;
      const double beat = offset + n.beat;
      s.start = static_cast<size_t>(std::llround(beat * secondsPerBeat * sampleRate));
      double shift = voice.transpose + r.rise * k + r.pitchJitter * noise.bipolar();
      // Rises and jitters may carry a note off the keyboard; it stops at the edges.
      s.hz = n.hz > 0 ? std::clamp(n.hz * semitones(shift), 20.0, 20000.0) : 0;
      s.gateSeconds = n.beats * secondsPerBeat;
      s.gain = n.gain * fade * (1 - r.gainJitter * noise.unit());
      s.seed = noise.next();
      notes.push_back(s);
    }
    fade *= r.fade;
  }
  return notes;
}

size_t noteSamples(const Voice& voice, const ScheduledNote& note, double sampleRate) {
  double seconds = soundSeconds(voice.envelope, note.gateSeconds) + ringSeconds(voice);
  return static_cast<size_t>(std::ceil(seconds * sampleRate));
}

size_t echoSamples(const Voice& voice, double sampleRate) {
  return static_cast<size_t>(std::ceil(echoSeconds(voice.echo) * sampleRate));
}

void renderVoice(const Voice& voice, const std::vector<ScheduledNote>& notes, double sampleRate,
                 std::vector<float>& mix) {
  const bool fixedFilters = filtersAreFixed(voice);
  const bool echo = voice.echo.active();
  // A voice whose sum is filtered or echoed is gathered apart from the mix first.
  std::vector<float> own;
  if (fixedFilters || echo) own.assign(mix.size(), 0.0f);
  std::vector<float>& target = own.empty() ? mix : own;
  for (const ScheduledNote& note : notes) {
    NoteRenderer renderer(voice, note, sampleRate, !fixedFilters);
    renderer.render(target.data() + note.start, noteSamples(voice, note, sampleRate));
  }
  if (own.empty()) return;
  if (fixedFilters) {
    FilterChain filters(voice);
    filters.set(0, 0, 0, sampleRate);
    filters.process(own.data(), own.size());
  }
  if (echo) {
    const auto delay = static_cast<size_t>(std::llround(voice.echo.delay * sampleRate));
    const auto feedback = static_cast<float>(voice.echo.feedback);
    for (size_t i = delay; i < own.size(); ++i) own[i] += feedback * own[i - delay];
  }
  for (size_t i = 0; i < own.size(); ++i) mix[i] += own[i];
}

}  // namespace tr::synth
