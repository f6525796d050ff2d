// The synthesizer through recipe files: waves, envelopes, curves, filters, echo, normalisation, determinism.
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/core/random.h"

namespace pel {
namespace {

using test::ClipBuffer;
using test::Peak;
using test::Rms;
using test::Span;
using test::ZeroCrossings;

// Renders clips from recipe JSON and checks the samples by measurement instead of against stored
// sound. Tone builds a recipe with a single layer, LoadClip loads it through the asset database,
// and ClipBuffer makes a buffer of the samples that Peak, Rms and ZeroCrossings read in windows
// given in seconds. TryClip hands back the load's result, for recipes that must fail. Loops that
// reuse a clip name clear the database after each pass, or the next pass would get the previous
// clip.
class SynthesizerTest : public test::AudioWorld {};

struct WaveCase {
  const char* wave;
  float hz;
  float peak;  // expected peak of a unit-amplitude wave
};

TEST_F(SynthesizerTest, OscillatorsHaveTheirFrequencyAndLevel) {
  for (const WaveCase& c : {WaveCase{"Sine", 440, 1}, WaveCase{"Sine", 1000, 1}, WaveCase{"Triangle", 220, 1},
                            WaveCase{"Square", 330, 1}, WaveCase{"Saw", 500, 1}}) {
    SCOPED_TRACE(std::string(c.wave) + " " + std::to_string(c.hz));
    // The layer amplitude of 0.5 halves the table's peak, so the ringing of the stepped waves
    // stays below full scale.
    auto clip = LoadClip("tone", Tone(c.wave, c.hz, 1.0f, "\"amplitude\": 0.5"));
    ASSERT_TRUE(clip);
    // One second at the default rate of 44100 Hz.
    EXPECT_EQ(clip->samples(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    AudioBuffer b = ClipBuffer(*clip);
    // Two crossings per period.
    EXPECT_NEAR(ZeroCrossings(b, {0, 1}), 2 * c.hz, 2);
    // Band-limited steps ring a little above the plateau.
    EXPECT_NEAR(Peak(b, {0, 1}), 0.5f * c.peak, 0.06f);
    db_.Clear();
  }
}

TEST_F(SynthesizerTest, SquarePulseWidthIsTheShareOfTimeSpentHigh) {
  auto clip = LoadClip("pulse", Tone("Square", 100, 1.0f, "\"pulseWidth\": 0.25"));
  ASSERT_TRUE(clip);
  int high = 0;
  // Adds 1 for each sample above zero. At a pulse width of 0.25 about 11025 of the 44100 samples
  // are high, and the tolerance allows 441 either way.
  for (float s : clip->data()) high += s > 0;
  EXPECT_NEAR(static_cast<float>(high) / clip->samples(), 0.25f, 0.01f);
}

TEST_F(SynthesizerTest, NoiseIsWhiteOrPinkAndSeededByTheRecipe) {
  auto white = LoadClip("white", Tone("WhiteNoise", 0, 1.0f));
  auto pink = LoadClip("pink", Tone("PinkNoise", 0, 1.0f));
  ASSERT_TRUE(white && pink);
  AudioBuffer w = ClipBuffer(*white), p = ClipBuffer(*pink);
  // Uniform noise in [-1, 1] has an RMS of 1/sqrt(3).
  EXPECT_NEAR(Rms(w, {0, 1}), 0.577f, 0.02f);
  // Pink noise is darker: far less change from sample to sample for its level.
  auto roughness = [](const AudioClip& c) {
    // Relates the energy of the steps between neighbouring samples to the energy of the samples
    // themselves. The level cancels out, so the two noises compare fairly even if one is quieter.
    double d = 0, e = 0;
    for (size_t i = 1; i < c.data().size(); ++i) {
      d += (c.data()[i] - c.data()[i - 1]) * (c.data()[i] - c.data()[i - 1]);
      e += c.data()[i] * c.data()[i];
    }
    return std::sqrt(d / e);
  };
  // Independent samples have a mean square step of twice their mean square, so white noise comes
  // out near the square root of 2, about 1.41.
  EXPECT_GT(roughness(*white), 1.3);
  // The squared ratio is 2 * (1 - r) for neighbours with correlation r, so below 0.8 means r is
  // above 0.68.
  EXPECT_LT(roughness(*pink), 0.8);
  // Roughness ignores the level, so the pink noise still needs a check that it is not nearly
  // silent.
  EXPECT_GT(Rms(p, {0, 1}), 0.05f);
}

TEST_F(SynthesizerTest, TheSameRecipeGivesTheSameSamplesAndTheSeedChangesTheNoise) {
  // SEED is replaced by a number before loading; the text is not valid JSON until then. The recipe
  // combines noise, a filter, a pitch curve, an envelope, an echo and normalisation, so state left
  // over in any of them would show as a difference.
  const std::string recipe = R"({ "type": "AudioClip", "synth": { "seed": SEED, "duration": 0.5, "layers": [
      { "wave": "PinkNoise", "amplitude": 0.6, "filters": [ { "type": "StateVariable", "mode": "BandPass", "cutoff": 900 } ] },
      { "wave": "Saw", "frequency": 150, "pitchCurve": [[0, 1], [0.5, 1.5]], "envelope": { "attack": 0.01, "release": 0.1 } } ],
      "delay": { "time": 0.05, "feedback": 0.4, "mix": 0.3 }, "normalize": 0.9 } })";
  auto with = [&](int seed) {
    std::string r = recipe;
    r.replace(r.find("SEED"), 4, std::to_string(seed));
    return r;
  };
  auto a = LoadClip("a", with(7));
  auto b = LoadClip("b", with(7));
  auto c = LoadClip("c", with(8));
  ASSERT_TRUE(a && b && c);
  // Two separate clips, or the comparison of their samples would prove nothing.
  ASSERT_NE(a, b);
  EXPECT_EQ(a->data(), b->data());
  EXPECT_NE(a->data(), c->data());
  // A fresh load renders anew and still agrees.
  AssetDatabase other(files_.root());
  // Reads the same file through a second database, which does not share the first one's loaded
  // assets.
  auto again = other.Load<AudioClip>("audio/a");
  ASSERT_TRUE(again);
  EXPECT_EQ(again.value()->data(), a->data());
}

