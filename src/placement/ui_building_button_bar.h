// UIBuildingButtonBar: the selection marker that glides to the selected building button.
#pragma once
#include "platform/core/core.h"

class UiBuildingButton;

class UIBuildingButtonBar : public pel::Component {
 public:
  pel::Ref<pel::Transform> transSelection;
  pel::Ref<UiBuildingButton> currentSelectionTarget;
  /// World units per second the marker travels.
  float fSelectionMoveSpeed = 0.25f;

  void OnButtonSelect();
  void OnButtonDeselect();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int iSelectToken = -1;
};
