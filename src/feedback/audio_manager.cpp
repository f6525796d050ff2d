// AudioManager: subscriptions, the per-frame coin loops and bed, the fades and the one-shot table.
#include "feedback/audio_manager.h"

#include <algorithm>
#include <cmath>

#include "colour/color_generator.h"
#include "feedback/audio_contributer.h"
#include "feedback/coin_manager.h"
#include "feedback/feedback_manager.h"
#include "game/local_game_manager.h"
#include "persistence/save_load_manager.h"
#include "placement/ui_building_button_manager.h"
#include "placement/ui_building_choice.h"
#include "platform/content/registry.h"

namespace {

// Indices of the one-shot table.
enum OneShot : size_t {
  // These values are positions in cdOneShots, so the authored table must keep this order; an entry
  // inserted in the middle would shift every sound after it.
  kBuildingPlaced = 0,
  kLevelUp = 1,
  kButtonSpawn = 2,
  kButtonClick = 3,
  kErrorPrompt = 4,
  kNewIslandFanfare = 5,
  kPositivePlop01 = 6,
  kGameOver = 7,
  kMenuClick = 8,
  kDemolish = 9,
  kUndo = 10,
};

// Seconds of slack on top of the coin spawn interval before a loop counts as idle.
constexpr float kCollectSlack = 0.02f;
// With a spawn interval of 0.1 the spawn loop holds for 0.5 seconds after the last coin before it
// starts to fade.
constexpr float kSpawnSlack = 0.4f;
// Volume per second: a full loop is silent after 0.25 seconds.
constexpr float kCollectFallPerSecond = 4;
constexpr float kSpawnRisePerSecond = 1;
// Half the rising speed, so a full fade takes two seconds.
constexpr float kSpawnFallPerSecond = 0.5f;
constexpr float kBedSmoothTime = 0.1f;

}  // namespace

const char* AudioManager::BuildingSoundName(BuildingSounds s) {
  switch (s) {
    case BuildingSounds::village01: return "village01";
    case BuildingSounds::village02: return "village02";
    case BuildingSounds::village03: return "village03";
    case BuildingSounds::industrialWood01: return "industrialWood01";
    case BuildingSounds::industrialWood02: return "industrialWood02";
    case BuildingSounds::industrialStone01: return "industrialStone01";
    case BuildingSounds::industrialStone02: return "industrialStone02";
    case BuildingSounds::farming01: return "farming01";
    case BuildingSounds::fountain01: return "fountain01";
    case BuildingSounds::windmill01: return "windmill01";
  }
  // Reached only by a value outside the enum. With no default case in the switch, a compiler can
  // warn when a new sound lacks a name.
  return "unknown";
}

void AudioManager::Awake() { singleton = this; }

// Clears the singleton only while it still points to this manager, so one that took over is not
// lost.
void AudioManager::OnDestroy() {
  if (singleton.unchecked() == this) singleton = nullptr;
}

void AudioManager::Start() {
  audioContributorsInGame.clear();
  CoinManager::eventOnCoinGather.Add(this, [this] { CoinArriving(); });
  CoinManager::eventOnPositiveCoinSpawn.Add(this, [this] { CoinSpawning(); });
  // The managers below are looked up once. One that is absent now is not subscribed to later, and
  // its sounds stay silent.
  if (SaveLoadManager* slm = SaveLoadManager::singleton.get()) {
    slm->eventOnTransitionStart.Add(this, [this] { FadeTransitionFadeIn(); });
    // UpdateAmbienceSound reads the active colour scheme, so the new island's scheme has to be
    // applied before this event fires for the rain to match.
    slm->eventOnTransitionMidEnd.Add(this, [this] {
      FadeTransitionFadeOut();
      UpdateAmbienceSound();
      PlayNewIslandFanfare();
    });
    slm->eventOnTransitionEnd.Add(this, [this] { PlayLevelUp(); });
  }
  FeedbackManager::eventOnBuildingButtonSpawn.Add(this, [this] { PlayButtonSpawn(); });
  if (UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get()) {
    controller->eventOnBuildingPlace.Add(this, [this] { PlayBuildingPlaced(); });
    controller->eventOnBuildingButtonClick.Add(this, [this] { PlayButtonClick(); });
    controller->eventOnBuildingCantPlace.Add(this, [this] { PlayErrorPrompt(); });
  }
  if (UIBuildingChoice* choice = UIBuildingChoice::singleton.get())
    choice->eventOnBuildingChoiceClick.Add(this, [this] { PlayButtonClick(); });
  if (LocalGameManager* gm = LocalGameManager::singleton.get()) {
    gm->eventOnNewBoosterPack.Add(this, [this] { PlayLevelUp(); });
    gm->eventOnBuildingChoiceActivate.Add(this, [this] { PlayPositivePlop01(); });
  }
}