TEST_F(SynthesizerTest, RenderingLeavesTheGlobalRandomGeneratorAlone) {
  // A known state, compared whole at the end: any draw in between would change it.
  Random::InitState(1234);
  const Random::State before = Random::GetState();
  auto clip = LoadClip("noise", Tone("WhiteNoise", 0, 0.5f));
  auto pink = LoadClip("pink", Tone("PinkNoise", 0, 0.5f));
  ASSERT_TRUE(clip && pink);
  // Mixing is covered as well as synthesis: a clip and a one-shot sound together, both offline and
  // over frames.
  AudioSource* s = MakeSource(clip);
  s->Play();
  s->PlayOneShot(pink, 0.5f);
  (void)AudioEngine::RenderOffline(0.2f);
  // 40 frames are about 0.67 s, longer than either clip, so their ends are covered too.
  Step(40);
  EXPECT_EQ(Random::GetState(), before);
}

TEST_F(SynthesizerTest, EnvelopeRisesDecaysSustainsAndReleases) {
  // Square at 1 kHz: its peak in a short window is the envelope there.
  auto clip = LoadClip("adsr", Tone("Square", 1000, 0.5f,
                                    R"("length": 0.3, "envelope": { "attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.1 })"));
  ASSERT_TRUE(clip);
  AudioBuffer b = ClipBuffer(*clip);
  // The 2 ms window holds two periods of the 1 kHz square, so it always includes a plateau. On the
  // attack the level moves 0.01 within 1 ms, well inside the tolerance.
  auto at = [&](float t) { return Peak(b, {t - 0.001f, t + 0.001f}); };
  EXPECT_NEAR(at(0.05f), 0.5f, 0.05f);   // halfway up the attack
  EXPECT_NEAR(at(0.1f), 1.0f, 0.06f);    // top
  // The decay falls from 1 to the sustain level of 0.5, so its middle is 0.75.
  EXPECT_NEAR(at(0.15f), 0.75f, 0.05f);  // halfway down the decay
  EXPECT_NEAR(at(0.25f), 0.5f, 0.05f);   // sustain
  // The release starts when the layer's length of 0.3 s is over and is added to it. At 0.35 s half
  // of the sustain level of 0.5 is left.
  EXPECT_NEAR(at(0.35f), 0.25f, 0.05f);  // halfway through the release
  // The layer ends at 0.3 + 0.1 = 0.4 s; the rest of the 0.5 s clip must be silent.
  EXPECT_LT(Peak(b, {0.41f, 0.5f}), 1e-6f);
}

