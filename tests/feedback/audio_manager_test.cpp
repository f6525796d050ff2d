// Sound on the game scene, driven through injected input and heard through the frame-exact capture of
// the null device: placements, refusals, coin loops, the building bed, rain, the music dips and clicks.
#include <algorithm>
#include <cmath>
#include <map>

#include "colour/color_generator.h"
#include "feedback/audio_contributer.h"
#include "feedback/audio_manager.h"
#include "persistence/save_load_manager.h"
#include "platform/audio/audio.h"
#include "support/game_scene.h"

namespace pel::test {
namespace {

// House and mansion stand 3 units apart and the fountain about 2.1 from each, near enough that it
// earns a bonus from both in the coin test.
const Vector3 kHouseSpot{-1.5f, 0.6f, 0.0f};
const Vector3 kMansionSpot{1.5f, 0.6f, 0.0f};
const Vector3 kFountainSpot{0.0f, 0.6f, -1.5f};
// Output frames the null device mixes per game frame at the fixed 1/60 s step.
constexpr int kFramesPerStep = AudioEngine::kOutputRate / 60;

// HearOnly can silence only what is listed here, so a new volume parameter of the mixer has to be
// added for the captures to stay isolated.
const char* const kAllParameters[] = {"VolumeMusic",    "VolumeCoins",     "VolumeUI",           "VolumeFeedback",
                                      "VolumeBuildings", "VolumeIslandAmbient"};

// A negative or too large end means the end of the buffer, and a negative start means 0. An empty
// window gives 0.
float Peak(const AudioBuffer& b, int from = 0, int to = -1) {
  if (to < 0 || to > b.frames()) to = b.frames();
  float p = 0;
  for (int i = std::max(0, from); i < to; ++i) p = std::max({p, std::abs(b.at(i, 0)), std::abs(b.at(i, 1))});
  return p;
}
/// First output frame louder than `level`, or -1.
int Onset(const AudioBuffer& b, float level, int from = 0) {
  // Either channel is enough, and the comparison is strict: a frame exactly at the level is passed
  // over.
  for (int i = from; i < b.frames(); ++i)
    if (std::abs(b.at(i, 0)) > level || std::abs(b.at(i, 1)) > level) return i;
  return -1;
}

/// Which one-shots each player started, frame by frame, read in the render phase after the mix.
class OneShotLog {
 public:
  struct Entry {
    // The frame in which Poll first saw the shot, comparable with Time::frameCount taken in event
    // callbacks.
    int64_t frame;
    const AudioSource* player;
    const AudioClip* clip;
  };
  // Starts from empty lists, so a shot that is already sounding at the first poll is logged as
  // new.
  void Watch(const Object* owner, std::vector<AudioSource*> players) {
    players_ = std::move(players);
    last_.assign(players_.size(), {});
    // The callback captures this, so the log has to outlive the registration made under the owner.
    Engine::OnRender().Add(owner, [this] { Poll(); });
  }
  /// One-shots alive now are those alive before (in order, some ended) followed by new ones.
  void Poll() {
    for (size_t p = 0; p < players_.size(); ++p) {
      std::vector<const AudioClip*> now;
      for (int i = 0; i < players_[p]->oneShotCount(); ++i) now.push_back(players_[p]->oneShotClip(i));
      // j walks the previous list and kept counts the shots matched so far. With A, B, C before
      // and B, C, A now, B and C are matched, the last A finds nothing left, and one new A is
      // logged.
      size_t j = 0, kept = 0;
      for (size_t i = 0; i < now.size(); ++i) {
        while (j < last_[p].size() && last_[p][j] != now[i]) ++j;
        // The first shot without a partner ends the old part of the list, since new shots are
        // appended behind the survivors.
        if (j == last_[p].size()) break;
        ++kept;
        ++j;
      }
      for (size_t i = kept; i < now.size(); ++i) entries.push_back({Time::frameCount, players_[p], now[i]});
      last_[p] = std::move(now);
    }
  }
  // Clips are compared by address, so the argument must be the same loaded object the game plays,
  // as Clip returns it.
  int Count(const AudioClip* clip) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.clip == clip; }));
  }
  // Tests clear this between phases. The lists in last_ are kept apart, so a shot still sounding
  // at the clear is not logged a second time.
  std::vector<Entry> entries;

 private:
  std::vector<AudioSource*> players_;
  // One list per player, in the order of players_, holding what was alive at the last poll.
  std::vector<std::vector<const AudioClip*>> last_;
};

