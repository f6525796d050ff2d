// Synthesizer recipes: the authored description of a sound that the synthesizer renders into a clip.
//
//   { "type": "AudioClip", "synth": {
//       "duration": 0.3,            seconds; 0 = until the last layer's release (and echo) ends
//       "sampleRate": 44100, "stereo": false, "seed": 7, "gain": 1, "normalize": 0.8,
//       "loopCrossfade": 0,         seconds faded from past the end into the start (loops)
//       "layers": [ { "wave": "Square", "frequency": 660, "amplitude": 0.5, "pulseWidth": 0.25,
//                     "start": 0, "length": 0.1,          gate in seconds (-1: to the clip's end)
//                     "envelope": { "attack": 0.005, "decay": 0.05, "sustain": 0.4, "release": 0.1 },
//                     "pitchCurve": [[0, 1], [0.1, 2]],   frequency factor over the layer's seconds
//                     "volumeCurve": [[0, 1], [0.2, 0]],  amplitude factor over the layer's seconds
//                     "pan": 0, "filters": [ ... ] } ],
//       "filters": [ { "type": "StateVariable", "mode": "BandPass", "cutoff": 1200, "resonance": 2,
//                      "cutoffCurve": [[0, 1], [0.3, 0.5]] } ],   applied to the mix of the layers
//       "delay": { "time": 0.12, "feedback": 0.35, "mix": 0.3 } } }
// Curves are the engine's authored curves; an empty curve means a factor of 1.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/curve.h"
#include "platform/core/result.h"

namespace pel {

enum class SynthWave { Sine, Triangle, Square, Saw, WhiteNoise, PinkNoise };
/// OnePoleLowPass and OnePoleHighPass are gentle 6 dB/octave slopes; StateVariable is a
/// resonant 12 dB/octave filter with a mode (its band-pass peaks at 0 dB at the cutoff).
enum class SynthFilterType { OnePoleLowPass, OnePoleHighPass, StateVariable };
enum class SynthFilterMode { LowPass, HighPass, BandPass, Notch };

/// Attack, decay and release in seconds; sustain is a level in [0, 1], held until the gate ends.
struct SynthEnvelope {
  float attack = 0;
  float decay = 0;
  float sustain = 1;
  float release = 0;
};

struct SynthFilter {
  SynthFilterType type = SynthFilterType::OnePoleLowPass;
  SynthFilterMode mode = SynthFilterMode::LowPass;  ///< StateVariable only
  float cutoff = 1000;                              ///< Hz
  float resonance = 0.707f;                         ///< Q of the StateVariable filter
  Curve cutoffCurve;                                ///< cutoff factor over seconds
};

struct SynthLayer {
  SynthWave wave = SynthWave::Sine;
  float frequency = 440;  ///< Hz; noise ignores it
  float amplitude = 1;
  float pulseWidth = 0.5f;  ///< Square: fraction of the period spent high
  float phase = 0;          ///< start phase in periods [0, 1)
  float start = 0;          ///< seconds into the clip
  float length = -1;        ///< gate in seconds; -1 holds until the clip's end minus the release
  SynthEnvelope envelope;
  Curve pitchCurve;
  Curve volumeCurve;
  float pan = 0;        ///< -1 left .. 1 right; stereo recipes only
  std::vector<SynthFilter> filters;
};

/// A feedback echo on the whole mix; mix 0 turns it off.
struct SynthDelay {
  float time = 0.1f;  ///< seconds
  float feedback = 0.3f;
  float mix = 0;
};

struct SynthRecipe {
  float duration = 0;
  int sampleRate = 44100;
  bool stereo = false;
  uint32_t seed = 1;  ///< the noise layers' own generator starts here
  float gain = 1;
  float normalize = 0;  ///< peak level the result is scaled to; 0 leaves the level as rendered
  /// Seconds of the sound past the clip's end faded into its start, so it loops without a seam
  /// (0: off; needs a duration, at most half of it).
  float loopCrossfade = 0;
  std::vector<SynthLayer> layers;
  std::vector<SynthFilter> filters;
  SynthDelay delay;

  static constexpr float kMaxSeconds = 30;
  /// Samples a recipe may compute in all (each layer and each filter over the clip's length).
  static constexpr double kMaxWork = 48e6;
  /// Seconds the rendered clip lasts (duration, or worked out from the layers when 0).
  float RenderedSeconds() const;
  /// Checks every value's range; the error names the field.
  Status Validate() const;
  /// Load hook: what is wrong with the recipe, or nothing.
  std::string OnLoaded();
};

}  // namespace pel