TEST_F(SynthesizerTest, PitchAndVolumeCurvesShapeTheLayerOverItsSeconds) {
  // The four numbers of "linear" are time and value of the first key, then of the second: pitch
  // goes from 1 to 2 and volume from 1 to 0.25 within the second.
  auto clip = LoadClip("sweep", Tone("Sine", 200, 1.0f, R"("pitchCurve": { "linear": [0, 1, 1, 2] }, "volumeCurve": { "linear": [0, 1, 1, 0.25] })"));
  ASSERT_TRUE(clip);
  AudioBuffer b = ClipBuffer(*clip);
  // Around 0.05 s the factor is ~1.05, around 0.95 s ~1.95.
  EXPECT_NEAR(ZeroCrossings(b, {0, 0.1f}), 2 * 200 * 1.05f * 0.1f, 2);
  // 2 * 200 * 1.95 * 0.1 = 78 crossings, against 42 in the first tenth of a second.
  EXPECT_NEAR(ZeroCrossings(b, {0.9f, 1.0f}), 2 * 200 * 1.95f * 0.1f, 2);
  EXPECT_NEAR(Peak(b, {0, 0.05f}), 1.0f, 0.05f);
  // Volume falls by 0.75 a second, so the window is loudest at its start: 1 - 0.75 * 0.98 = 0.265.
  EXPECT_NEAR(Peak(b, {0.98f, 1.0f}), 0.265f, 0.01f);
}

// One filter as JSON, the frequency of a unit sine sent through it, and the bounds its gain must
// keep.
struct FilterCase {
  const char* filter;
  float hz;
  float minGain, maxGain;
};

TEST_F(SynthesizerTest, FiltersPassAndStopTheirBands) {
  // The stop-band limits follow the slopes. A one-pole low-pass at 200 Hz leaves about 200 / 5000
  // = 0.04 of 5 kHz, under 0.06. A two-pole one at 500 Hz leaves about (500 / 5000) squared =
  // 0.01, under 0.02.
  const FilterCase cases[] = {
      {R"({ "type": "OnePoleLowPass", "cutoff": 200 })", 50, 0.9f, 1.0f},
      {R"({ "type": "OnePoleLowPass", "cutoff": 200 })", 5000, 0.0f, 0.06f},
      {R"({ "type": "OnePoleHighPass", "cutoff": 2000 })", 50, 0.0f, 0.04f},
      {R"({ "type": "OnePoleHighPass", "cutoff": 2000 })", 15000, 0.8f, 1.0f},
      {R"({ "type": "StateVariable", "mode": "LowPass", "cutoff": 500 })", 5000, 0.0f, 0.02f},
      {R"({ "type": "StateVariable", "mode": "HighPass", "cutoff": 500 })", 50, 0.0f, 0.02f},
      {R"({ "type": "StateVariable", "mode": "BandPass", "cutoff": 1000, "resonance": 2 })", 1000, 0.95f, 1.05f},
      {R"({ "type": "StateVariable", "mode": "BandPass", "cutoff": 1000, "resonance": 2 })", 100, 0.0f, 0.06f},
      {R"({ "type": "StateVariable", "mode": "BandPass", "cutoff": 1000, "resonance": 2 })", 10000, 0.0f, 0.06f},
      {R"({ "type": "StateVariable", "mode": "Notch", "cutoff": 1000, "resonance": 2 })", 1000, 0.0f, 0.02f},
      {R"({ "type": "StateVariable", "mode": "Notch", "cutoff": 1000, "resonance": 2 })", 100, 0.95f, 1.0f},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + " at " + std::to_string(c.hz) + " Hz");
    // As a layer filter and on the whole mix: the same response.
    for (bool onMix : {false, true}) {
      // The filter goes into exactly one place: inside the layer here, or beside the layers in the
      // recipe below.
      std::string layer = R"({ "wave": "Sine", "frequency": )" + std::to_string(c.hz) +
                          (onMix ? std::string(" }") : std::string(R"(, "filters": [ )") + c.filter + " ] }");
      std::string json = R"({ "type": "AudioClip", "synth": { "duration": 0.5, "layers": [ )" + layer + " ]" +
                         (onMix ? std::string(R"(, "filters": [ )") + c.filter + " ]" : std::string()) + " } }";
      auto clip = LoadClip("f", json);
      ASSERT_TRUE(clip);
      // Measures from 0.2 s on, when the filter has settled from its start. Dividing by the RMS of
      // a unit sine turns the level into a gain.
      float gain = Rms(ClipBuffer(*clip), {0.2f, 0.5f}) / 0.70711f;
      EXPECT_GE(gain, c.minGain);
      EXPECT_LE(gain, c.maxGain);
      db_.Clear();
    }
  }
}

