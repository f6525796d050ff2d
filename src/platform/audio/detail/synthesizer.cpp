// Oscillators, envelopes, filters and the echo of the synthesizer.
#include "platform/audio/detail/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace pel::detail {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Curves and filter coefficients are worked out every this many samples and interpolated between.
constexpr int kControlBlock = 16;

/// The recipe's own noise: xorshift32 from a seed mixed per layer (splitmix), so layers differ.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed, uint32_t layer) {
    uint64_t z = (static_cast<uint64_t>(seed) << 32 | layer) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state_ = static_cast<uint32_t>(z ^ (z >> 31));
    if (state_ == 0) state_ = 0x6D2B79F5u;
  }
  /// Uniform in [-1, 1).
  float White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
  /// Pink (-3 dB/octave) noise, Paul Kellet's filter over white noise.
  float Pink() {
    float w = White();
    b_[0] = 0.99886f * b_[0] + w * 0.0555179f;
    b_[1] = 0.99332f * b_[1] + w * 0.0750759f;
    b_[2] = 0.96900f * b_[2] + w * 0.1538520f;
    b_[3] = 0.86650f * b_[3] + w * 0.3104856f;
    b_[4] = 0.55000f * b_[4] + w * 0.5329522f;
    b_[5] = -0.7616f * b_[5] - w * 0.0168980f;
    float p = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362f;
    b_[6] = w * 0.115926f;
    return p * 0.11f;
  }

 private:
  uint32_t state_;
  float b_[7] = {};
};

/// Factor of an authored curve; an empty curve is 1, negative values count as 0.
float Factor(const Curve& c, float t) { return c.keys.empty() ? 1.0f : std::max(0.0f, c.Evaluate(t)); }

/// Removes the step discontinuity's aliasing (polyBLEP); t is the phase, dt the phase step.
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double Wrap(double p) { return p - std::floor(p); }

class Oscillator {
 public:
  Oscillator(const SynthLayer& l, uint32_t seed, uint32_t index)
      : wave_(l.wave), pulse_(l.pulseWidth), phase_(l.phase), noise_(seed, index) {}
  /// One sample at the current phase, then the phase moves by dt (periods).
  float Next(double dt) {
    double p = phase_;
    double v = 0;
    switch (wave_) {
      case SynthWave::Sine: v = std::sin(kTwoPi * p); break;
      case SynthWave::Triangle: v = 1 - 4 * std::abs(Wrap(p + 0.25) - 0.5); break;
      case SynthWave::Square:
        v = (p < pulse_ ? 1.0 : -1.0) + Blep(p, dt) - Blep(Wrap(p + 1 - pulse_), dt);
        break;
      case SynthWave::Saw: {
        double q = Wrap(p + 0.5);  // starts at 0, rising
        v = 2 * q - 1 - Blep(q, dt);
        break;
      }
      case SynthWave::WhiteNoise: v = noise_.White(); break;
      case SynthWave::PinkNoise: v = noise_.Pink(); break;
    }
    phase_ = Wrap(p + dt);
    return static_cast<float>(v);
  }

 private:
  SynthWave wave_;
  double pulse_;
  double phase_;
  NoiseSource noise_;
};

/// Linear attack to 1, linear decay to the sustain level, held to the gate, linear release to 0.
float Envelope(const SynthEnvelope& e, float t, float gate) {
  auto ads = [&](float x) {
    if (x < e.attack) return x / e.attack;
    x -= e.attack;
    if (x < e.decay) return 1 + (e.sustain - 1) * (x / e.decay);
    return e.sustain;
  };
  if (t < gate) return ads(t);
  if (e.release <= 0) return 0;
  float r = (t - gate) / e.release;
  return r >= 1 ? 0 : ads(gate) * (1 - r);
}

/// One filter with its running state, for one channel.
class FilterState {
 public:
  FilterState(const SynthFilter& f, int rate) : f_(f), rate_(rate) { SetCutoff(f.cutoff); }
  void SetCutoff(float hz) {
    hz = std::clamp(hz, 1.0f, rate_ * 0.49f);
    if (f_.type == SynthFilterType::StateVariable) {
      // Simper's trapezoidal state-variable filter: stable under fast cutoff changes.
      double g = std::tan(std::numbers::pi * hz / rate_);
      k_ = 1.0 / f_.resonance;
      a1_ = 1 / (1 + g * (g + k_));
      a2_ = g * a1_;
      a3_ = g * a2_;
    } else {
      a_ = 1 - std::exp(-kTwoPi * hz / rate_);
    }
  }
  float Process(float x) {
    if (f_.type == SynthFilterType::OnePoleLowPass) return static_cast<float>(y_ += a_ * (x - y_));
    if (f_.type == SynthFilterType::OnePoleHighPass) return static_cast<float>(x - (y_ += a_ * (x - y_)));
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (f_.mode) {
      case SynthFilterMode::LowPass: return static_cast<float>(v2);
      case SynthFilterMode::BandPass: return static_cast<float>(k_ * v1);  // 0 dB at the cutoff
      case SynthFilterMode::HighPass: return static_cast<float>(x - k_ * v1 - v2);
      case SynthFilterMode::Notch: return static_cast<float>(x - k_ * v1);
    }
    return x;
  }
  const SynthFilter& filter() const { return f_; }

