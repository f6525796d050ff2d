// Mixer groups from content: exposed decibel parameters, gains multiplied down the tree, routing of sources.
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/content/asset_database.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"

namespace pel {
namespace {

using test::Peak;

// Checks mixer groups by ear, so to speak: sources of a known constant level are routed into this
// small tree, rendered offline, and the peak of the mix is compared with the product of the gains
// on the way to the master. SetUp writes the tree to the throw-away content folder and loads it
// into mixer_, which the tests then steer through its exposed parameters. Effects has a volume but
// no parameter, which the tests use both for inherited gain and for a refused name. Other tests
// cover faulty content, a source authored in a scene, and the shipped mixer.
const char* kMixer = R"({ "type": "AudioMixer", "master": { "name": "Master", "exposedParameter": "VolumeMaster",
    "children": [ { "name": "Music", "exposedParameter": "VolumeMusic" },
                  { "name": "Effects", "volume": -6, "children": [ { "name": "UI", "exposedParameter": "VolumeUI" } ] } ] } })";

class AudioMixerTest : public test::AudioWorld {
 protected:
  void SetUp() override {
    AudioWorld::SetUp();
    files_.Write("audio/mixer.json", kMixer);
    auto m = db_.Load<AudioMixer>("audio/mixer");
    ASSERT_TRUE(m) << m.error();
    mixer_ = m.value();
  }
  /// A looping flat source routed to `group`; returns its level in the mix after the ramp.
  AudioSource* Routed(const std::string& group) {
    // One second of constant 0.8, so the peak of the mix is 0.8 times the gains, with no waveform
    // to allow for.
    auto clip = AudioClip::Create("flat", 1, 44100, std::vector<float>(44100, 0.8f));
    AudioSource* s = MakeSource(clip, group);
    // Tests render several times in a row, and each render moves the source on; looping keeps it
    // from running out.
    s->loop = true;
    s->outputAudioMixerGroup = {mixer_, group};
    s->Play();
    return s;
  }
  // Skips the first 10 ms, where the gain may still be moving to a new value. Each call also
  // advances the sources by 0.05 s.
  static float Level() { return Peak(AudioEngine::RenderOffline(0.05f), {0.01f, 0.05f}); }
  AudioMixerPtr mixer_;
};

TEST_F(AudioMixerTest, MinusSixDecibelsHalvesTheAmplitudeAndMinusEightySilences) {
  AudioSource* s = Routed("Music");
  EXPECT_NEAR(Level(), 0.8f, 1e-6f);
  ASSERT_TRUE(mixer_->SetFloat("VolumeMusic", -6));
  float dB = 0;
  ASSERT_TRUE(mixer_->GetFloat("VolumeMusic", dB));
  EXPECT_EQ(dB, -6);
  // Decibels turn into amplitude as 10^(dB/20): 10^(-6/20) is 0.5012.
  EXPECT_NEAR(Level() / 0.8f, 0.5012f, 1e-3f);
  ASSERT_TRUE(mixer_->SetFloat("VolumeMusic", -80));
  AudioBuffer quiet = AudioEngine::RenderOffline(0.1f);
  // Exactly zero is expected: by the formula alone -80 dB would still leave 0.8 * 0.0001 =
  // 0.00008.
  EXPECT_EQ(Peak(quiet, {0.01f, 0.1f}), 0);
  // Silence still runs the clock.
  EXPECT_TRUE(s->isPlaying());
  // The two audible renders make up 0.1 s together, so a larger time shows that the silent 0.1 s
  // counted as well.
  EXPECT_GT(s->time(), 0.1f);
  // Drops the set value, and the group returns to its authored level of 0 dB.
  ASSERT_TRUE(mixer_->ClearFloat("VolumeMusic"));
  EXPECT_NEAR(Level(), 0.8f, 1e-6f);
}

TEST_F(AudioMixerTest, GroupVolumesMultiplyDownTheTree) {
  Routed("UI");
  // Effects is authored at -6 dB; UI inherits it.
  EXPECT_NEAR(Level(), 0.8f * 0.5012f, 1e-3f);
  ASSERT_TRUE(mixer_->SetFloat("VolumeUI", -6));
  // Gains multiply, so the decibels add up: -12 dB here gives about 0.201, and the -18 dB below
  // about 0.101.
  EXPECT_NEAR(Level(), 0.8f * 0.5012f * 0.5012f, 1e-3f);
  ASSERT_TRUE(mixer_->SetFloat("VolumeMaster", -6));
  EXPECT_NEAR(Level(), 0.8f * 0.5012f * 0.5012f * 0.5012f, 1e-3f);
  ASSERT_TRUE(mixer_->SetFloat("VolumeMaster", -80));
  EXPECT_EQ(Level(), 0);
  // Parameters clamp to -80..20 dB; unknown names are refused.
  ASSERT_TRUE(mixer_->SetFloat("VolumeMaster", -500));
  float dB = 0;
  ASSERT_TRUE(mixer_->GetFloat("VolumeMaster", dB));
  EXPECT_EQ(dB, -80);
  // The group Effects exists, but parameters are found by their exposed name, and it exposes none.
  EXPECT_FALSE(mixer_->SetFloat("VolumeEffects", 0));
  EXPECT_FALSE(mixer_->GetFloat("VolumeEffects", dB));
}

