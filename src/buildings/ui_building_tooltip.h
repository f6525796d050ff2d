// UIBuildingTooltip: shows a building's tooltip when the pointer rests on it in the world.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/event_handlers.h"

class Building;

class UIBuildingTooltip : public pel::Component,
                          public pel::IPointerEnterHandler,
                          public pel::IPointerDownHandler,
                          public pel::IPointerExitHandler {
 public:
  /// The building this tooltip belongs to.
  pel::Ref<Building> building;
  /// The pointer rests on the building (between enter and exit).
  bool bPointerOver = false;

  /// Requests the building's name after the delay.
  void OnPointerEnter(pel::PointerEventData& e) override;
  /// A primary press shows the name at once.
  void OnPointerDown(pel::PointerEventData& e) override;
  /// Always hides the panel.
  void OnPointerExit(pel::PointerEventData& e) override;

 protected:
  /// A building taken away under the pointer (undo, demolition) takes its name with it.
  void OnDisable() override;

 private:
  /// Not while a building is being placed, nor over the menu.
  static bool BMayShow();
};
