// AudioManager: the game's one-shots, the coin loops, the building sound bed, rain, the transition swell and the music dips.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"

class AudioContributer;

class AudioManager : public pel::Component {
 public:
  /// A small set of clips one of which plays per call, at a volume, with a pitch drawn per play.
  struct ClipData {
    std::string sName;
    std::vector<pel::AudioClipPtr> arClips;
    /// Volume scale passed with the one-shot.
    float fVolume = 1;
    /// Pitch drawn from [1 - r, 1 + r].
    float fPitchRandomRange = 0;
  };

  enum class BuildingSounds : int {
    village01 = 0,
    village02 = 1,
    village03 = 2,
    industrialWood01 = 3,
    industrialWood02 = 4,
    industrialStone01 = 5,
    industrialStone02 = 6,
    farming01 = 7,
    fountain01 = 8,
    windmill01 = 9,
  };
  static const char* BuildingSoundName(BuildingSounds s);

  /// One loop of the bed and how its volume follows the nearby contributors.
  struct BuildingSoundSetup {
    std::string sName;
    pel::Ref<pel::AudioSource> asAudioSource;
    /// Normalised contribution to volume fraction.
    pel::Curve acVolumeOverContribution = pel::Curve::Linear(0, 0, 1, 1);
    /// Contribution range normalised to [0, 1].
    pel::Vector2 v2MinMaxContribution{0, 1};
    /// Distance (world units) the falloff curve's input 1 stands for.
    float fMaxDistance = 5;
    /// Volume at fraction 0 and at fraction 1.
    pel::Vector2 v2MinMaxVolume{0, 1};
    BuildingSounds correspondingSoundType = BuildingSounds::village01;
    float fSmoothRef = 0;
    float fTargetVolume = 0;
  };

  static inline pel::Ref<AudioManager> singleton;
  static AudioManager* Singleton() { return singleton.get(); }

  // Authored.
  std::vector<BuildingSoundSetup> buildingSoundSetups;
  /// The point the bed is heard from.
  pel::Ref<pel::Transform> tAudioListenerPosition;
  /// Contribution of one building over distance / fMaxDistance.
  pel::Curve acContributionFalloff = pel::Curve::Linear(0, 0, 1, 1);
  pel::Ref<pel::AudioSource> asStandardOneshot;
  /// Its pitch is set anew for every one-shot.
  pel::Ref<pel::AudioSource> asPitchableStandardOneShots;
  pel::Ref<pel::AudioSource> asUIOneShot;
  pel::Ref<pel::AudioSource> asSoundtrackSource;
  /// Played as authored; nothing here drives it.
  pel::Ref<pel::AudioSource> asAmbienceSource;
  pel::Ref<pel::AudioSource> asCoinCollectLoop;
  pel::Ref<pel::AudioSource> asCoinSpawnLoop;
  pel::Ref<pel::AudioSource> asTransitionSound;
  pel::Ref<pel::AudioSource> asRainAmbience;
  float fTransitionSoundVolume = 0.5f;
  /// Seconds.
  float fTransitionSoundFadeTime = 3;
  /// Shape of the music dip for a new island (ends at 0, so the music comes back).
  pel::Curve curveSoundtrackMuteCurve;
  float fSoundtrackMuteTime = 3;
  float fRainVolume = 0.5f;
  float fAmbienceFadeTime = 3;
  float fCoinSpawnVolume = 0.5f;
  float fCoinCollectVolume = 0.5f;
  /// The one-shot table, addressed by the index of each play operation (11 entries).
  std::vector<ClipData> cdOneShots;
  /// Placement sounds by the placed building's first bed sound (index = BuildingSounds); an entry
  /// without clips, or a building without a contributor, plays cdOneShots[0].
  std::vector<ClipData> cdBuildingPlacedPerSound;

  // Run state.
  /// Contributors currently enabled.
  std::vector<pel::Ref<AudioContributer>> audioContributorsInGame;
  static constexpr float gameOverFadeInTime = 0.1f;
  static constexpr float gameOverFadeOutTime = 1.5f;
  static constexpr float gameOverWaitTime = 4.0f;
  /// Seconds between bed recomputations.
  static constexpr float updateInervalBuildingSounds = 0.1f;
  float timerBuildingSounds = 0;
  float noCoinsArrivedSince = 100;
  float noCoinsSpawnedSince = 100;
  pel::RoutineHandle coroutLastTransitionSoundFade;
  pel::RoutineHandle coroutLastRainFade;

  /// Plays one clip of the set on `asAudioSource` over whatever it plays, with a fresh pitch.
  void PlayOneShotFromClipData(const ClipData& clipData, pel::AudioSource* asAudioSource);

  void PlayBuildingPlaced();
  void PlayLevelUp();
  void PlayButtonSpawn();
  void PlayButtonClick();
  void PlayErrorPrompt();
  /// The fanfare, with a dip of the music.
  void PlayNewIslandFanfare();
  void PlayPositivePlop01();
  void PlayMenuClick();
  void PlayDemolishSound();
  void PlayUndoSound();
  /// Ducks the music, plays the game-over phrase and brings the music back.
  void PlayGameOver();

  void CoinArriving() { noCoinsArrivedSince = 0; }
  void CoinSpawning() { noCoinsSpawnedSince = 0; }
  void FadeTransitionFadeIn();
  void FadeTransitionFadeOut();
  /// Fades the rain in or out as the active colour scheme wants.
  void UpdateAmbienceSound();

  /// Fades a source's volume after `delay` seconds; with a curve the fade follows its shape
  /// (a curve ending at 0 returns the volume to where it started).
  pel::Routine FadeAudioSourceVolume(float targetVolume, float fadeTime, pel::Ref<pel::AudioSource> audioSource,
                                     float delay, const pel::Curve* fadeCurve);
  pel::Routine GameOverFadeInOut();

  /// Index of the bed entry for a sound; 0 (and a warning) when there is none.
  int EnumToIndex(BuildingSounds enumInputBuildingSound) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateCoinGatheringLoop(float dt);
  void UpdateCoinSpawningLoop(float dt);
  void UpdateBuildingSounds(float dt);
  void PlayIndex(size_t index, pel::AudioSource* player);
  /// Pitches come from the manager's own sequence, so sounds never move the game's random draws.
  float RandomRange(float min, float max);
  uint32_t pitchState_ = 0x2545F491u;
};