 private:
  const SynthFilter& f_;
  int rate_;
  double a_ = 1, y_ = 0;
  double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

/// Runs a chain of filters over one channel (stride apart in an interleaved buffer), starting
/// at `begin` seconds of the curves' time.
void FilterChannel(const std::vector<SynthFilter>& filters, float* data, size_t frames, size_t stride, int rate) {
  for (const SynthFilter& f : filters) {
    FilterState st(f, rate);
    for (size_t i = 0; i < frames; ++i) {
      if (i % kControlBlock == 0 && !f.cutoffCurve.keys.empty())
        st.SetCutoff(f.cutoff * Factor(f.cutoffCurve, static_cast<float>(i) / rate));
      data[i * stride] = st.Process(data[i * stride]);
    }
  }
}

/// Renders the layer into mono[first, first + count) and returns that span; the rest is untouched.
std::pair<size_t, size_t> RenderLayer(const SynthLayer& l, uint32_t seed, uint32_t index, int rate, float clipSeconds,
                                      std::vector<float>& mono) {
  const SynthEnvelope& e = l.envelope;
  float gate = l.length >= 0 ? l.length : std::max(0.0f, clipSeconds - l.start - e.release);
  size_t first = static_cast<size_t>(std::llround(l.start * rate));
  size_t count = static_cast<size_t>(std::llround((gate + e.release) * rate));
  if (first >= mono.size()) return {0, 0};
  count = std::min(count, mono.size() - first);
  std::vector<float> buf(count);
  Oscillator osc(l, seed, index);
  // Curves at control-block edges, interpolated linearly across each block.
  float pitch0 = Factor(l.pitchCurve, 0), vol0 = Factor(l.volumeCurve, 0);
  for (size_t b = 0; b < count; b += kControlBlock) {
    size_t n = std::min<size_t>(kControlBlock, count - b);
    float tEnd = static_cast<float>(b + n) / rate;
    float pitch1 = Factor(l.pitchCurve, tEnd), vol1 = Factor(l.volumeCurve, tEnd);
    for (size_t i = 0; i < n; ++i) {
      float f = static_cast<float>(i) / n;
      float t = static_cast<float>(b + i) / rate;
      double dt = l.frequency * (pitch0 + (pitch1 - pitch0) * f) / rate;
      float v = vol0 + (vol1 - vol0) * f;
      buf[b + i] = osc.Next(dt) * l.amplitude * v * Envelope(e, t, gate);
    }
    pitch0 = pitch1;
    vol0 = vol1;
  }
  FilterChannel(l.filters, buf.data(), buf.size(), 1, rate);
  for (size_t i = 0; i < count; ++i) mono[first + i] = buf[i];
  return {first, count};
}

}  // namespace

RenderedSound RenderRecipe(const SynthRecipe& r) {
  RenderedSound out;
  out.channels = r.stereo ? 2 : 1;
  out.frequency = r.sampleRate;
  // A looping clip renders past its end; that tail is faded into its start so the seam is
  // the sound's own continuation.
  const size_t loopFrames = static_cast<size_t>(std::llround(r.loopCrossfade * r.sampleRate));
  const float seconds = r.RenderedSeconds() + r.loopCrossfade;
  const size_t frames = static_cast<size_t>(std::llround(r.RenderedSeconds() * r.sampleRate)) + loopFrames;
  const size_t ch = static_cast<size_t>(out.channels);
  out.samples.assign(frames * ch, 0.0f);

  // Only the span a layer sounds in is rendered and added: short notes in a long clip stay cheap.
  std::vector<float> layer(frames);
  for (size_t li = 0; li < r.layers.size(); ++li) {
    const auto [first, count] = RenderLayer(r.layers[li], r.seed, static_cast<uint32_t>(li), r.sampleRate, seconds, layer);
    // Balance pan: the centre keeps both sides at full level.
    float gl = ch == 2 ? std::min(1.0f, 1 - r.layers[li].pan) : 1;
    float gr = std::min(1.0f, 1 + r.layers[li].pan);
    for (size_t i = first; i < first + count; ++i) {
      out.samples[i * ch] += layer[i] * gl;
      if (ch == 2) out.samples[i * ch + 1] += layer[i] * gr;
    }
  }

  for (size_t c = 0; c < ch; ++c) {
    float* d = out.samples.data() + c;
    FilterChannel(r.filters, d, frames, ch, r.sampleRate);
    if (r.delay.mix > 0 && r.delay.time > 0) {
      size_t lag = std::max<size_t>(1, static_cast<size_t>(std::llround(r.delay.time * r.sampleRate)));
      std::vector<float> line(lag, 0.0f);
      for (size_t i = 0; i < frames; ++i) {
        float& slot = line[i % lag];
        float echo = slot;
        slot = d[i * ch] + echo * r.delay.feedback;
        d[i * ch] += echo * r.delay.mix;
      }
    }
  }

  if (loopFrames > 0) {
    const size_t length = frames - loopFrames;
    for (size_t i = 0; i < loopFrames; ++i) {
      // Equal power: noise and other unrelated material keep their level through the fade.
      const double a = (static_cast<double>(i) + 0.5) / loopFrames * std::numbers::pi / 2;
      const float in = static_cast<float>(std::sin(a)), fade = static_cast<float>(std::cos(a));
      for (size_t c = 0; c < ch; ++c)
        out.samples[i * ch + c] = out.samples[i * ch + c] * in + out.samples[(length + i) * ch + c] * fade;
    }
    out.samples.resize(length * ch);
  }

  float peak = 0;
  for (float& s : out.samples) {
    s *= r.gain;
    peak = std::max(peak, std::abs(s));
  }
  float scale = r.normalize > 0 && peak > 0 ? r.normalize / peak : 1;
  for (float& s : out.samples) s = std::clamp(s * scale, -1.0f, 1.0f);
  return out;
}

}  // namespace pel::detail
