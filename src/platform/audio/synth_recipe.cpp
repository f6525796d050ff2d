// Recipe checks, the rendered length and the registration of the recipe records.
#include "platform/audio/synth_recipe.h"

#include <algorithm>
#include <cmath>

#include "platform/content/registry.h"

namespace pel {
namespace {

// NaN fails every range.
bool In(float v, float lo, float hi) { return v >= lo && v <= hi; }

// Builds messages such as "layers[2].pan: expected -1..1", with the path of the offending field
// first.
Status Bad(const std::string& where, const std::string& what) { return Status::Fail(where + ": expected " + what); }

// An empty curve passes; the synthesizer treats it as a constant factor of 1. Tangents only have
// to be finite, as one infinite or NaN tangent could spread through every interpolated value.
Status CheckCurve(const Curve& c, const std::string& where, float lo, float hi) {
  for (size_t i = 0; i < c.keys.size(); ++i) {
    const Keyframe& k = c.keys[i];
    if (!In(k.time, 0, SynthRecipe::kMaxSeconds) || !In(k.value, lo, hi) || !std::isfinite(k.inTangent) ||
        !std::isfinite(k.outTangent))
      return Bad(where + "[" + std::to_string(i) + "]",
                 "a key at 0.." + std::to_string(static_cast<int>(SynthRecipe::kMaxSeconds)) + " s with a factor in " +
                     std::to_string(lo) + ".." + std::to_string(hi));
  }
  return Status::Ok();
}

// Enums are compared as integers because a loaded value need not name an enumerator. The upper
// limits must grow when a type or mode is added.
Status CheckFilter(const SynthFilter& f, const std::string& where, int rate) {
  if (static_cast<int>(f.type) < 0 || static_cast<int>(f.type) > 2) return Bad(where + ".type", "a filter type");
  if (static_cast<int>(f.mode) < 0 || static_cast<int>(f.mode) > 3) return Bad(where + ".mode", "a filter mode");
  if (!In(f.cutoff, 1, rate * 0.5f)) return Bad(where + ".cutoff", "Hz between 1 and half the sample rate");
  // The lower limit matters to the state-variable filter, which divides by the resonance. One-pole
  // filters ignore the value, yet it is checked for them too.
  if (!In(f.resonance, 0.1f, 40)) return Bad(where + ".resonance", "a Q between 0.1 and 40");
  return CheckCurve(f.cutoffCurve, where + ".cutoffCurve", 0, 64);
}

}  // namespace

// An explicit duration wins; otherwise the clip lasts until its latest layer ends, plus any echo
// tail. The loop crossfade is not included, so callers add it themselves.
float SynthRecipe::RenderedSeconds() const {
  if (duration > 0) return std::min(duration, kMaxSeconds);
  float end = 0;
  for (const SynthLayer& l : layers) {
    const SynthEnvelope& e = l.envelope;
    // A negative length counts as attack plus decay here: start 0.5, attack 0.01, decay 0.2 and
    // release 0.3 end at 1.01 s. RenderLayer instead holds such a layer so that its release
    // finishes at the clip's end.
    float gate = l.length >= 0 ? l.length : e.attack + e.decay;
    end = std::max(end, l.start + gate + e.release);
  }
  if (delay.mix > 0 && delay.time > 0) {
    // Echoes until they fall below -60 dB.
    int repeats = delay.feedback > 0 ? static_cast<int>(std::ceil(std::log(0.001f) / std::log(delay.feedback))) : 1;
    // With feedback 0.5 the formula gives 10 repeats, so a 0.25 s delay adds 2.5 s. Feedback 0.95
    // would need 135 repeats and is cut to 64.
    end += delay.time * std::clamp(repeats, 1, 64);
  }
  return std::min(end, kMaxSeconds);
}

// Stops at the first problem and names its field. Cheap scalar and size checks come first, which
// bounds the loops below and the values RenderedSeconds uses at the end.
Status SynthRecipe::Validate() const {
  if (sampleRate < 8000 || sampleRate > 96000) return Bad("sampleRate", "8000..96000");
  if (!In(duration, 0, kMaxSeconds)) return Bad("duration", "0..30 seconds (0: as long as the layers)");
  if (!In(gain, 0, 16)) return Bad("gain", "0..16");
  if (!In(normalize, 0, 1)) return Bad("normalize", "a peak level 0..1 (0: off)");
  // A crossfade needs an explicit duration, because the tail rendered past that point is folded
  // back into the start. A 2 s clip may fade over at most 1 s. NaN fails both halves of the test.
  if (!(loopCrossfade == 0 || (duration > 0 && In(loopCrossfade, 0, duration / 2))))
    return Bad("loopCrossfade", "0, or seconds up to half the duration");
  if (layers.size() > 64) return Bad("layers", "at most 64 layers");
  if (filters.size() > 16) return Bad("filters", "at most 16 filters");
  if (!In(delay.time, 0, 2)) return Bad("delay.time", "0..2 seconds");
  // Staying below 1 makes echoes die away, and keeps the logarithm in RenderedSeconds from being
  // zero or positive.
  if (!In(delay.feedback, 0, 0.95f)) return Bad("delay.feedback", "0..0.95");
  if (!In(delay.mix, 0, 1)) return Bad("delay.mix", "0..1");
  for (size_t i = 0; i < filters.size(); ++i)
    if (Status s = CheckFilter(filters[i], "filters[" + std::to_string(i) + "]", sampleRate); !s) return s;
  for (size_t i = 0; i < layers.size(); ++i) {
    const SynthLayer& l = layers[i];
    const std::string at = "layers[" + std::to_string(i) + "]";
    if (static_cast<int>(l.wave) < 0 || static_cast<int>(l.wave) > 5) return Bad(at + ".wave", "a wave");
    if (!In(l.frequency, 0, sampleRate * 0.5f)) return Bad(at + ".frequency", "Hz between 0 and half the sample rate");
    if (!In(l.amplitude, 0, 16)) return Bad(at + ".amplitude", "0..16");
    if (!In(l.pulseWidth, 0.01f, 0.99f)) return Bad(at + ".pulseWidth", "0.01..0.99");
    if (!In(l.phase, 0, 1)) return Bad(at + ".phase", "0..1 periods");
    if (!In(l.start, 0, kMaxSeconds)) return Bad(at + ".start", "0..30 seconds");
    // Only exactly -1 is accepted as the automatic length; another negative such as -0.5 is an
    // error, though the renderer would treat it the same way.
    if (!(l.length == -1 || In(l.length, 0, kMaxSeconds))) return Bad(at + ".length", "0..30 seconds or -1");
    const SynthEnvelope& e = l.envelope;
    if (!In(e.attack, 0, kMaxSeconds) || !In(e.decay, 0, kMaxSeconds) || !In(e.release, 0, kMaxSeconds))
      return Bad(at + ".envelope", "attack, decay and release of 0..30 seconds");
    // Zero attack, decay or release is allowed: Envelope skips a stage of no length instead of
    // dividing by it.
    if (!In(e.sustain, 0, 1)) return Bad(at + ".envelope.sustain", "a level 0..1");
    if (!In(l.pan, -1, 1)) return Bad(at + ".pan", "-1..1");
    if (Status s = CheckCurve(l.pitchCurve, at + ".pitchCurve", 0, 64); !s) return s;
    if (Status s = CheckCurve(l.volumeCurve, at + ".volumeCurve", 0, 16); !s) return s;
    if (l.filters.size() > 16) return Bad(at + ".filters", "at most 16 filters");
    for (size_t k = 0; k < l.filters.size(); ++k)
      if (Status s = CheckFilter(l.filters[k], at + ".filters[" + std::to_string(k) + "]", sampleRate); !s) return s;
  }
  // Rendering happens at load: a recipe may cost at most a few tenths of a second.
  double passes = static_cast<double>((stereo ? 2 : 1) * (filters.size() + 1));
  // One pass is one walk over the clip. Each layer costs one plus its filters, and each output
  // channel costs one plus the master filters. Stereo with one master filter and three layers of
  // one filter each makes 2 * 2 + 3 * 2 = 10 passes.
  for (const SynthLayer& l : layers) passes += 1 + static_cast<double>(l.filters.size());
  // Ten passes over 10 s at 44100 Hz come to 4.41 million samples. Layers are charged for the full
  // clip even if they sound briefly, so the estimate leans high. The crossfade is added because
  // its tail is rendered too.
  if (passes * (RenderedSeconds() + loopCrossfade) * sampleRate > kMaxWork)
    return Bad("layers", "less work: the layers and filters over the clip's length come to more than " +
                             std::to_string(static_cast<long>(kMaxWork / 1e6)) + " million samples");
  return Status::Ok();
}

// Turns the validation result into text: empty when the recipe passes, otherwise the message
// naming the bad field.
std::string SynthRecipe::OnLoaded() {
  Status s = Validate();
  return s ? std::string() : s.error();
}

}  // namespace pel

