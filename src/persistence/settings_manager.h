// SettingsManager: the user's settings store: the record kept in "User.settings", read at start,
// applied to the platform (language, screen, quality, mixer volumes) and written when the settings
// screen closes.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"
#include "platform/core/curve.h"
#include "platform/core/object.h"

class LanguageSwitcher;
class SXUIVideoResolution;

class SettingsManager : public pel::Component {
 public:
  /// Declaration order is the member order in the settings file; keep it.
  class SettingsData {
   public:
    class GameplayData {
     public:
      std::optional<std::string> currentLanguage;  ///< none: the localisation's own choice
      bool bShowTutorial = false;
      bool enableTooltips = true;
      bool dragCameraInBuildmode = true;
      bool operator==(const GameplayData&) const = default;
    };

    class VideoData {
     public:
      class SerializableResolution {
       public:
        int height = 0;
        int width = 0;
        int refreshRate = 0;
        bool operator==(const SerializableResolution&) const = default;
      };

      std::optional<SerializableResolution> resolution;  ///< none: left as the platform set it
      bool fullScreen = false;
      int antiAliasing = 4;
      bool ssao = true;
      bool vSync = true;
      int shadowResolution = 3;  ///< 0 low .. 3 very high
      bool operator==(const VideoData&) const = default;
    };

    class AudioData {
     public:
      float volumeMaster = 1.0f;
      float volumeWorld = 1.0f;
      float volumeScore = 1.0f;
      float volumeMusic = 1.0f;
      float volumeUI = 1.0f;
      bool operator==(const AudioData&) const = default;
    };

    GameplayData gameplayData;
    VideoData videoData;
    AudioData audioData;
    bool operator==(const SettingsData&) const = default;
  };

  static inline const std::string FILE_NAME = "User.settings";
  /// A settings file that cannot be read is kept beside it under this suffix.
  static inline const std::string DAMAGED_SUFFIX = ".damaged";
  /// Decibels at mixing weight 0.
  static constexpr float audioMutePoint = -80.0f;

  /// The newest store wins.
  static inline pel::Ref<SettingsManager> singleton;
  static SettingsManager* Singleton() { return singleton.get(); }

  SettingsData currentData;
  /// Authored: the mixer whose exposed volumes the sliders drive, and slider value -> weight.
  std::shared_ptr<pel::AudioMixer> audioMixer;
  pel::Curve audioFalloffCurve = pel::Curve::Linear(0, 0, 1, 1);
  pel::Ref<LanguageSwitcher> languageSwitcher;
  pel::Ref<SXUIVideoResolution> sxuiVideoResolution;

  const SettingsData& CurrentData() const { return currentData; }
  /// Replaces the record and applies it at once.
  void SetCurrentData(const SettingsData& _data);

  static std::filesystem::path SaveFilePath();
  /// Reads the file. Missing: the defaults stay and nothing is applied. Unreadable (empty,
  /// damaged, another record): the defaults, a warning, and the file moved aside. False then.
  bool Load();
  /// Writes the current record atomically, then applies it.
  bool Save();
  /// Language, resolution, quality, volumes, ambient occlusion, in this order.
  void ApplySettings();
  /// Sets a mode the platform offers (nearest listed refresh rate, else the best default) and
  /// stores what was set.
  void SetResolutuionTheSafeWay(int iWidth, int iHeight, bool bFullscreen, int iRefreshRate);
  /// A slider value's level in decibels through the falloff curve (-80..0).
  float VolumeToDecibels(float _value) const;

  /// Whether ambient occlusion is wanted: the stored flag, true without a store.
  static bool BAmbientOcclusionEnabled();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
