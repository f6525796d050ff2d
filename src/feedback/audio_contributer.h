// AudioContributer: puts a building into the building sound bed while it is enabled.
#pragma once
#include <vector>

#include "feedback/audio_manager.h"
#include "platform/core/core.h"

class AudioContributer : public pel::Component {
 public:
  /// One bed sound this building feeds, and how strongly.
  struct BuildingSoundSetup {
    AudioManager::BuildingSounds buildingSound = AudioManager::BuildingSounds::village01;
    float contributionFactor = 1;
  };

  std::vector<BuildingSoundSetup> soundSetups{BuildingSoundSetup{}};

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
