// UiSimpleBillboard: keeps its object turned towards the main camera.
#pragma once
#include "platform/core/core.h"

class UiSimpleBillboard : public pel::Component {
 public:
  pel::Ref<pel::Transform> trans;
  pel::Ref<pel::Transform> transTarget;

 protected:
  void Start() override;
  void Update() override;
};
