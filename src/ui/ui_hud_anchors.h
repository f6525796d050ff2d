// UIHudAnchors: hands the HUD template's anchors (button row, build button, coin target) to the managers.
#pragma once
#include "platform/core/core.h"

/// The managers live outside the HUD template and cannot name objects inside it; at creation,
/// before the managers start, the HUD fills the fields they left empty.
class UIHudAnchors : public pel::Component {
 public:
  pel::Ref<pel::Transform> transButtonParent;
  pel::Ref<pel::GameObject> goBuildButton;
  pel::Ref<pel::Transform> transCoinTarget;

 protected:
  void Awake() override;
};