class AudioTest : public GameScene {
 protected:
  void SetUp() override {
    // The scene has to exist before the manager's singleton can be read.
    GameScene::SetUp();
    audio = AudioManager::singleton.get();
    ASSERT_NE(audio, nullptr);
    // GoogleTest skips the test body after a fatal failure in SetUp, so the tests can use these
    // three players and the mixer without checking them again.
    ASSERT_TRUE(audio->asStandardOneshot && audio->asPitchableStandardOneShots && audio->asUIOneShot);
    mixer = audio->asStandardOneshot->outputAudioMixerGroup.mixer.get();
    ASSERT_NE(mixer, nullptr);
    shots.Watch(audio, {audio->asStandardOneshot.get(), audio->asPitchableStandardOneShots.get(), audio->asUIOneShot.get()});
  }
  /// Silences every volume parameter but the given ones, as the settings sliders would.
  void HearOnly(std::initializer_list<const char*> heard) {
    // Names are compared by content, not by pointer. A listed parameter is set to 0 dB and the
    // others to silence, so each call replaces the selection of the previous one.
    for (const char* p : kAllParameters)
      ASSERT_TRUE(mixer->SetFloat(p, std::find_if(heard.begin(), heard.end(), [&](const char* h) {
                                        return std::string(h) == p;
                                      }) != heard.end()
                                         ? 0.0f
                                         : AudioMixer::kSilenceDb));
  }
  // ASSERT macros need a function returning void, so a missing clip is reported with EXPECT and
  // comes back as null.
  static const AudioClip* Clip(const std::string& name) {
    auto c = AssetDatabase::Main().Load<AudioClip>("audio/" + name);
    EXPECT_TRUE(c) << name;
    return c ? c.value().get() : nullptr;
  }
  void Select(const std::string& kind) {
    UiBuildingButton* button = ButtonOf(kind);
    ASSERT_NE(button, nullptr) << kind;
    // A button that is already selected is not clicked again, so in that case Select adds no click
    // sound to the log.
    if (controller->GoSelectedButton() != button) ClickAt(ScreenOfUi(button->gameObject()));
    ASSERT_EQ(controller->GoSelectedButton(), button);
  }
  // The kind here is the lower-case prefab file name, while Select and Place take the capitalised
  // button name: Give("mansion", 1) goes with Place("Mansion", ...).
  void Give(const std::string& kind, int n) {
    auto t = AssetDatabase::Main().LoadTemplate("prefabs/buildings/" + kind);
    ASSERT_TRUE(t) << t.error();
    gm->AddBuildingToInventory(t.value(), n);
    Step(2);
  }
  // The order matters: the selected button provides the preview, the tap moves it to the spot, and
  // only a placeable preview may be built.
  void Place(const std::string& kind, const Vector3& spot) {
    Select(kind);
    Tap(spot);
    ASSERT_TRUE(controller->BBuildingPlacable()) << kind;
    ClickBuild();
  }
  /// Drops the selection, and with it the preview (which would count in the bed too).
  void Deselect() {
    controller->SetGoSelectedButton(nullptr);
    Step();
    ASSERT_EQ(controller->GoBuildingPreview(), nullptr);
  }

  AudioManager* audio = nullptr;
  AudioMixer* mixer = nullptr;
  OneShotLog shots;
};

// ---- placements and refusals --------------------------------------------------------------------

struct FamilyCase {
  const char* kind;
  const char* clip;
};

// Three clocks have to agree in each case: the frame of the placement event, the frame of the log
// entry and the first audible output frame of the capture.
TEST_F(AudioTest, APlacementPlaysItsFamilysSoundOnceAtThePlacementsFrame) {
  const FamilyCase cases[] = {{"House", "place_village"}, {"Fountain", "place_water"}};
  const Vector3 spots[] = {kHouseSpot, kFountainSpot};
  for (size_t c = 0; c < 2; ++c) {
    SCOPED_TRACE(cases[c].kind);
    Select(cases[c].kind);
    Tap(spots[c]);
    ASSERT_TRUE(controller->BBuildingPlacable());
    int64_t placedFrame = -1;
    const int token = controller->eventOnBuildingPlace.Add([&] { placedFrame = Time::frameCount; });
    // Coins, music and the bed would otherwise cover the plop in the capture.
    HearOnly({"VolumeFeedback"});
    shots.entries.clear();
    Step(30);  // everything from the previous case has died away
    AudioEngine::BeginCapture();
    // Taken together with the start of the capture, so output frame 0 belongs to this game frame.
    // A placement two frames later begins at 2 * kFramesPerStep.
    const int64_t first = Time::frameCount;
    ClickBuild();
    Step(40);
    const AudioBuffer heard = AudioEngine::EndCapture();
    // The callback writes to placedFrame, which lives only for this pass of the loop, so it must
    // be removed before the pass ends.
    controller->eventOnBuildingPlace.Remove(token);
    ASSERT_GE(placedFrame, first);

    const AudioClip* family = Clip(cases[c].clip);
    // Reselecting the next building of the kind clicks on the UI player; the world hears one plop.
    std::erase_if(shots.entries, [&](const OneShotLog::Entry& e) { return e.player == audio->asUIOneShot.get(); });
    ASSERT_EQ(shots.entries.size(), 1u) << "one sound per placement";
    EXPECT_EQ(shots.entries[0].clip, family);
    EXPECT_EQ(shots.entries[0].player, audio->asPitchableStandardOneShots.get());
    EXPECT_EQ(shots.entries[0].frame, placedFrame);
    // Heard from the very block of the placement's frame, silent before it.
    const int block = static_cast<int>(placedFrame - first) * kFramesPerStep;
    EXPECT_LT(Peak(heard, 0, block), 1e-4f);
    const int onset = Onset(heard, 0.01f);
    EXPECT_GE(onset, block);
    EXPECT_LT(onset, block + kFramesPerStep);
    // One plop: it has faded once its clip is over and nothing starts again.
    const int end = block + static_cast<int>(family->length() * 1.1f * AudioEngine::kOutputRate) + kFramesPerStep;
    // A clip at pitch p lasts length / p, so the factor 1.1 leaves room for pitches down to about
    // 0.91, and one more game frame covers the start inside its block.
    EXPECT_LT(Peak(heard, end), 1e-4f);
    // The pitch of the player is drawn within the set's range.
    const float r = audio->cdBuildingPlacedPerSound[0].fPitchRandomRange;
    EXPECT_GE(audio->asPitchableStandardOneShots->pitch, 1 - r);
    EXPECT_LE(audio->asPitchableStandardOneShots->pitch, 1 + r);
  }
}

