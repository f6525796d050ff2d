// The authored sounds: every recipe peaks at its authored level, loops loop without a seam, and the game
// scene routes each source into the mixer group whose volume parameter the settings move.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "feedback/audio_manager.h"
#include "platform/audio/audio.h"
#include "platform/content/asset_database.h"
#include "platform/storage/storage.h"
#include "support/world.h"

namespace pel::test {
namespace {

class SoundContentTest : public World {
 protected:
  // Returns nothing because the ASSERT macros need a void function; the result is left in audio.
  // The Step after loading lets the scene start before the singleton is read.
  void LoadGame() {
    auto roots = AssetDatabase::Main().LoadScene("scenes/game");
    ASSERT_TRUE(roots) << roots.error();
    Step();
    audio = AudioManager::singleton.get();
    ASSERT_NE(audio, nullptr);
  }
  AudioManager* audio = nullptr;
};

TEST_F(SoundContentTest, EveryRecipePeaksAtItsAuthoredLevelAndEveryLoopJoinsWithoutASeam) {
  LoadGame();
  // Clips that some source loops: the scene's and the islands' own.
  std::set<const AudioClip*> looped;
  // Collects clips and not sources, so two sources that loop the same clip count once.
  for (AudioSource* s : AudioSource::allSources())
    if (s->loop && s->clip) looped.insert(s->clip.get());
  for (int n = 1; n <= 22; ++n) {
    char path[32];
    // The number is padded to two digits, giving islands/island_01 to islands/island_22.
    std::snprintf(path, sizeof path, "islands/island_%02d", n);
    auto t = AssetDatabase::Main().LoadTemplate(path);
    ASSERT_TRUE(t) << path;
    const auto beds = t.value()->GetComponentsInChildren<AudioSource>(true);
    ASSERT_EQ(beds.size(), 1u) << path << ": one ambience bed";
    EXPECT_TRUE(beds[0]->loop);
    EXPECT_EQ(beds[0]->outputAudioMixerGroup.group, "IslandAmbient");
    looped.insert(beds[0]->clip.get());
  }
  int recipes = 0, loops = 0;
  for (const auto& e : std::filesystem::directory_iterator(Storage::ContentRoot() / "audio")) {
    const std::string file = "audio/" + e.path().stem().string();
    // The mixer lies in the same folder but is not a clip.
    if (file == "audio/mixer") continue;
    SCOPED_TRACE(file);
    auto clip = AssetDatabase::Main().Load<AudioClip>(file);
    ASSERT_TRUE(clip) << clip.error();
    const AudioClip& c = *clip.value();
    ++recipes;
    const float level = c.synth.normalize;
    ASSERT_GT(level, 0.0f) << "every sound carries its level";
    float peak = 0, largestStep = 0;
    const auto& d = c.data();
    const int ch = c.channels();
    for (size_t i = 0; i < d.size(); ++i) {
      peak = std::max(peak, std::abs(d[i]));
      // Samples of the channels alternate, so d[i - ch] is the same channel one frame earlier; in
      // stereo, sample 2 is compared with sample 0. The first ch samples have no predecessor and
      // are skipped.
      if (i >= static_cast<size_t>(ch)) largestStep = std::max(largestStep, std::abs(d[i] - d[i - ch]));
    }
    EXPECT_LE(peak, level + 1e-6f);
    // Together with the line above this pins the peak to the level: for 0.5 it must lie between
    // 0.4995 and 0.500001.
    EXPECT_GE(peak, level * 0.999f);
    // The lookup is by address, so it relies on the database handing out the same clip object for
    // a path each time.
    if (looped.count(&c)) {
      ++loops;
      // Wrapping from the last frame to the first is no bigger a step than the sound takes anyway.
      for (int k = 0; k < ch; ++k)
        EXPECT_LE(std::abs(d[static_cast<size_t>(k)] - d[d.size() - ch + k]), largestStep + 1e-6f) << "channel " << k;
    }
  }
  EXPECT_GE(recipes, 30);
  // One side counts files and the other clips in use. A looped clip that does not come from this
  // folder would leave the first number smaller.
  EXPECT_EQ(loops, static_cast<int>(looped.size())) << "every looped clip is a shipped recipe";
  EXPECT_GE(loops, 20);
}

TEST_F(SoundContentTest, TheTablesAreCompleteAndEveryVolumeParameterSilencesItsOwnSources) {
  LoadGame();
  ASSERT_EQ(audio->cdOneShots.size(), 11u);
  for (const auto& cd : audio->cdOneShots) {
    EXPECT_FALSE(cd.arClips.empty()) << cd.sName;
    EXPECT_LE(cd.fVolume, 1.0f) << cd.sName;
    EXPECT_LT(cd.fPitchRandomRange, 0.2f) << cd.sName << ": a slight variation";
  }
  ASSERT_EQ(audio->cdBuildingPlacedPerSound.size(), 10u) << "one placement sound per bed sound";
  ASSERT_EQ(audio->buildingSoundSetups.size(), 10u);
  for (size_t k = 0; k < 10; ++k) {
    const auto& b = audio->buildingSoundSetups[k];
    // Entry k has to carry sound type k, so the order of the table and that of the enum must
    // change together.
    EXPECT_EQ(static_cast<size_t>(b.correspondingSoundType), k) << b.sName;
    EXPECT_EQ(b.sName, AudioManager::BuildingSoundName(b.correspondingSoundType));
    ASSERT_TRUE(b.asAudioSource) << b.sName;
    EXPECT_TRUE(b.asAudioSource->loop && b.asAudioSource->isPlaying()) << b.sName;
  }
  // The volume sliders' parameters, and the sources each one must reach.
  using Sources = std::set<const AudioSource*>;
  Sources beds;
  for (const auto& b : audio->buildingSoundSetups) beds.insert(b.asAudioSource.get());
  // Copied into a set once, so each parameter below is tested against the same sources.
  const Sources all(AudioSource::allSources().begin(), AudioSource::allSources().end());
  // Maps each parameter to the sources it must silence. A new source or parameter has to be
  // entered here, since the loop below also fails when a source outside the set goes quiet.
  const std::map<std::string, Sources> reach = {
      {"VolumeMaster", all},
      {"VolumeMusic", {audio->asSoundtrackSource.get()}},
      {"VolumeCoins", {audio->asCoinCollectLoop.get(), audio->asCoinSpawnLoop.get()}},
      {"VolumeUI", {audio->asUIOneShot.get()}},
      {"VolumeFeedback",
       {audio->asStandardOneshot.get(), audio->asPitchableStandardOneShots.get(), audio->asTransitionSound.get()}},
      {"VolumeBuildings", beds},
      {"VolumeIslandAmbient", {audio->asAmbienceSource.get(), audio->asRainAmbience.get()}},
  };
  // Taken from one source; the loop then asserts that the others use the same mixer.
  AudioMixer* mixer = audio->asStandardOneshot->outputAudioMixerGroup.mixer.get();
  ASSERT_NE(mixer, nullptr);
  for (const auto& [parameter, expected] : reach) {
    SCOPED_TRACE(parameter);
    ASSERT_TRUE(mixer->SetFloat(parameter, AudioMixer::kSilenceDb));
    for (const AudioSource* s : all) {
      const auto& g = s->outputAudioMixerGroup;
      ASSERT_EQ(g.mixer.get(), mixer) << s->name() << " goes through the game's mixer";
      // Works in both directions: with VolumeCoins at silence the two coin loops must have a gain
      // of 0, and the soundtrack must not.
      EXPECT_EQ(mixer->Gain(mixer->FindGroup(g.group)) == 0, expected.count(s) > 0) << s->name();
    }
    // Cleared before the next parameter, or the silences would pile up and later rows would find
    // sources quiet that they do not list.
    ASSERT_TRUE(mixer->ClearFloat(parameter));
  }
}

}  // namespace
}  // namespace pel::test