TEST_F(AudioMixerTest, SourcesOnOtherGroupsAreUntouchedAndLevelsAdd) {
  Routed("Music");
  Routed("UI");
  // About 1.201, so the offline mix must not be cut off at 1.
  EXPECT_NEAR(Level(), 0.8f + 0.8f * 0.5012f, 1e-3f);
  ASSERT_TRUE(mixer_->SetFloat("VolumeMusic", -80));
  EXPECT_NEAR(Level(), 0.8f * 0.5012f, 1e-3f);
}

TEST_F(AudioMixerTest, BadMixersAndRoutesFailTheLoad) {
  struct Bad {
    const char* json;
    const char* error;
  };
  const Bad cases[] = {
      {R"({ "type": "AudioMixer", "master": { "name": "M", "children": [ { "name": "M" } ] } })", "two groups called \"M\""},
      {R"({ "type": "AudioMixer", "master": { "name": "M", "exposedParameter": "V", "children": [ { "name": "N", "exposedParameter": "V" } ] } })",
       "two groups expose \"V\""},
      {R"({ "type": "AudioMixer", "master": { "name": "M", "volume": 40 } })", "expected a volume of -80..20 dB"},
      {R"({ "type": "AudioMixer", "master": { "children": [] } })", "a group without a name"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.json);
    files_.Write("audio/bad.json", c.json);
    auto r = db_.Load<AudioMixer>("audio/bad");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
  }
  // The mixer itself loads here; the fault is the group name, and it has to fail the whole
  // template with a message that leads to the field.
  files_.Write("prefabs/speaker.json", R"({ "name": "Speaker", "components": [ { "type": "AudioSource",
      "outputAudioMixerGroup": { "mixer": "@audio/mixer", "group": "Radio" } } ] })");
  auto t = db_.LoadTemplate("prefabs/speaker");
  ASSERT_FALSE(t);
  EXPECT_NE(t.error().find("outputAudioMixerGroup: group: the mixer has no group \"Radio\""), std::string::npos) << t.error();
}

TEST_F(AudioMixerTest, AnAuthoredSceneSourcePlaysOnAwakeIntoItsGroup) {
  files_.Write("audio/hum.json", Tone("Sine", 220, 2.0f, "\"amplitude\": 0.5"));
  files_.Write("scenes/room.json", R"({ "objects": [
      { "name": "Radio", "components": [ { "type": "AudioSource", "clip": "@audio/hum", "loop": true, "volume": 0.5,
          "outputAudioMixerGroup": { "mixer": "@audio/mixer", "group": "Music" } } ] } ] })");
  auto roots = db_.LoadScene("scenes/room");
  ASSERT_TRUE(roots) << roots.error();
  auto* s = roots.value()[0]->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  // Nothing calls Play: unlike MakeSource, the scene leaves playOnAwake at its default.
  EXPECT_TRUE(s->isPlaying());
  // The scene's mixer is the one loaded in SetUp: its parameters drive the scene's source.
  ASSERT_EQ(s->outputAudioMixerGroup.mixer, mixer_);
  AudioBuffer b = AudioEngine::RenderOffline(0.5f);
  // Layer amplitude 0.5 times source volume 0.5 is 0.25.
  EXPECT_NEAR(Peak(b, {0, 0.5f}), 0.25f, 0.002f);
  // A sine crosses zero twice per cycle: 220 Hz * 0.5 s * 2 = 220.
  EXPECT_NEAR(test::ZeroCrossings(b, {0, 0.5f}), 220, 2);
  mixer_->SetFloat("VolumeMaster", -6);
  EXPECT_NEAR(Peak(AudioEngine::RenderOffline(0.1f), {0.01f, 0.1f}), 0.25f * 0.5012f, 0.002f);
}

TEST_F(AudioMixerTest, TheShippedMixerExposesTheSettingsParameters) {
  // Needs a database of its own, because db_ reads the throw-away folder, where the same asset
  // name holds kMixer.
  AssetDatabase shipped(Storage::ContentRoot().string());
  auto m = shipped.Load<AudioMixer>("audio/mixer");
  ASSERT_TRUE(m) << m.error();
  for (const char* p : {"VolumeMaster", "VolumeBuildings", "VolumeIslandAmbient", "VolumeCoins", "VolumeMusic", "VolumeUI",
                        "VolumeFeedback"}) {
    SCOPED_TRACE(p);
    // Starts at -1 so that the 0 expected below can only come from GetFloat.
    float dB = -1;
    EXPECT_TRUE(m.value()->GetFloat(p, dB));
    EXPECT_EQ(dB, 0);
  }
  for (const char* g : {"Master", "Music", "Effects", "Ambience"}) EXPECT_GE(m.value()->FindGroup(g), 0) << g;
  EXPECT_EQ(m.value()->FindGroup("Master"), 0);
}

}  // namespace
}  // namespace pel