TEST_F(AudioTest, ARefusedPlacementPlaysTheErrorPromptAndNoPlop) {
  Place("Fountain", kFountainSpot);
  // Only 0.1 units from the fountain just built, so the second one overlaps it and is refused.
  Tap(kFountainSpot + Vector3(0.1f, 0, 0));
  ASSERT_FALSE(controller->BBuildingPlacable());
  HearOnly({"VolumeFeedback"});
  // The plop of the first fountain has to die away before the capture, or its tail would be taken
  // for the prompt.
  Step(40);
  shots.entries.clear();
  AudioEngine::BeginCapture();
  const int64_t first = Time::frameCount;
  InputManager::Singleton()->BuildButtonPress();
  Step(20);
  const AudioBuffer heard = AudioEngine::EndCapture();
  std::erase_if(shots.entries, [&](const OneShotLog::Entry& e) { return e.player == audio->asUIOneShot.get(); });
  ASSERT_EQ(shots.entries.size(), 1u);
  EXPECT_EQ(shots.entries[0].clip, Clip("error_buzz"));
  EXPECT_EQ(shots.entries[0].player, audio->asStandardOneshot.get());
  EXPECT_EQ(Held("Fountain"), 1) << "nothing was placed";
  const int onset = Onset(heard, 0.01f);
  ASSERT_GE(onset, 0) << "the prompt is heard";
  // The limit is the end of the block mixed in the frame of the shot, so the prompt may not lag by
  // even one game frame.
  EXPECT_LT(onset, static_cast<int>(shots.entries[0].frame - first + 1) * kFramesPerStep);
}

// ---- coins --------------------------------------------------------------------------------------

TEST_F(AudioTest, TheCoinLoopsFollowTheCoinsOneForOneAndStartEachBurstAtANewPitch) {
  // House and mansion are built and their coins settled first, so that the counters below see only
  // what the fountain brings.
  Place("House", kHouseSpot);
  Give("mansion", 1);
  Place("Mansion", kMansionSpot);
  SettleCoins();
  Step(150);  // both loops have fallen silent
  AudioSource* collect = audio->asCoinCollectLoop.get();
  AudioSource* spawn = audio->asCoinSpawnLoop.get();
  // Both loops play all the time and fall silent through their volume alone, so isPlaying says
  // nothing about coins.
  ASSERT_TRUE(collect && spawn && collect->isPlaying() && spawn->isPlaying());
  ASSERT_EQ(collect->volume, 0.0f);
  ASSERT_EQ(spawn->volume, 0.0f);
  // Taken during silence and compared with the burst's pitch later, which shows that the pitch is
  // drawn anew while nothing is heard.
  const float quietPitch = collect->pitch;

  // Keyed by frame and sorted, so the first and last keys are the frames of the first and last
  // coin.
  std::map<int64_t, int> arrivals, spawns;
  CoinManager::eventOnCoinGather.Add([&] { ++arrivals[Time::frameCount]; });
  CoinManager::eventOnPositiveCoinSpawn.Add([&] { ++spawns[Time::frameCount]; });
  struct Sample {
    float collect, spawn, collectPitch, spawnPitch;
  };
  std::map<int64_t, Sample> seen;
  // Sampled in the render phase, so seen[f] holds what the sources had after frame f was updated.
  Engine::OnRender().Add(audio, [&] { seen[Time::frameCount] = {collect->volume, spawn->volume, collect->pitch, spawn->pitch}; });
  HearOnly({"VolumeCoins"});
  AudioEngine::BeginCapture();
  const int64_t first = Time::frameCount;
  const int before = gm->IScore();
  Place("Fountain", kFountainSpot);
  // Five seconds cover the flights of all the coins and the fading of both loops, as the checks
  // below read frames well after the last coin.
  for (int i = 0; i < 300; ++i) Step();
  const AudioBuffer heard = AudioEngine::EndCapture();

  int coins = 0;
  for (const auto& [f, n] : arrivals) coins += n;
  ASSERT_EQ(coins, 7) << "fountain 4, +1 house, +2 mansion";
  EXPECT_EQ(gm->IScore(), before + 7);
  const int64_t firstCoin = arrivals.begin()->first, lastCoin = arrivals.rbegin()->first;
  // Every coin is followed, in the next frame, by the gathering loop at its full volume, and
  // coins one spawn interval apart keep it there without a gap.
  for (int64_t f = firstCoin + 1; f <= lastCoin + 1; ++f) EXPECT_EQ(seen[f].collect, audio->fCoinCollectVolume) << f;
  EXPECT_EQ(seen[firstCoin].collect, 0.0f) << "nothing before the first coin";
  // Once they stop it holds for the slack, then falls at 4 per second: silent within a quarter
  // of a second (and a frame).
  const int64_t silent =
      lastCoin + 1 + static_cast<int64_t>(std::ceil((0.07f + audio->fCoinCollectVolume / 4) * 60)) + 1;
  // With a volume of 0.5, for example, 0.07 + 0.125 = 0.195 s is 11.7 frames, rounded up to 12,
  // which puts silence at lastCoin + 14.
  EXPECT_EQ(seen[silent].collect, 0.0f);
  // The slack of 0.07 s is 4.2 frames counted from lastCoin + 1, so at lastCoin + 6 the fall has
  // just begun.
  EXPECT_GT(seen[lastCoin + 6].collect, 0.0f) << "it fades rather than stops";
  // A new pitch for the next burst, within 0.95..1.05; the burst itself kept one pitch.
  EXPECT_EQ(seen[firstCoin + 1].collectPitch, seen[lastCoin].collectPitch);
  EXPECT_NE(seen[silent].collectPitch, seen[lastCoin].collectPitch);
  EXPECT_NE(seen[firstCoin + 1].collectPitch, quietPitch) << "the pitch kept changing while silent";
  // Looking up a frame that was not sampled adds a zeroed entry to the map, and its pitch of 0
  // would fail the lower bounds here. The loop thus also confirms the lookups made above it.
  for (const auto& [f, s] : seen) {
    EXPECT_GE(s.collectPitch, 0.95f);
    EXPECT_LE(s.collectPitch, 1.05f);
    EXPECT_GE(s.spawnPitch, 0.95f);
    EXPECT_LE(s.spawnPitch, 1.1f);
  }
  // The spawning loop rises at 1 per second while coins are spawned and falls at 0.5 per second.
  const int64_t firstSpawn = spawns.begin()->first, lastSpawn = spawns.rbegin()->first;
  // Ten frames at 1 per second give about 0.167, and the tolerance is slightly more than one
  // frame's rise.
  EXPECT_NEAR(seen[firstSpawn + 10].spawn, 10 / 60.0f, 0.02f);
  float top = 0;
  for (const auto& [f, s] : seen) top = std::max(top, s.spawn);
  // The rise goes in steps of 1/60, so the last step may pass the set volume by up to that much.
  EXPECT_LE(top, audio->fCoinSpawnVolume + 1 / 60.0f);
  const int64_t spawnQuiet = lastSpawn + 1 + static_cast<int64_t>(std::ceil((0.45f + top / 0.5f) * 60)) + 1;
  // The loop holds for 0.45 s and then falls at 0.5 per second. From a top of 0.32 that is 0.45 +
  // 0.64 = 1.09 s, or 65.4 frames, rounded up to 66: silent at lastSpawn + 68.
  EXPECT_EQ(seen[spawnQuiet].spawn, 0.0f);
  // Twelve frames of falling are worth 0.1 of volume, so this long before silence the loop must
  // still be audible.
  EXPECT_GT(seen[spawnQuiet - 12].spawn, 0.0f);
  // Heard: the coins sound while they fly and not once both loops are silent.
  const auto frameOf = [&](int64_t f) { return static_cast<int>(f - first) * kFramesPerStep; };
  EXPECT_GT(Peak(heard, frameOf(firstCoin + 1), frameOf(lastCoin + 1)), 0.05f);
  EXPECT_LT(Peak(heard, frameOf(std::max(silent, spawnQuiet) + 1)), 1e-4f);
}