// A xorshift generator with its own state, so sound choices take no draws from pel::Random and
// can't change the colours of a scheme. The state must start non-zero: zero maps to zero and would
// return min each time.
float AudioManager::RandomRange(float min, float max) {
  pitchState_ ^= pitchState_ << 13;
  pitchState_ ^= pitchState_ >> 17;
  pitchState_ ^= pitchState_ << 5;
  // The low 24 bits fit a float exactly, and dividing by their largest value puts u in 0 to 1 with
  // both ends included.
  const float u = static_cast<float>(pitchState_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
  return min + (max - min) * u;
}

// ---- one-shots ----------------------------------------------------------------------------------

void AudioManager::PlayOneShotFromClipData(const ClipData& clipData, pel::AudioSource* asAudioSource) {
  if (!asAudioSource || clipData.arClips.empty()) return;
  const size_t n = clipData.arClips.size();
  // RandomRange can return its upper end: with three clips a draw of exactly 3 would be out of
  // bounds, so it is held to index 2.
  const size_t pick = std::min(n - 1, static_cast<size_t>(RandomRange(0, static_cast<float>(n))));
  const float r = clipData.fPitchRandomRange;
  // The pitch is set on the source and stays there until something sets it again. A range of 0
  // gives exactly 1, which also undoes the variation left by an earlier clip.
  asAudioSource->pitch = RandomRange(1 - r, 1 + r);
  asAudioSource->PlayOneShot(clipData.arClips[pick], clipData.fVolume);
}

// An index past the authored table plays nothing, so a shorter table is allowed.
void AudioManager::PlayIndex(size_t index, pel::AudioSource* player) {
  if (index < cdOneShots.size()) PlayOneShotFromClipData(cdOneShots[index], player);
}

void AudioManager::PlayBuildingPlaced() {
  // The building's own family colours the plop when one is authored for it.
  const ClipData* clips = nullptr;
  // The building is identified by its preview object, which must still exist when the place event
  // fires.
  if (const UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get())
    if (const pel::GameObject* preview = controller->GoBuildingPreview())
      if (const AudioContributer* c = preview->GetComponent<AudioContributer>(); c && !c->soundSetups.empty()) {
        // Only the first sound setup counts. The enum value is itself the index into
        // cdBuildingPlacedPerSound, unlike buildingSoundSetups, which is searched by type.
        const size_t family = static_cast<size_t>(c->soundSetups.front().buildingSound);
        if (family < cdBuildingPlacedPerSound.size() && !cdBuildingPlacedPerSound[family].arClips.empty())
          clips = &cdBuildingPlacedPerSound[family];
      }
  if (clips)
    PlayOneShotFromClipData(*clips, asPitchableStandardOneShots.get());
  else
    PlayIndex(kBuildingPlaced, asPitchableStandardOneShots.get());
}

// The short players below differ only in table entry and source. The source is looked up at each
// call, and a missing one makes the call do nothing.
void AudioManager::PlayLevelUp() { PlayIndex(kLevelUp, asStandardOneshot.get()); }
void AudioManager::PlayButtonSpawn() { PlayIndex(kButtonSpawn, asUIOneShot.get()); }
void AudioManager::PlayButtonClick() { PlayIndex(kButtonClick, asUIOneShot.get()); }
void AudioManager::PlayErrorPrompt() { PlayIndex(kErrorPrompt, asStandardOneshot.get()); }
void AudioManager::PlayPositivePlop01() { PlayIndex(kPositivePlop01, asStandardOneshot.get()); }
void AudioManager::PlayMenuClick() { PlayIndex(kMenuClick, asUIOneShot.get()); }
void AudioManager::PlayDemolishSound() { PlayIndex(kDemolish, asPitchableStandardOneShots.get()); }
void AudioManager::PlayUndoSound() { PlayIndex(kUndo, asPitchableStandardOneShots.get()); }

void AudioManager::PlayNewIslandFanfare() {
  // The target is 0, but the curve decides where the fade ends: one that rises to 1 and returns to
  // 0 mutes the soundtrack and then brings it back. The curve goes in by pointer, so it must
  // outlive the routine.
  StartRoutine(FadeAudioSourceVolume(0, fSoundtrackMuteTime, asSoundtrackSource, 0, &curveSoundtrackMuteCurve));
  PlayIndex(kNewIslandFanfare, asStandardOneshot.get());
}

void AudioManager::PlayGameOver() { StartRoutine(GameOverFadeInOut()); }

pel::Routine AudioManager::GameOverFadeInOut() {
  // Read before the fade below starts, since afterwards the source no longer holds the level to
  // return to.
  const float remembered = asSoundtrackSource ? asSoundtrackSource->volume : 0;
  StartRoutine(FadeAudioSourceVolume(0.1f, gameOverFadeInTime, asSoundtrackSource, 0, nullptr));
  // The fade runs as its own routine, so this wait of the same length is what holds the game-over
  // sound back until the soundtrack is low.
  co_await pel::Wait::Seconds(gameOverFadeInTime);
  PlayIndex(kGameOver, asStandardOneshot.get());
  co_await pel::Wait::Seconds(gameOverWaitTime);
  StartRoutine(FadeAudioSourceVolume(remembered, gameOverFadeOutTime, asSoundtrackSource, 0, nullptr));
}

// ---- fades and transitions ----------------------------------------------------------------------

pel::Routine AudioManager::FadeAudioSourceVolume(float targetVolume, float fadeTime,
                                                 pel::Ref<pel::AudioSource> audioSource, float delay,
                                                 const pel::Curve* fadeCurve) {
  if (delay > 0) co_await pel::Wait::Seconds(delay);
  // Tested after the delay, and again after each frame's wait, because the source can go away
  // while the routine is suspended.
  if (!audioSource) co_return;
  // Taken after the delay, so the fade begins from the volume at that moment and doesn't jump.
  const float start = audioSource->volume;
  float timer = 0;
  // A fade time of 0 skips the loop, which also avoids dividing by it, and goes straight to the
  // end value.
  while (timer < fadeTime) {
    float a = timer / fadeTime;
    if (fadeCurve) a = fadeCurve->Evaluate(a);
    if (!audioSource) co_return;
    // Without a curve, 0.5 seconds into a 2 second fade from 0.8 to 0 gives a = 0.25 and a volume
    // of 0.6.
    audioSource->volume = start + (targetVolume - start) * pel::Clamp01(a);
    timer += pel::Time::deltaTime;
    co_await pel::Wait::Frame();
  }
  if (!audioSource) co_return;
  // The loop ends before a reaches 1, so the end value is written explicitly.
  audioSource->volume = targetVolume;
  // With a curve the end is its value at 1: starting at 0.8 with target 0, a curve ending at 0
  // restores 0.8 and one ending at 1 leaves 0.
  if (fadeCurve) audioSource->volume = start + (targetVolume - start) * pel::Clamp01(fadeCurve->Evaluate(1));
}

void AudioManager::FadeTransitionFadeIn() {
  // Stops the fade in progress, or two routines would write the same volume each frame. Both
  // directions share this handle, and the new fade carries on from the current volume.
  StopRoutine(coroutLastTransitionSoundFade);
  coroutLastTransitionSoundFade =
      StartRoutine(FadeAudioSourceVolume(fTransitionSoundVolume, fTransitionSoundFadeTime, asTransitionSound, 0, nullptr));
}

void AudioManager::FadeTransitionFadeOut() {
  StopRoutine(coroutLastTransitionSoundFade);
  coroutLastTransitionSoundFade =
      StartRoutine(FadeAudioSourceVolume(0, fTransitionSoundFadeTime, asTransitionSound, 0, nullptr));
}

void AudioManager::UpdateAmbienceSound() {
  // Stays false without a generator or an active scheme, so the rain sound then fades out.
  bool rain = false;
  if (const ColorGenerator* colours = ColorGenerator::singleton.get())
    if (colours->activeColorSetup) rain = colours->activeColorSetup->enableRain;
  StopRoutine(coroutLastRainFade);
  coroutLastRainFade =
      StartRoutine(FadeAudioSourceVolume(rain ? fRainVolume : 0, fAmbienceFadeTime, asRainAmbience, 0, nullptr));
}

// ---- per frame ----------------------------------------------------------------------------------

void AudioManager::Update() {
  const float dt = pel::Time::deltaTime;
  UpdateCoinGatheringLoop(dt);
  UpdateCoinSpawningLoop(dt);
  UpdateBuildingSounds(dt);
}

namespace {
// Without a coin manager the interval is 0 and the slack alone decides when a loop is idle.
float CoinSpawnInterval() {
  const CoinManager* coins = CoinManager::singleton.get();
  return coins ? coins->fCoinSpawnInterval : 0;
}
}  // namespace

void AudioManager::UpdateCoinGatheringLoop(float dt) {
  if (pel::AudioSource* loop = asCoinCollectLoop.get()) {
    if (noCoinsArrivedSince <= CoinSpawnInterval() + kCollectSlack) {
      // Jumps to full volume at once, so the first coin of a burst is heard; the spawn loop rises
      // gradually instead.
      if (loop->volume < fCoinCollectVolume) loop->volume = fCoinCollectVolume;
    } else {
      loop->volume = pel::Clamp01(loop->volume - kCollectFallPerSecond * dt);
      // The next burst starts at a new pitch.
      if (loop->volume == 0) loop->pitch = RandomRange(0.95f, 1.05f);
    }
  }
  // Counted after the test and even without a loop source, so the idle time stays right if one is
  // assigned later.
  noCoinsArrivedSince += dt;
}

void AudioManager::UpdateCoinSpawningLoop(float dt) {
  if (pel::AudioSource* loop = asCoinSpawnLoop.get()) {
    if (noCoinsSpawnedSince <= CoinSpawnInterval() + kSpawnSlack) {
      // The last step may overshoot: from 0.49 towards 0.5 with dt 0.02 the volume becomes 0.51
      // and stays there, as it is no longer below the target.
      if (loop->volume < fCoinSpawnVolume) loop->volume = pel::Clamp01(loop->volume + kSpawnRisePerSecond * dt);
    } else {
      loop->volume = pel::Clamp01(loop->volume - kSpawnFallPerSecond * dt);
      // Redrawn on each silent idle frame; the last draw is the pitch the next burst starts with.
      if (loop->volume == 0) loop->pitch = RandomRange(0.95f, 1.1f);
    }
  }
  noCoinsSpawnedSince += dt;
}

// A linear search by type, so the authored order of the setups is free; if two share a type, the
// first is used.
int AudioManager::EnumToIndex(BuildingSounds enumInputBuildingSound) const {
  for (size_t i = 0; i < buildingSoundSetups.size(); ++i)
    if (buildingSoundSetups[i].correspondingSoundType == enumInputBuildingSound) return static_cast<int>(i);
  pel::Log::Warning(std::string("There is no matching building-sound in AudioManager.buildingSoundSetups for: ") +
                    BuildingSoundName(enumInputBuildingSound) + ". Create one or ask Tavrik what the F**k is happening.");
  // An unmatched sound feeds the first bed. The index is valid only for a non-empty list, which
  // UpdateBuildingSounds checks before calling.
  return 0;
}

// Works at two rates: target volumes are recomputed once per interval, because that visits every
// contributor, while the sources are smoothed towards them each frame.
void AudioManager::UpdateBuildingSounds(float dt) {
  timerBuildingSounds += dt;
  std::vector<float> contribution(buildingSoundSetups.size(), 0.0f);
  if (timerBuildingSounds >= updateInervalBuildingSounds && !buildingSoundSetups.empty()) {
    const pel::Vector3 ear = tAudioListenerPosition ? tAudioListenerPosition->position() : pel::Vector3(0, 0, 0);
    for (const pel::Ref<AudioContributer>& ref : audioContributorsInGame) {
      const AudioContributer* c = ref.get();
      if (!c) continue;
      const pel::Vector3 at = c->transform()->position();
      // Height is left out, so raising the listener straight up doesn't change the bed.
      const float d = std::hypot(at.x - ear.x, at.z - ear.z);
      for (const AudioContributer::BuildingSoundSetup& s : c->soundSetups) {
        const int k = EnumToIndex(s.buildingSound);
        // The falloff curve takes distance as a share of the bed's reach: 15 away with
        // fMaxDistance 30 is read at 0.5. Contributions add up, so a cluster is louder than a
        // single building.
        contribution[k] += acContributionFalloff.Evaluate(d / buildingSoundSetups[k].fMaxDistance) * s.contributionFactor;
      }
    }
    for (size_t k = 0; k < buildingSoundSetups.size(); ++k) {
      BuildingSoundSetup& b = buildingSoundSetups[k];
      const float span = b.v2MinMaxContribution.y - b.v2MinMaxContribution.x;
      // Maps the authored range to 0 to 1: with limits 2 and 10, a contribution of 6 gives 0.5.
      // Equal limits would divide by zero and count as 0.
      const float normalised = span != 0 ? (contribution[k] - b.v2MinMaxContribution.x) / span : 0;
      // The input may lie outside 0 to 1; only the curve's result is clamped, which keeps the
      // target within v2MinMaxVolume when its x is the smaller.
      const float f = pel::Clamp01(b.acVolumeOverContribution.Evaluate(normalised));
      b.fTargetVolume = b.v2MinMaxVolume.x + f * (b.v2MinMaxVolume.y - b.v2MinMaxVolume.x);
    }
    // Reset only after a recomputation. While there are no setups the timer keeps growing, so the
    // first one added is evaluated at once.
    timerBuildingSounds = 0;
  }
  // Runs on frames without a recomputation too. fSmoothRef carries each bed's rate of change
  // between frames, so it must be kept per setup.
  for (BuildingSoundSetup& b : buildingSoundSetups)
    if (pel::AudioSource* s = b.asAudioSource.get())
      s->volume = pel::SmoothDamp(s->volume, b.fTargetVolume, b.fSmoothRef, kBedSmoothTime, dt);
}

// ---- registration -------------------------------------------------------------------------------

PEL_REGISTER_RECORD_AS(AudioManager::ClipData, "ClipData") {
  PEL_FIELD(sName);
  PEL_FIELD(arClips);
  PEL_FIELD(fVolume);
  PEL_FIELD(fPitchRandomRange);
}
// A new sound needs a line here and in BuildingSoundName, plus a setup of its type in
// buildingSoundSetups, or EnumToIndex warns and uses the first bed.
PEL_REGISTER_ENUM(AudioManager::BuildingSounds) {
  PEL_VALUE(village01);
  PEL_VALUE(village02);
  PEL_VALUE(village03);
  PEL_VALUE(industrialWood01);
  PEL_VALUE(industrialWood02);
  PEL_VALUE(industrialStone01);
  PEL_VALUE(industrialStone02);
  PEL_VALUE(farming01);
  PEL_VALUE(fountain01);
  PEL_VALUE(windmill01);
}
// fTargetVolume and fSmoothRef are not registered: they are working values that
// UpdateBuildingSounds maintains.
PEL_REGISTER_RECORD_AS(AudioManager::BuildingSoundSetup, "BuildingSoundSetup") {
  PEL_FIELD(sName);
  PEL_FIELD(asAudioSource);
  PEL_FIELD(acVolumeOverContribution);
  PEL_FIELD(v2MinMaxContribution);
  PEL_FIELD(fMaxDistance);
  PEL_FIELD(v2MinMaxVolume);
  PEL_FIELD(correspondingSoundType);
}
PEL_REGISTER_COMPONENT(AudioManager) {
  PEL_FIELD(buildingSoundSetups);
  PEL_FIELD(tAudioListenerPosition);
  PEL_FIELD(acContributionFalloff);
  PEL_FIELD(asStandardOneshot);
  PEL_FIELD(asPitchableStandardOneShots);
  PEL_FIELD(asUIOneShot);
  PEL_FIELD(asSoundtrackSource);
  PEL_FIELD(asAmbienceSource);
  PEL_FIELD(asCoinCollectLoop);
  PEL_FIELD(asCoinSpawnLoop);
  PEL_FIELD(asTransitionSound);
  PEL_FIELD(asRainAmbience);
  PEL_FIELD(fTransitionSoundVolume);
  PEL_FIELD(fTransitionSoundFadeTime);
  PEL_FIELD(curveSoundtrackMuteCurve);
  PEL_FIELD(fSoundtrackMuteTime);
  PEL_FIELD(fRainVolume);
  PEL_FIELD(fAmbienceFadeTime);
  PEL_FIELD(fCoinSpawnVolume);
  PEL_FIELD(fCoinCollectVolume);
  PEL_FIELD(cdOneShots);
  PEL_FIELD(cdBuildingPlacedPerSound);
  // The methods registered from here on take no arguments; helpers that need a clip, a source or a
  // time step are left out.
  PEL_METHOD(PlayBuildingPlaced);
  PEL_METHOD(PlayLevelUp);
  PEL_METHOD(PlayButtonSpawn);
  PEL_METHOD(PlayButtonClick);
  PEL_METHOD(PlayErrorPrompt);
  PEL_METHOD(PlayNewIslandFanfare);
  PEL_METHOD(PlayPositivePlop01);
  PEL_METHOD(PlayMenuClick);
  PEL_METHOD(PlayDemolishSound);
  PEL_METHOD(PlayUndoSound);
  PEL_METHOD(PlayGameOver);
  PEL_METHOD(CoinArriving);
  PEL_METHOD(CoinSpawning);
  PEL_METHOD(FadeTransitionFadeIn);
  PEL_METHOD(FadeTransitionFadeOut);
  PEL_METHOD(UpdateAmbienceSound);
}