TEST_F(SynthesizerTest, DelayRepeatsTheSoundAtItsTimeWithFeedback) {
  // The 10 ms burst is far shorter than the 0.1 s delay, so the repeats do not overlap and each
  // can be measured alone.
  auto clip = LoadClip("echo", R"({ "type": "AudioClip", "synth": { "duration": 0.5, "layers": [
      { "wave": "Square", "frequency": 1000, "length": 0.01 } ], "delay": { "time": 0.1, "feedback": 0.5, "mix": 0.8 } } })");
  ASSERT_TRUE(clip);
  AudioBuffer b = ClipBuffer(*clip);
  EXPECT_NEAR(Peak(b, {0, 0.01f}), 1.0f, 0.1f);
  // Between the repeats there must be silence, so the echo neither smears nor arrives early.
  EXPECT_LT(Peak(b, {0.02f, 0.095f}), 1e-6f);
  // The first repeat has the mix level, 0.8; the second has passed the feedback once more: 0.8 *
  // 0.5 = 0.4.
  EXPECT_NEAR(Peak(b, {0.1f, 0.11f}), 0.8f, 0.08f);
  EXPECT_LT(Peak(b, {0.12f, 0.195f}), 1e-6f);
  EXPECT_NEAR(Peak(b, {0.2f, 0.21f}), 0.4f, 0.04f);
}

TEST_F(SynthesizerTest, NormaliseSetsThePeakAndDurationZeroFollowsTheLayers) {
  auto clip = LoadClip("n", R"({ "type": "AudioClip", "synth": { "normalize": 0.8, "layers": [
      { "wave": "Sine", "frequency": 300, "amplitude": 0.1, "length": 0.2, "envelope": { "release": 0.1 } },
      { "wave": "Sine", "frequency": 450, "amplitude": 0.1, "start": 0.25, "length": 0.1 } ] } })");
  ASSERT_TRUE(clip);
  float peak = 0;
  for (float s : clip->data()) peak = std::max(peak, std::abs(s));
  // The two layers reach at most 0.2 together, so normalising has to raise the level, not just
  // limit it.
  EXPECT_FLOAT_EQ(peak, 0.8f);
  // Without a duration the latest layer end counts: 0.2 + 0.1 of release = 0.3 s for the first,
  // 0.25 + 0.1 = 0.35 s for the second.
  EXPECT_NEAR(clip->length(), 0.35f, 1e-4f);
}

TEST_F(SynthesizerTest, LoopCrossfadeJoinsTheEndToTheStartWithoutAJump) {
  // 101.3 Hz does not fit a whole number of periods into a second: a plain loop jumps at the seam.
  auto seam = [](const AudioClip& c) { return std::abs(c.data().front() - c.data().back()); };
  // The steepest step inside the clip is the measure for the seam: a join no bigger than that is
  // no jump.
  auto largestStep = [](const AudioClip& c) {
    float m = 0;
    for (size_t i = 1; i < c.data().size(); ++i) m = std::max(m, std::abs(c.data()[i] - c.data()[i - 1]));
    return m;
  };
  auto plain = LoadClip("plain", Tone("Sine", 101.3f, 1.0f));
  auto looped = LoadClip("looped", R"({ "type": "AudioClip", "synth": { "duration": 1, "loopCrossfade": 0.1,
      "layers": [ { "wave": "Sine", "frequency": 101.3 } ] } })");
  ASSERT_TRUE(plain && looped);
  // The fade shapes the first 0.1 s, 4410 samples, and does not shorten the clip.
  EXPECT_EQ(looped->samples(), 44100);
  // The plain clip stops about 0.3 of a period in, near 0.95, and starts again at 0. The steepest
  // step of this sine is only 2 * pi * 101.3 / 44100, about 0.014.
  EXPECT_GT(seam(*plain), 5 * largestStep(*plain));
  EXPECT_LE(seam(*looped), 1.01f * largestStep(*looped));
  // Away from the fade the sound is untouched.
  EXPECT_EQ(std::vector<float>(looped->data().begin() + 4410, looped->data().end()),
            std::vector<float>(plain->data().begin() + 4410, plain->data().end()));
}

TEST_F(SynthesizerTest, StereoRecipesPanTheirLayers) {
  auto clip = LoadClip("st", R"({ "type": "AudioClip", "synth": { "duration": 0.2, "stereo": true, "layers": [
      { "wave": "Sine", "frequency": 300, "pan": -1 }, { "wave": "Sine", "frequency": 700, "amplitude": 0.5, "pan": 1 } ] } })");
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->channels(), 2);
  AudioBuffer b = ClipBuffer(*clip);
  // The layers differ in frequency so each channel shows which one it carries: 120 crossings on
  // the left and 280 on the right.
  EXPECT_NEAR(ZeroCrossings(b, {0, 0.2f}, 0), 2 * 300 * 0.2f, 2);
  EXPECT_NEAR(ZeroCrossings(b, {0, 0.2f}, 1), 2 * 700 * 0.2f, 2);
  EXPECT_NEAR(Peak(b, {0, 0.2f}, 1), 0.5f, 0.01f);
}