// The gathering loop has to answer to the spend event as well, so the test needs a placement that
// costs points.
TEST_F(AudioTest, CoinsTakenFromTheBarAreHeardOnTheGatheringLoopToo) {
  Give("quarry", 1);
  Place("Quarry", kMansionSpot);
  SettleCoins();
  Step(60);
  AudioSource* collect = audio->asCoinCollectLoop.get();
  ASSERT_EQ(collect->volume, 0.0f);
  std::map<int64_t, int> spent;
  CoinManager::eventOnCoinSpend.Add([&] { ++spent[Time::frameCount]; });
  std::map<int64_t, float> seen;
  Engine::OnRender().Add(audio, [&] { seen[Time::frameCount] = collect->volume; });
  const int before = gm->IScore();
  Select("House");
  // The house goes 1.3 units from the quarry, close enough for the penalty and still placeable.
  Tap(kMansionSpot + Vector3(-1.3f, 0, 0));
  ASSERT_TRUE(controller->BBuildingPlacable());
  ASSERT_LT(controller->IScorePreview(), 0) << "a house beside a quarry loses points";
  // The preview is negative, and its size is the number of coins expected to leave the bar, one
  // event for each.
  const int coins = -controller->IScorePreview();
  ClickBuild();
  SettleCoins();
  Step(5);
  int heard = 0;
  for (const auto& [f, n] : spent) {
    heard += n;
    // The volume reacts one frame after the event, just as it does for gathered coins.
    EXPECT_EQ(seen[f + 1], audio->fCoinCollectVolume) << "the frame after a coin left";
  }
  EXPECT_EQ(heard, coins);
  EXPECT_EQ(gm->IScore(), before - coins);
}

// ---- the building bed ---------------------------------------------------------------------------

