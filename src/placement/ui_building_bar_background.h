// UIBuildingBarBackground: the panel behind the building buttons; the controller ignores build requests over it.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/event_handlers.h"

class UIBuildingBarBackground : public pel::Component, public pel::IPointerEnterHandler, public pel::IPointerExitHandler {
 public:
  static inline pel::Ref<UIBuildingBarBackground> singleton;

  bool bMouseOver = false;

  /// The pointer is over the registered bar background.
  static bool BMouseOver() { return singleton && singleton->bMouseOver; }

  void OnPointerEnter(pel::PointerEventData& e) override;
  void OnPointerExit(pel::PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnDisable() override;
};
