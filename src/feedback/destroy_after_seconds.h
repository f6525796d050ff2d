// DestroyAfterSeconds: destroys its object (or another one) a while after it starts.
#pragma once
#include "platform/core/core.h"

class DestroyAfterSeconds : public pel::Component {
 public:
  float fLifeTime = 5;  ///< seconds of scaled time
  /// Destroyed instead of this object when set.
  pel::Ref<pel::GameObject> goOverrideDestroyThis;

 protected:
  void Start() override;
};