TEST_F(AudioTest, TheBedsVolumesFollowTheBuildingsPlacedNearTheListener) {
  Place("House", kHouseSpot);
  Give("mansion", 1);
  Place("Mansion", kMansionSpot);
  Give("lumberjack", 1);
  Place("Lumberjack", Vector3(0.0f, 0.6f, 1.5f));
  Deselect();
  // The sources approach their targets gradually, so the volumes are compared only after 1.5 s.
  Step(90);
  ASSERT_TRUE(audio->tAudioListenerPosition);
  const Vector3 ear = audio->tAudioListenerPosition->position();

  // What each bed sound should get from what stands on the island.
  std::vector<float> contribution(audio->buildingSoundSetups.size(), 0.0f);
  int contributors = 0;
  // The expected sums are worked out here from the placed buildings, independently of the manager,
  // and compared with its targets afterwards.
  for (Transform* child : controller->transBuildingParent->children()) {
    const AudioContributer* c = child->gameObject()->GetComponent<AudioContributer>();
    if (!c) continue;
    ++contributors;
    const Vector3 p = child->position();
    // Distance is measured on the ground plane, so the height of the listener does not matter.
    const float d = std::hypot(p.x - ear.x, p.z - ear.z);
    for (const auto& s : c->soundSetups) {
      const int k = static_cast<int>(s.buildingSound);
      // The enum value serves as the index into the setups, which is correct only while the list
      // keeps the order of the enum.
      ASSERT_EQ(audio->buildingSoundSetups[k].correspondingSoundType, s.buildingSound) << "the bed is in enum order";
      // Contributions add up: each one is the falloff at the share of the maximum distance, times
      // the building's own factor.
      contribution[k] += audio->acContributionFalloff.Evaluate(d / audio->buildingSoundSetups[k].fMaxDistance) * s.contributionFactor;
    }
  }
  ASSERT_EQ(contributors, 3);
  int sounding = 0;
  for (size_t k = 0; k < contribution.size(); ++k) {
    const AudioManager::BuildingSoundSetup& b = audio->buildingSoundSetups[k];
    SCOPED_TRACE(b.sName);
    // The sum is placed within its range, shaped by the curve and clamped, then mapped to a
    // volume. With a range of 0 to 2, a straight curve and volumes of 0 to 0.8, a sum of 0.5 gives
    // 0.25 and then 0.2.
    const float f = Clamp01(b.acVolumeOverContribution.Evaluate(InverseLerp(b.v2MinMaxContribution.x, b.v2MinMaxContribution.y, contribution[k])));
    const float expected = Lerp(b.v2MinMaxVolume.x, b.v2MinMaxVolume.y, f);
    EXPECT_NEAR(b.fTargetVolume, expected, 1e-5f);
    EXPECT_NEAR(b.asAudioSource->volume, expected, 2e-3f) << "the source has settled on its target";
    // This holds for the silent sounds too: a bed loop without buildings keeps running at its
    // lowest volume.
    EXPECT_TRUE(b.asAudioSource->isPlaying());
    if (expected > 0) ++sounding;
  }
  EXPECT_EQ(sounding, 3) << "houses, the mansion and the lumberjack; the other seven are silent";
  EXPECT_GT(audio->buildingSoundSetups[static_cast<int>(AudioManager::BuildingSounds::industrialWood01)].fTargetVolume, 0.0f);

  // Heard: only the bed, and it is there.
  HearOnly({"VolumeBuildings"});
  AudioEngine::BeginCapture();
  Step(30);
  EXPECT_GT(Peak(AudioEngine::EndCapture()), 0.01f);
}

// ---- rain, the swell and the music --------------------------------------------------------------

TEST_F(AudioTest, RainPlaysOnlyWhileTheIslandsSchemeEnablesIt) {
  ColorGenerator* colours = ColorGenerator::singleton.get();
  SaveLoadManager* slm = SaveLoadManager::singleton.get();
  ASSERT_TRUE(colours && slm);
  auto wet = AssetDatabase::Main().Load<ColorSetup>("colours/meadow_showers");
  auto dry = AssetDatabase::Main().Load<ColorSetup>("colours/meadow_summer");
  ASSERT_TRUE(wet && dry);
  // The two schemes serve the test only while they differ in this flag, so a change to the assets
  // shows up here first.
  ASSERT_TRUE(wet.value()->enableRain);
  ASSERT_FALSE(dry.value()->enableRain);
  AudioSource* rain = audio->asRainAmbience.get();
  ASSERT_TRUE(rain && rain->isPlaying());
  // Only the rain is heard in its group for this test.
  for (AudioSource* s : AudioSource::allSources())
    if (s->outputAudioMixerGroup.group == "IslandAmbient" && s != rain) s->mute = true;
  HearOnly({"VolumeIslandAmbient"});
  // The scheme must be active before the event is raised, because the event starts the rain's fade
  // by the scheme of that moment.
  const auto transitionMid = [&](const std::shared_ptr<ColorSetup>& scheme) {
    colours->GenerateColorScheme(scheme);
    slm->eventOnTransitionMidEnd.Invoke();
  };
  // Rounding to the nearest frame keeps a product just below a whole number from losing a frame.
  const auto seconds = [](float s) { Step(static_cast<int>(std::lround(s * 60))); };
  transitionMid(dry.value());
  seconds(audio->fAmbienceFadeTime + 0.1f);
  // The comparison is exact because a finished fade lands on its target, not merely near it.
  ASSERT_EQ(rain->volume, 0.0f);
  AudioEngine::BeginCapture();
  Step(30);
  EXPECT_LT(Peak(AudioEngine::EndCapture()), 1e-4f) << "dry island: no rain";

  transitionMid(wet.value());
  seconds(audio->fAmbienceFadeTime / 2);
  const float halfway = rain->volume;
  EXPECT_NEAR(halfway, audio->fRainVolume / 2, 0.02f) << "it fades in over the ambience fade time";
  seconds(audio->fAmbienceFadeTime / 2 + 0.1f);
  EXPECT_EQ(rain->volume, audio->fRainVolume);
  AudioEngine::BeginCapture();
  Step(30);
  EXPECT_GT(Peak(AudioEngine::EndCapture()), 0.02f) << "wet island: rain";

  // Leaving for a dry island fades it out; a second transition before that ends takes over
  // (the first fade no longer pulls the volume).
  transitionMid(dry.value());
  seconds(1);
  const float during = rain->volume;
  EXPECT_LT(during, audio->fRainVolume);
  transitionMid(wet.value());
  Step(2);
  EXPECT_GT(rain->volume, during) << "only the new fade runs";
  seconds(audio->fAmbienceFadeTime + 0.1f);
  EXPECT_EQ(rain->volume, audio->fRainVolume);
}

