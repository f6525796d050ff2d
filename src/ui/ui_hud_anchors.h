// UIHudAnchors: hands the HUD templates' anchors (button row, build button, coin target, the
// placement controls and the two HUD panels that gate them) to the managers.
#pragma once
#include "platform/core/core.h"

/// The managers live outside the HUD template and cannot name objects inside it; at creation,
/// before the managers start, the HUD fills the fields they left empty.
class UIHudAnchors : public pel::Component {
 public:
  pel::Ref<pel::Transform> transButtonParent;
  pel::Ref<pel::GameObject> goBuildButton;
  pel::Ref<pel::Transform> transCoinTarget;
  /// The placement controls (turn and build buttons), shown while either HUD panel is.
  pel::Ref<pel::GameObject> goAddUI;
  pel::Ref<pel::GameObject> goDefaultButton;
  pel::Ref<pel::GameObject> goSandBoxButton;

 protected:
  void Awake() override;
};
