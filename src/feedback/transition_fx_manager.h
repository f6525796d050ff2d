// TransitionFXManager: the cloud particle systems a transition plays, stopped again after five seconds.
#pragma once
#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/core/core.h"

class TransitionFXManager : public pel::Component {
 public:
  std::vector<pel::Ref<pel::ParticleSystem>> partclClouds;
  /// Authored alongside; only the clouds are driven.
  std::vector<pel::Ref<pel::ParticleSystem>> partclFog;

  static constexpr float fCloudSeconds = 5;

  /// Plays every cloud system and stops them after five seconds (an action for authored hooks).
  void StartTransitionFX();
  void StopTransitionFX();
};