// This runs a real load, where the next test raises the transition events by hand. The event
// frames recorded here are the reference for both sounds.
TEST_F(AudioTest, ALoadTransitionSwellsThenSetsTheRainByTheNewIslandsSchemeWithAFanfareAndALevelUp) {
  SaveLoadManager* slm = SaveLoadManager::singleton.get();
  AudioSource* swell = audio->asTransitionSound.get();
  AudioSource* rain = audio->asRainAmbience.get();
  ASSERT_TRUE(slm && swell && rain);
  ASSERT_FALSE(SaveLoadManager::bInLoadTransition);
  float loudestSwell = 0;
  int64_t midFrame = -1, endFrame = -1;
  slm->eventOnTransitionMidEnd.Add([&] { midFrame = Time::frameCount; });
  slm->eventOnTransitionEnd.Add([&] { endFrame = Time::frameCount; });
  // The swell is back at 0 by the time it can be checked, so its highest volume is gathered along
  // the way.
  Engine::OnRender().Add(audio, [&] { loudestSwell = std::max(loudestSwell, swell->volume); });
  shots.entries.clear();
  SaveLoadManager::Load(SaveGame::ELoadMode::NewGame, 0, "");
  // Waits for both the cleared flag and the end event. The limit of 6000 frames, 100 s of game
  // time, turns a transition that never ends into a failed assertion instead of a hang.
  for (int i = 0; i < 6000 && (SaveLoadManager::bInLoadTransition || endFrame < 0); ++i) Step();
  ASSERT_GE(endFrame, 0) << "the transition ended";
  EXPECT_GT(loudestSwell, 0.0f) << "the swell rose while the island was made";
  EXPECT_LE(loudestSwell, audio->fTransitionSoundVolume);
  // Counting first ensures that the loop below really meets each clip, since a missing one would
  // leave its frame unchecked.
  ASSERT_EQ(shots.Count(Clip("new_island_fanfare")), 1);
  ASSERT_EQ(shots.Count(Clip("level_up")), 1);
  for (const auto& e : shots.entries) {
    if (e.clip == Clip("new_island_fanfare")) {
      EXPECT_EQ(e.frame, midFrame);
    }
    if (e.clip == Clip("level_up")) {
      EXPECT_EQ(e.frame, endFrame);
    }
  }
  // The longer of the two fades decides the wait, with five frames to spare.
  Step(static_cast<int>(std::max(audio->fAmbienceFadeTime, audio->fTransitionSoundFadeTime) * 60) + 5);
  EXPECT_EQ(swell->volume, 0.0f);
  const ColorGenerator* colours = ColorGenerator::singleton.get();
  ASSERT_TRUE(colours && colours->activeColorSetup);
  // The test does not choose the new island's scheme, so the expected volume is taken from
  // whichever one is active.
  EXPECT_EQ(rain->volume, colours->activeColorSetup->enableRain ? audio->fRainVolume : 0.0f);
}

// The transition events are raised directly, without loading an island, so each phase can be given
// an exact length.
TEST_F(AudioTest, ATransitionSwellsAndDipsTheMusicAndAGameOverDucksIt) {
  SaveLoadManager* slm = SaveLoadManager::singleton.get();
  AudioSource* music = audio->asSoundtrackSource.get();
  AudioSource* swell = audio->asTransitionSound.get();
  ASSERT_TRUE(slm && music && swell && music->isPlaying() && swell->isPlaying());
  const float musicVolume = music->volume;
  // The later checks expect a duck to 0.1 and a recovery passing 0.2, so the normal volume has to
  // lie above both.
  ASSERT_GT(musicVolume, 0.2f);
  const auto seconds = [](float s) { Step(static_cast<int>(std::lround(s * 60))); };

  slm->eventOnTransitionStart.Invoke();
  seconds(audio->fTransitionSoundFadeTime + 0.1f);
  EXPECT_EQ(swell->volume, audio->fTransitionSoundVolume);
  shots.entries.clear();
  slm->eventOnTransitionMidEnd.Invoke();
  Step();
  EXPECT_EQ(shots.Count(Clip("new_island_fanfare")), 1);
  seconds(audio->fSoundtrackMuteTime / 2);
  // Half of the mute time is the lowest point of the dip, and the other half brings the music
  // back.
  EXPECT_LT(music->volume, 0.05f) << "the music dips under the fanfare";
  seconds(audio->fSoundtrackMuteTime / 2 + 0.1f);
  EXPECT_NEAR(music->volume, musicVolume, 1e-4f) << "and comes back";
  EXPECT_EQ(swell->volume, 0.0f);
  slm->eventOnTransitionEnd.Invoke();
  Step();
  EXPECT_EQ(shots.Count(Clip("level_up")), 1);

  shots.entries.clear();
  audio->PlayGameOver();
  // From here the waits add up to about 0.12, 4.02, 4.77 and 5.67 s after the call: ducked, still
  // held, on the way up, and fully back.
  seconds(0.12f);
  EXPECT_NEAR(music->volume, 0.1f, 1e-4f);
  EXPECT_EQ(shots.Count(Clip("game_over")), 1);
  seconds(3.9f);
  EXPECT_NEAR(music->volume, 0.1f, 1e-4f) << "held under the phrase";
  seconds(0.75f);
  EXPECT_GT(music->volume, 0.2f);
  EXPECT_LT(music->volume, musicVolume);
  seconds(0.9f);
  EXPECT_EQ(music->volume, musicVolume);
}

// ---- the busy second ----------------------------------------------------------------------------

TEST_F(AudioTest, ABusySecondOfCoinsPlacementsAndAFullBedNeverClips) {
  // A crowded island: every bed loop at its loudest, rain on, music and ambiences as authored.
  for (AudioManager::BuildingSoundSetup& b : audio->buildingSoundSetups) b.v2MinMaxVolume.x = b.v2MinMaxVolume.y;
  // No transition runs in this test, so the rain gets its full volume at once instead of fading
  // in.
  audio->asRainAmbience->volume = audio->fRainVolume;
  Place("House", kHouseSpot);
  Give("mansion", 1);
  Step(20);
  AudioEngine::BeginCapture();
  Place("Mansion", kMansionSpot);  // seven coins
  Place("Fountain", kFountainSpot);  // seven more, with the first still flying
  Step(40);
  const AudioBuffer heard = AudioEngine::EndCapture();
  // At least half a second must have been captured, or the upper bound on the peak would say
  // little.
  ASSERT_GE(heard.frames(), AudioEngine::kOutputRate / 2);
  const float peak = Peak(heard);
  // Full scale is 1.0, and the sum of all sources has to stay below it.
  EXPECT_LT(peak, 1.0f) << "clipped";
  EXPECT_GT(peak, 0.1f) << "and it was heard";
  // Stored with the test result, so the remaining headroom can be followed from run to run.
  RecordProperty("busy_second_peak", std::to_string(peak));
}

