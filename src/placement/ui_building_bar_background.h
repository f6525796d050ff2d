// UIBuildingBarBackground: the panel behind the building buttons; it stretches with the row, and the controller ignores build requests over it.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/event_handlers.h"

class UISmoothLayoutGroup;

class UIBuildingBarBackground : public pel::Component, public pel::IPointerEnterHandler, public pel::IPointerExitHandler {
 public:
  static inline pel::Ref<UIBuildingBarBackground> singleton;

  /// The row whose displayed width the panel follows.
  pel::Ref<UISmoothLayoutGroup> buildingBar;
  /// Canvas units added to a non-empty row.
  float fPadding = 40;
  /// Per-second factor of the width smoothing (clamped to one step per frame).
  float smoothingSpeed = 200;
  float targetWidth = 0;
  float currentWidth = 0;
  bool bMouseOver = false;

  /// The pointer is over the registered bar background.
  static bool BMouseOver() { return singleton && singleton->bMouseOver; }

  void OnPointerEnter(pel::PointerEventData& e) override;
  void OnPointerExit(pel::PointerEventData& e) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
};
