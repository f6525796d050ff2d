// UIBuildingPlusHandler: hides its target while it is enabled and gives the target back its state after.
#pragma once
#include "platform/core/core.h"

class UIBuildingPlusHandler : public pel::Component {
 public:
  pel::Ref<pel::GameObject> target;
  bool previous = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
