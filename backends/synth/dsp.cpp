#include "backends/synth/dsp.h"

namespace tr::synth {

namespace {
// A fall ends at a thousandth of its start (-60 dB, kFallDepth) before it is shifted down
// onto zero.
constexpr double kFallFloor = 0.001;

int64_t toSamples(double seconds, double sampleRate) {
  return static_cast<int64_t>(std::llround(seconds * sampleRate));
}
}  // namespace

uint64_t mixSeed(uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

// xorshift must never hold zero; the mixed seed is zero for exactly one input.
NoiseSource::NoiseSource(uint64_t seed) : state_(mixSeed(seed)) {
  if (state_ == 0) state_ = 0x9E3779B97F4A7C15ull;
}

WaveTable::WaveTable() {
  for (size_t i = 0; i <= kSize; ++i) {
    values_[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kSize));
  }
}

// Harmonic k at point i is the sine at point k * i, so the shared sine builds every table
// exactly, without a call to std::sin.
WaveTable::WaveTable(const std::vector<double>& levels, size_t highest) {
  const WaveTable& sine = sineTable();
  values_.fill(0);
  for (size_t k = 0; k < levels.size() && k + 1 < highest; ++k) {
    const auto level = static_cast<float>(levels[k]);
    for (size_t i = 0; i < kSize; ++i) values_[i] += level * sine.values_[((k + 1) * i) % kSize];
  }
  values_[kSize] = values_[0];
}

const WaveTable& sineTable() {
  static const WaveTable table;
  return table;
}

Wander::Wander(uint64_t seed, double rate) : noise_(seed), rate_(rate) {
  from_ = noise_.bipolar();
  to_ = noise_.bipolar();
}

double Wander::at(double seconds) {
  double position = seconds * rate_;
  while (position >= index_ + 1) {
    ++index_;
    from_ = to_;
    to_ = noise_.bipolar();
  }
  double t = position - index_;
  double blend = (1 - std::cos(kTwoPi / 2 * t)) / 2;
  return from_ + (to_ - from_) * blend;
}

PluckedString::PluckedString(double hz, double damping, double sampleRate, NoiseSource& noise) {
  smoothing_ = static_cast<float>(0.5 * damping);
  // The feedback low-pass delays by `smoothing_` samples; take that off the line.
  const double delay = std::max(2.0, sampleRate / hz - smoothing_);
  const auto whole = static_cast<size_t>(delay);
  line_.assign(whole + 3, 0.0f);
  // Reading `delay` samples behind the write position: between the samples whole + 1 and
  // whole behind it.
  read_ = line_.size() - whole - 1;
  frac_ = static_cast<float>(1 - (delay - static_cast<double>(whole)));
  // A duller string starts from a duller burst, with its average taken out so it rings
  OnePole colour;
  colour.setFrequency(hz * (1 + 15 * (1 - damping)), sampleRate);
  // around zero, and brought to the loudness of the other sources whatever its colour.
  float sum = 0;
  for (float& s : line_) {
    s = colour.lowpass(noise.bipolar());
    sum += s;
  }
  const float mean = sum / static_cast<float>(line_.size());
  float power = 0;
  for (float& s : line_) {
    s -= mean;
    power += s * s;
  }
  const float rms = std::sqrt(power / static_cast<float>(line_.size()));
  const float scale = rms > 0 ? 0.7f / rms : 0.0f;
  for (float& s : line_) s *= scale;
}

void EnvelopeGenerator::Fall::begin(int64_t length) {
  r = 1;
  left = length;
  double q = length > 0 ? std::exp(-kFallDepth / static_cast<double>(length)) : 0;
  double power = 1;
  for (float& p : powers) {
    p = static_cast<float>(power);
    power *= q;
  }
}

EnvelopeGenerator::EnvelopeGenerator(const Envelope& envelope, double gateSeconds,
                                     double sampleRate)
    : attack_(toSamples(envelope.attack, sampleRate)),
      decay_(toSamples(envelope.decay, sampleRate)),
      release_(toSamples(envelope.release, sampleRate)),
      gate_(envelope.struck() ? -1 : toSamples(gateSeconds, sampleRate)),
      sustain_(static_cast<float>(envelope.sustain)) {
  enter(Stage::Attack);
}

void EnvelopeGenerator::enter(Stage stage) {
  stage_ = stage;
  switch (stage) {
    case Stage::Attack:
      if (attack_ == 0) enter(Stage::Decay);
      break;
    case Stage::Decay:
      fall_.begin(decay_);
      if (decay_ == 0) enter(gate_ < 0 ? Stage::Done : Stage::Sustain);
      break;
    case Stage::Sustain:
      break;
    case Stage::Release:
      releaseFrom_ = level_;
      fall_.begin(release_);
      if (release_ == 0) enter(Stage::Done);
      break;
    case Stage::Done:
      break;
  }
}

void EnvelopeGenerator::apply(float* samples, size_t count) {
  size_t i = 0;
  while (i < count) {
    if (time_ == gate_ && stage_ != Stage::Release && stage_ != Stage::Done) {
      enter(Stage::Release);
    }
    // Each pass runs to the end of the block, of the stage or of the gate, whichever is first.
    size_t run = std::min(count - i, kRun);
    if (gate_ > time_) run = std::min(run, static_cast<size_t>(gate_ - time_));
    float* out = samples + i;
    switch (stage_) {
      case Stage::Attack: {
        run = std::min(run, static_cast<size_t>(attack_ - time_));
        const float scale = 1.0f / static_cast<float>(attack_);
        for (size_t k = 0; k < run; ++k) {
          out[k] *= static_cast<float>(time_ + 1 + static_cast<int64_t>(k)) * scale;
        }
        level_ = static_cast<float>(time_ + static_cast<int64_t>(run)) * scale;
        break;
      }
      case Stage::Decay:
      case Stage::Release: {
        run = std::min(run, static_cast<size_t>(fall_.left));
        const float from = stage_ == Stage::Decay ? sustain_ : 0.0f;
        const float span = stage_ == Stage::Decay ? 1 - sustain_ : releaseFrom_;
        // The fall is shifted down by its floor so that it lands on zero.
        const auto scale = static_cast<float>(span / (1 - kFallFloor));
        const auto bottom = static_cast<float>(kFallFloor);
        const auto r = static_cast<float>(fall_.r);
        for (size_t k = 0; k < run; ++k) out[k] *= from + scale * (r * fall_.powers[k] - bottom);
        fall_.r *= fall_.powers[run];
        fall_.left -= static_cast<int64_t>(run);
        level_ = from + scale * (r * fall_.powers[run - 1] - bottom);
        break;
      }
      case Stage::Sustain:
        for (size_t k = 0; k < run; ++k) out[k] *= sustain_;
        level_ = sustain_;
        break;
      case Stage::Done:
        for (size_t k = 0; k < run; ++k) out[k] = 0;
        level_ = 0;
        break;
    }
    time_ += static_cast<int64_t>(run);
    i += run;
    if (stage_ == Stage::Attack && time_ >= attack_) {
      enter(Stage::Decay);
    } else if ((stage_ == Stage::Decay || stage_ == Stage::Release) && fall_.left <= 0) {
      enter(stage_ == Stage::Release || gate_ < 0 ? Stage::Done : Stage::Sustain);
    }
  }
}

float EnvelopeGenerator::next() {
  float sample = 1;
  apply(&sample, 1);
  return sample;
}

}  // namespace tr::synth