// Validate accepts waves 0..5, matching these six entries; a new wave needs that limit raised and
// a case in the oscillator's switch.
PEL_REGISTER_ENUM(pel::SynthWave) {
  PEL_VALUE(Sine);
  PEL_VALUE(Triangle);
  PEL_VALUE(Square);
  PEL_VALUE(Saw);
  PEL_VALUE(WhiteNoise);
  PEL_VALUE(PinkNoise);
}
PEL_REGISTER_ENUM(pel::SynthFilterType) {
  PEL_VALUE(OnePoleLowPass);
  PEL_VALUE(OnePoleHighPass);
  PEL_VALUE(StateVariable);
}
// Only the state-variable filter reads the mode; the one-pole types have their response fixed by
// the type. The mode still takes part in the fingerprint.
PEL_REGISTER_ENUM(pel::SynthFilterMode) {
  PEL_VALUE(LowPass);
  PEL_VALUE(HighPass);
  PEL_VALUE(BandPass);
  PEL_VALUE(Notch);
}
PEL_REGISTER_RECORD(pel::SynthEnvelope) {
  PEL_FIELD(attack);
  PEL_FIELD(decay);
  PEL_FIELD(sustain);
  PEL_FIELD(release);
}
PEL_REGISTER_RECORD(pel::SynthFilter) {
  PEL_FIELD(type);
  PEL_FIELD(mode);
  PEL_FIELD(cutoff);
  PEL_FIELD(resonance);
  PEL_FIELD(cutoffCurve);
}
// Each field here is also range-checked in Validate and hashed in Fingerprint. A new one needs all
// three, or a changed layer could be served an older cached render.
PEL_REGISTER_RECORD(pel::SynthLayer) {
  PEL_FIELD(wave);
  PEL_FIELD(frequency);
  PEL_FIELD(amplitude);
  PEL_FIELD(pulseWidth);
  PEL_FIELD(phase);
  PEL_FIELD(start);
  PEL_FIELD(length);
  PEL_FIELD(envelope);
  PEL_FIELD(pitchCurve);
  PEL_FIELD(volumeCurve);
  PEL_FIELD(pan);
  PEL_FIELD(filters);
}
// The delay is off when either time or mix is 0; RenderedSeconds and RenderRecipe test the same
// condition, so an unused delay adds no tail.
PEL_REGISTER_RECORD(pel::SynthDelay) {
  PEL_FIELD(time);
  PEL_FIELD(feedback);
  PEL_FIELD(mix);
}
// Changing the seed alters only the noise waves, but it changes the fingerprint of every recipe,
// so a recipe without noise is rendered again as well.
PEL_REGISTER_RECORD(pel::SynthRecipe) {
  PEL_FIELD(duration);
  PEL_FIELD(sampleRate);
  PEL_FIELD(stereo);
  PEL_FIELD(seed);
  PEL_FIELD(gain);
  PEL_FIELD(normalize);
  PEL_FIELD(loopCrossfade);
  PEL_FIELD(layers);
  PEL_FIELD(filters);
  PEL_FIELD(delay);
}
