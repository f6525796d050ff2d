// The shipped sound recipes: each renders a finite, audible, short clip, and plays through the shipped mixer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "audio_fixture.h"
#include "platform/storage/storage.h"

namespace pel {
namespace {

class ShippedSoundsTest : public test::AudioWorld {};

TEST_F(ShippedSoundsTest, EveryRecipeRendersAnAudibleBoundedClip) {
  AssetDatabase shipped(Storage::ContentRoot().string());
  auto mixer = shipped.Load<AudioMixer>("audio/mixer");
  ASSERT_TRUE(mixer) << mixer.error();
  int count = 0;
  for (const auto& e : std::filesystem::directory_iterator(Storage::ContentRoot() / "audio")) {
    const std::string file = "audio/" + e.path().filename().string();
    if (file == "audio/mixer.json") continue;
    SCOPED_TRACE(file);
    auto clip = shipped.Load<AudioClip>(file);
    ASSERT_TRUE(clip) << clip.error();
    const AudioClip& c = *clip.value();
    ++count;
    EXPECT_GT(c.length(), 0.01f);
    EXPECT_LE(c.length(), SynthRecipe::kMaxSeconds);
    float peak = 0;
    for (float s : c.data()) {
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::abs(s));
    }
    // Loud enough to hear, with headroom for a few at once.
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 0.8f);
    // Through the mixer's Feedback group at 0 dB the mix carries the clip at its level.
    AudioSource* s = MakeSource(clip.value());
    s->outputAudioMixerGroup = {mixer.value(), "Feedback"};
    s->Play();
    AudioBuffer b = AudioEngine::RenderOffline(c.length() + 0.1f);
    EXPECT_NEAR(std::max(test::Peak(b, {0, c.length()}, 0), test::Peak(b, {0, c.length()}, 1)), peak, 0.05f);
    EXPECT_FALSE(s->isPlaying());
    DestroyImmediate(s->gameObject());
  }
  EXPECT_GE(count, 3);
}

}  // namespace
}  // namespace pel
