// TransitionFXManager: plays and stops the transition clouds.
#include "feedback/transition_fx_manager.h"

#include "platform/content/registry.h"

void TransitionFXManager::StartTransitionFX() {
  for (auto& p : partclClouds)
    if (p) p->Play();
  // A second transition within the five seconds keeps the clouds for five more.
  CancelInvoke("StopTransitionFX");
  Invoke("StopTransitionFX", fCloudSeconds, [this] { StopTransitionFX(); });
}

void TransitionFXManager::StopTransitionFX() {
  for (auto& p : partclClouds)
    if (p) p->Stop();
}

PEL_REGISTER_COMPONENT(TransitionFXManager) {
  PEL_FIELD(partclClouds);
  PEL_FIELD(partclFog);
  PEL_METHOD(StartTransitionFX);
  PEL_METHOD(StopTransitionFX);
}