// ---- clicks and the null device -----------------------------------------------------------------

class AudioMenuTest : public AudioTest {
 protected:
  void SetUp() override {
    // Has to be cleared before the base SetUp, which builds the scene by it: the test then begins
    // at the menu, with the Play button still to be clicked.
    playFromMenu_ = false;
    AudioTest::SetUp();
  }
};

TEST_F(AudioMenuTest, MenuButtonsClickAndThePackRoadPlaysItsSounds) {
  GameObject* play = Find("Play");
  ASSERT_TRUE(play && play->activeInHierarchy());
  shots.entries.clear();
  ClickAt(ScreenOfUi(play));
  Step(2);
  ASSERT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::InGamePlaying);
  EXPECT_EQ(shots.Count(Clip("menu_click")), 1);

  // The plus button clicks on press, choosing a pack clicks and plops, every dealt building's
  // flight into the bar pops.
  int flights = 0;
  // The number of buildings depends on the pack that is dealt, so the flights are counted and the
  // pops compared with that count. The listener must be in place before the pack is opened.
  FeedbackManager::eventOnBuildingButtonSpawn.Add([&] { ++flights; });
  shots.entries.clear();
  OpenPackThroughThePlusButton();
  EXPECT_EQ(shots.Count(Clip("soft_click")), 1);
  ChoosePack(0);
  // Each pop comes with a flight, so the count is complete only when the last one has landed.
  SettleFlights();
  // The log was not cleared after the plus button, so this total is its click and the choice of
  // the pack.
  EXPECT_EQ(shots.Count(Clip("soft_click")), 2);
  EXPECT_EQ(shots.Count(Clip("positive_plop")), 1);
  EXPECT_GT(flights, 0);
  EXPECT_EQ(shots.Count(Clip("button_spawn")), flights);
  for (const auto& e : shots.entries)
    if (e.clip == Clip("soft_click") || e.clip == Clip("button_spawn")) {
      EXPECT_EQ(e.player, audio->asUIOneShot.get());
    }

  // Selecting a building clicks too.
  shots.entries.clear();
  Select("House");
  EXPECT_EQ(shots.Count(Clip("soft_click")), 1);
}

TEST_F(AudioTest, TheNewIslandButtonBuzzesUntilTravelIsOpenAndTheMenuButtonClicks) {
  GameObject* island = Find("New Island");
  ASSERT_TRUE(island && island->activeInHierarchy());
  // The locked state is checked first, as the buzz is expected only while travel is closed.
  ASSERT_FALSE(gm->BNextIslandAvailable());
  shots.entries.clear();
  ClickAt(ScreenOfUi(island));
  EXPECT_EQ(shots.Count(Clip("error_buzz")), 1);
  EXPECT_EQ(shots.Count(Clip("soft_click")), 0);
  // The locked button opens nothing; with travel open the same button clicks.
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::InGamePlaying);
  // The flag is set directly to spare the test from earning the points. The button follows only
  // once the display has noticed it.
  gm->bNextIslandAvailable = true;
  Step(30);  // the island display unlocks the button
  ASSERT_TRUE(island->activeInHierarchy());
  shots.entries.clear();
  ClickAt(ScreenOfUi(island));
  EXPECT_EQ(shots.Count(Clip("soft_click")), 1);
  EXPECT_EQ(shots.Count(Clip("error_buzz")), 0);
  // The click opened another screen, and the menu button below is used from the game screen.
  UiCanvasManager::singleton->ToPreviousIngame();
  Step(30);

  GameObject* menu = Find("Menu Button");
  ASSERT_TRUE(menu && menu->activeInHierarchy());
  shots.entries.clear();
  ClickAt(ScreenOfUi(menu));
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::MenuWithCurrent);
  EXPECT_EQ(shots.Count(Clip("menu_click")), 1);
}

TEST_F(AudioTest, WithoutADeviceTheGamePlaysOnAndItsSoundsRunTheirCourse) {
  // The timing below relies on the null device advancing with the game frames, not with real time.
  ASSERT_EQ(AudioEngine::deviceName(), "null");
  const int before = gm->IScore();
  AudioSource* player = audio->asPitchableStandardOneShots.get();
  int64_t started = -1, ended = -1;
  Engine::OnRender().Add(audio, [&] {
    if (started < 0 && player->oneShotCount() == 1) started = Time::frameCount;
    // Each frame is latched once. The end needs an empty player after the start, so the silence
    // before the plop is not mistaken for it.
    if (started >= 0 && ended < 0 && player->oneShotCount() == 0) ended = Time::frameCount;
  });
  Place("House", kHouseSpot);
  SettleCoins();
  EXPECT_EQ(gm->IScore(), before + 2) << "the game went on";
  Step(60);
  // The null device moved the plop on with the frames, at the player's pitch: it ended when a
  // device would have finished playing it.
  ASSERT_GE(started, 0);
  ASSERT_GE(ended, 0);
  const double seconds = Clip("place_village")->length() / player->pitch;
  // A clip of 0.5 s at pitch 1.05, for example, lasts 0.476 s or 28.6 frames, and the tolerance of
  // one frame takes up the rounding.
  EXPECT_NEAR(static_cast<double>(ended - started), seconds * 60, 1.0);
  EXPECT_TRUE(audio->asSoundtrackSource->isPlaying());
  const float loop = audio->asSoundtrackSource->clip->length();
  // The music loops from the start of the game, so its position is the game time modulo the clip
  // length: after 70 s a clip of 60 s stands at 10.
  EXPECT_NEAR(audio->asSoundtrackSource->time(), std::fmod(static_cast<float>(Time::time), loop), 0.05f)
      << "the music has played all along";
}

