// SettingsManager: the user's settings store; here the record it keeps in "User.settings".
#pragma once
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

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

  // Read by the camera, the tooltips and the tutorial; the settings store registers, fills and keeps them.
  static inline pel::Ref<SettingsManager> singleton;
  SettingsData currentData;
};
