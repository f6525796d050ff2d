// Sources in the offline mix and on the null device: level, pitch, one-shots, ends, loops, pause, routing.
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace pel {
namespace {

using test::Peak;
using test::Rms;
using test::Span;
using test::ZeroCrossings;

// Measures what a source puts into the mix and where it stands in time. Two clocks drive it:
// RenderOffline returns samples to measure by peak, RMS and zero crossings, and Step runs frames
// of 1/60 s on the null device. Both move the same play position, so every render or step goes on
// from where the last one ended, and the order of calls is part of each expectation. Most levels
// are read from constant clips made by Flat, whose peak is simply the product of the gains
// applied.
class AudioSourceTest : public test::AudioWorld {
 protected:
  /// A clip holding one value for `seconds`: its level in the mix is easy to read.
  static AudioClipPtr Flat(float value, float seconds, int rate = 44100) {
    return AudioClip::Create("flat", 1, rate, std::vector<float>(static_cast<size_t>(seconds * rate), value));
  }
};

TEST_F(AudioSourceTest, OfflineMixOfASineRecipeHasItsFrequencyAndLevel) {
  auto clip = LoadClip("sine", Tone("Sine", 440, 1.0f, "\"amplitude\": 0.5"));
  AudioSource* s = MakeSource(clip);
  s->volume = 0.8f;
  s->Play();
  // Rendering 0.2 s more than the clip's one second leaves silence at the end, so the end itself
  // can be measured.
  AudioBuffer b = AudioEngine::RenderOffline(1.2f);
  for (int ch : {0, 1}) {
    // A sine crosses zero twice a period: 440 Hz for one second gives 880.
    EXPECT_NEAR(ZeroCrossings(b, {0, 1}, ch), 880, 2);
    // Recipe amplitude 0.5 times source volume 0.8 is 0.4, and the RMS of a sine is its peak over
    // the square root of 2.
    EXPECT_NEAR(Peak(b, {0, 1}, ch), 0.4f, 0.005f);
    EXPECT_NEAR(Rms(b, {0.1f, 0.9f}, ch), 0.4f * 0.70711f, 0.003f);
  }
  // It ends at its length.
  EXPECT_NEAR(test::SoundingSeconds(b), 1.0f, 0.001f);
  EXPECT_FALSE(s->isPlaying());
}

struct PitchCase {
  int clipRate;
  float pitch;
};

TEST_F(AudioSourceTest, PitchScalesFrequencyAndLengthWhateverTheClipsRate) {
  for (const PitchCase& c : {PitchCase{44100, 1}, PitchCase{44100, 2}, PitchCase{22050, 2}, PitchCase{44100, 0.5f},
                             PitchCase{32000, 1.5f}}) {
    SCOPED_TRACE("rate " + std::to_string(c.clipRate) + " pitch " + std::to_string(c.pitch));
    std::string json = R"({ "type": "AudioClip", "synth": { "duration": 0.5, "sampleRate": )" + std::to_string(c.clipRate) +
                       R"(, "layers": [ { "wave": "Sine", "frequency": 400 } ] } })";
    auto clip = LoadClip("p", json);
    ASSERT_TRUE(clip);
    AudioSource* s = MakeSource(clip);
    s->pitch = c.pitch;
    s->Play();
    AudioBuffer b = AudioEngine::RenderOffline(1.5f);
    // Pitch 2 cuts the 0.5 s clip to 0.25 s and pitch 0.5 stretches it to 1 s, which still fits
    // the 1.5 s render.
    const float length = 0.5f / c.pitch;
    EXPECT_NEAR(test::SoundingSeconds(b), length, 0.002f);
    // Pitch times length is 0.5 in every case, so the expected count is always 2 * 400 * 0.5 * 0.8
    // = 320. Stopping at 80% keeps the end of the clip out of the count.
    EXPECT_NEAR(ZeroCrossings(b, {0, length * 0.8f}), 2 * 400 * c.pitch * length * 0.8f, 3);
    DestroyImmediate(s->gameObject());
    // The next pass loads another recipe under the same name "p", so the cached clip has to go
    // first.
    db_.Clear();
  }
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClip) {
  AudioSource* s = MakeSource(Flat(0.1f, 1.0f));
  auto shot = Flat(0.25f, 0.3f);
  s->Play();
  s->PlayOneShot(shot);
  AudioBuffer a = AudioEngine::RenderOffline(0.1f);
  s->PlayOneShot(shot, 0.5f);
  EXPECT_EQ(s->oneShotCount(), 2);
  AudioBuffer b = AudioEngine::RenderOffline(0.3f);
  // The clip, then the first shot over it, then the second over both, then each ends in turn.
  EXPECT_NEAR(Peak(a, {0.01f, 0.1f}), 0.35f, 1e-5f);
  // The first shot has used 0.1 s of its 0.3 s in the earlier render, so it ends 0.2 s into this
  // one. The windows stay 0.01 s clear of that change.
  EXPECT_NEAR(Peak(b, {0.01f, 0.19f}), 0.1f + 0.25f + 0.125f, 1e-5f);
  EXPECT_NEAR(Peak(b, {0.21f, 0.29f}), 0.1f + 0.125f, 1e-5f);
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_TRUE(s->isPlaying());
  // A one-shot follows the source's pitch while it sounds.
  s->Stop();
  s->PlayOneShot(shot);
  // Set after PlayOneShot: a pitch read only at the call would leave the shot at 0.3 s instead of
  // 0.15 s.
  s->pitch = 2;
  AudioBuffer c = AudioEngine::RenderOffline(0.3f);
  EXPECT_NEAR(test::SoundingSeconds(c), 0.15f, 0.002f);
}

TEST_F(AudioSourceTest, TheNullDeviceEndsAClipAtItsLengthInFrameTime) {
  ASSERT_EQ(AudioEngine::deviceName(), "null");
  AudioSource* s = MakeSource(Flat(0.5f, 0.5f));
  s->Play();
  // 15 frames of 1/60 s are 0.25 s, half the clip.
  Step(15);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
  Step(14);  // 29 frames of 1/60 s: 0.483 s
  EXPECT_TRUE(s->isPlaying());
  Step(1);  // 0.5 s
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, LoopsKeepPlayingAndPauseHoldsTime) {
  AudioSource* s = MakeSource(Flat(0.5f, 0.5f));
  s->loop = true;
  s->Play();
  Step(45);  // 0.75 s
  EXPECT_TRUE(s->isPlaying());
  // 0.75 s in a loop of 0.5 s wraps round to 0.25 s.
  EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
  s->Pause();
  Step(60);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
  EXPECT_EQ(Peak(AudioEngine::RenderOffline(0.1f), {0, 0.1f}), 0);
  s->UnPause();
  Step(6);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.35f, 1e-4f);
  // Seeking moves the clip; its end comes that much sooner.
  s->loop = false;
  // From 0.4375 s, three frames reach 0.4875 s and the fourth passes the end at 0.5 s.
  s->SetTime(0.4375f);
  EXPECT_NEAR(s->time(), 0.4375f, 1e-4f);
  Step(3);  // 0.4875 s
  EXPECT_TRUE(s->isPlaying());
  Step(1);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
  // Seeking a stopped source does nothing: its time stays 0.
  s->SetTime(0.2f);
  EXPECT_EQ(s->time(), 0);
  EXPECT_EQ(Peak(AudioEngine::RenderOffline(0.1f), {0, 0.1f}), 0);
}

TEST_F(AudioSourceTest, VolumeMutePanAndTheListenerShapeWhatIsHeard) {
  AudioSource* s = MakeSource(Flat(0.5f, 2.0f));
  s->loop = true;
  s->Play();
  // Each reading renders 0.05 s and so moves the source on; the loop keeps it sounding. The first
  // 0.01 s after a change is left out of the peak.
  auto level = [&](int ch) { return Peak(AudioEngine::RenderOffline(0.05f), {0.01f, 0.05f}, ch); };
  EXPECT_NEAR(level(0), 0.5f, 1e-6f);
  s->volume = 0.5f;
  EXPECT_NEAR(level(0), 0.25f, 1e-6f);
  // Panning hard left silences the right channel but does not raise the left one.
  s->panStereo = -1;
  EXPECT_NEAR(level(0), 0.25f, 1e-6f);
  EXPECT_EQ(level(1), 0);
  s->panStereo = 0;
  s->mute = true;
  float before = s->time();
  EXPECT_EQ(level(0), 0);
  EXPECT_GT(s->time(), before);  // muted sources keep time
  s->mute = false;
  // Clip 0.5, source volume 0.5 and listener volume 0.5 multiply to 0.125.
  AudioListener::volume = 0.5f;
  EXPECT_NEAR(level(0), 0.125f, 1e-6f);
  // Nobody listening: nothing is heard, once warned.
  LogCapture log;
  // Relies on the scene's first root object being the one that carries the listener.
  DestroyImmediate(SceneManager::GetActiveScene()->roots()[0]);
  EXPECT_EQ(level(0), 0);
  EXPECT_TRUE(log.Contains("no enabled AudioListener"));
}

TEST_F(AudioSourceTest, DisablingASourceStopsItAndPlayOnAwakePlaysOnEnable) {
  AudioSource* s = MakeSource(Flat(0.5f, 1.0f));
  // Set once the source is already active, so it first matters when the object is enabled again
  // below.
  s->playOnAwake = true;
  s->Play();
  s->PlayOneShot(Flat(0.1f, 1.0f));
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 0);
  {
    LogCapture log;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains("cannot play a disabled audio source"));
  }
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

}  // namespace
}  // namespace pel