// ---- the bed's arithmetic on its own ------------------------------------------------------------

class AudioBedTest : public World {};

TEST_F(AudioBedTest, DefaultCurvesCountABuildingByItsDistanceAndAnUnknownSoundFallsToTheFirstEntry) {
  GameObject* root = GameObject::Create("Audio");
  GameObject* ear = GameObject::Create("Ear");
  AudioManager* m = root->AddComponent<AudioManager>();
  m->tAudioListenerPosition = ear->transform();
  AudioManager::BuildingSoundSetup village;
  village.correspondingSoundType = AudioManager::BuildingSounds::village01;
  AudioManager::BuildingSoundSetup wood;
  wood.correspondingSoundType = AudioManager::BuildingSounds::industrialWood01;
  // Only these two sounds have an entry, which leaves windmill01 without one for the fallback
  // further down.
  m->buildingSoundSetups = {village, wood};
  Step();  // the manager starts with an empty list
  const auto contributor = [](Vector3 at, AudioManager::BuildingSounds s, float factor) {
    GameObject* go = GameObject::Create("Building");
    go->transform()->SetPosition(at);
    go->AddComponent<AudioContributer>()->soundSetups = {{s, factor}};
    return go;
  };
  // 2.5 units away (height does not count) with fMaxDistance 5: half of its factor.
  contributor({2.5f, 7, 0}, AudioManager::BuildingSounds::industrialWood01, 1);
  // 1.25 of 5 units is 0.25, and the factor 2 makes it 0.5.
  contributor({0, 0, -1.25f}, AudioManager::BuildingSounds::village01, 2);
  Step(7);
  EXPECT_NEAR(m->buildingSoundSetups[1].fTargetVolume, 0.5f, 1e-5f);
  EXPECT_NEAR(m->buildingSoundSetups[0].fTargetVolume, 0.5f, 1e-5f) << "0.25 of the way, twice";

  // The capture has to exist before the mill is created, so that the message is caught whenever
  // the manager first meets the unknown sound.
  LogCapture log;
  // 1 of 5 units adds 0.2 to the 0.5 already counted for the first entry, hence 0.7.
  GameObject* mill = contributor({1, 0, 0}, AudioManager::BuildingSounds::windmill01, 1);
  Step(7);
  EXPECT_TRUE(log.Contains("There is no matching building-sound in AudioManager.buildingSoundSetups for: windmill01. "
                           "Create one or ask Tavrik what the F**k is happening."));
  EXPECT_NEAR(m->buildingSoundSetups[0].fTargetVolume, 0.7f, 1e-5f) << "counted toward the first entry";
  DestroyImmediate(mill);
  Step(7);
  EXPECT_NEAR(m->buildingSoundSetups[0].fTargetVolume, 0.5f, 1e-5f) << "a removed building no longer counts";
}

// A bare manager and player are enough here, as PlayOneShotFromClipData takes both the set and the
// player as arguments.
TEST_F(AudioBedTest, AClipSetsPitchStaysWithinItsRangeAndMovesAnOverlappingShot) {
  GameObject* root = GameObject::Create("Audio");
  root->AddComponent<AudioListener>();
  AudioManager* m = root->AddComponent<AudioManager>();
  AudioSource* player = root->AddComponent<AudioSource>();
  SynthRecipe tone;
  tone.duration = 0.5f;
  tone.layers.push_back(SynthLayer{});
  AudioManager::ClipData set;
  set.arClips = {AudioClip::FromRecipe("a", tone), AudioClip::FromRecipe("b", tone)};
  set.fPitchRandomRange = 0.1f;
  // Both start outside the possible range, so the first draw replaces them.
  float lo = 2, hi = 0;
  // Each outer band checked below is a tenth of the range, so 200 even draws all miss one of them
  // with a chance of less than one in a billion.
  for (int i = 0; i < 200; ++i) {
    m->PlayOneShotFromClipData(set, player);
    lo = std::min(lo, player->pitch);
    hi = std::max(hi, player->pitch);
  }
  EXPECT_GE(lo, 0.9f);
  EXPECT_LE(hi, 1.1f);
  EXPECT_LT(lo, 0.92f) << "the whole range is used";
  EXPECT_GT(hi, 1.08f);
  // The pitch belongs to the player: a second shot retunes the first while it sounds.
  player->Stop();
  // The shots piled up by the loop are gone after the stop, so this is the only one alive.
  m->PlayOneShotFromClipData(set, player);
  (void)AudioEngine::RenderOffline(0.1f);
  const float first = player->pitch;
  m->PlayOneShotFromClipData(set, player);
  // Only 0.1 s has been rendered, and at a pitch of 1.1 at most the first shot lasts at least 0.45
  // s, so both are still sounding.
  EXPECT_EQ(player->oneShotCount(), 2);
  EXPECT_NE(player->pitch, first);
  // The state is compared before and after a call that draws a pitch, so that draw must come from
  // a separate generator.
  const Random::State untouched = Random::GetState();
  m->PlayOneShotFromClipData(set, player);
  EXPECT_EQ(Random::GetState(), untouched) << "sounds never move the game's random sequence";
}

}  // namespace
}  // namespace pel::test
