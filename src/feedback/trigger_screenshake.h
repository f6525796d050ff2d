// TriggerScreenshake: shakes the camera once when its object starts (spawned effects carry it).
#pragma once
#include "platform/core/core.h"

class TriggerScreenshake : public pel::Component {
 public:
  float fStrength = 0;

 protected:
  void Start() override;
};