TEST_F(SynthesizerTest, BadRecipesFailTheLoadNamingTheField) {
  struct Bad {
    const char* synth;
    const char* error;
  };
  // The messages are matched in part. An unknown wave name fails with a dotted path and the list
  // of names, while the number 9 gets the "synth: " form of the value checks. In the last case
  // duration and sample rate are each at their allowed limit; it is their product, 2.88 million
  // frames through six layers and twelve filters, that is refused.
  const Bad cases[] = {
      {R"({ "layers": [ { "frequency": -5 } ] })", "synth: layers[0].frequency: expected Hz between 0 and half the sample rate"},
      {R"({ "layers": [ { "envelope": { "sustain": 2 } } ] })", "synth: layers[0].envelope.sustain: expected a level 0..1"},
      {R"({ "layers": [ { "wave": "Sinus" } ] })", "synth.layers[0].wave: expected one of Sine, Triangle, Square, Saw, WhiteNoise, PinkNoise"},
      {R"({ "layers": [ { "wave": 9 } ] })", "synth: layers[0].wave: expected a wave"},
      {R"({ "duration": 100, "layers": [ {} ] })", "synth: duration: expected 0..30 seconds"},
      {R"({ "sampleRate": 100, "layers": [ {} ] })", "synth: sampleRate: expected 8000..96000"},
      {R"({ "layers": [ {} ], "delay": { "feedback": 1.5 } })", "synth: delay.feedback: expected 0..0.95"},
      {R"({ "layers": [ {} ], "filters": [ { "cutoff": 0 } ] })", "synth: filters[0].cutoff: expected Hz between 1"},
      {R"({ "layers": [ { "pitchCurve": [[0, -1]] } ] })", "synth: layers[0].pitchCurve[0]: expected a key"},
      {R"({ "layers": [] })", "expected a \"synth\" recipe with layers or an \"ogg\" file"},
      {R"({ "loopCrossfade": 0.1, "layers": [ {} ] })", "synth: loopCrossfade: expected 0, or seconds up to half the duration"},
      // 30 s at 96 kHz through six layers with two filters each: too slow to render at load.
      {R"({ "duration": 30, "sampleRate": 96000, "layers": [ {"filters":[{},{}]},{"filters":[{},{}]},{"filters":[{},{}]},{"filters":[{},{}]},{"filters":[{},{}]},{"filters":[{},{}]} ] })",
       "synth: layers: expected less work"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.synth);
    auto r = TryClip("bad", std::string(R"({ "type": "AudioClip", "synth": )") + c.synth + " }");
    ASSERT_FALSE(r);
    // The error must name the file as well as the field.
    EXPECT_NE(r.error().find("[content] audio/bad.json: "), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
  }
}

TEST_F(SynthesizerTest, OggClipsMustBeRealStreamsInsideTheContentFolder) {
  // Starts with the "OggS" mark of a real Ogg page, so looking at the first bytes alone would not
  // reject it.
  files_.Write("audio/garbage.ogg", "OggS but not really a vorbis stream");
  auto bad = TryClip("g", R"({ "type": "AudioClip", "ogg": "audio/garbage.ogg" })");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().find("not an Ogg Vorbis stream"), std::string::npos) << bad.error();
  // A path leading out of the folder, an absolute one, one with a "." part, a missing file and
  // another extension. Only the failure is checked, not its wording.
  for (const char* path : {"../outside.ogg", "/etc/passwd.ogg", "audio/./x.ogg", "audio/missing.ogg", "audio/x.wav"}) {
    SCOPED_TRACE(path);
    auto r = TryClip("p", std::string(R"({ "type": "AudioClip", "ogg": ")") + path + "\" }");
    EXPECT_FALSE(r);
  }
  // The file named here is garbage too, yet the error has to be about giving both sources.
  auto both = TryClip("b", R"({ "type": "AudioClip", "ogg": "audio/garbage.ogg", "synth": { "layers": [ {} ] } })");
  ASSERT_FALSE(both);
  EXPECT_NE(both.error().find("not both"), std::string::npos);
}

}  // namespace
}  // namespace pel
