// DisableEnableBoxCollider: switches its object's colliders off and on once, so they register afresh.
#pragma once
#include "platform/core/core.h"

class DisableEnableBoxCollider : public pel::Component {
 protected:
  void Update() override;
};
