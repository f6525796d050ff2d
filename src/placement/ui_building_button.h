// UiBuildingButton: the bar button of one building kind.
#pragma once
#include "platform/core/core.h"
#include "platform/i18n/localized_string.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/text.h"

class UiBuildingButton : public pel::Component,
                         public pel::IPointerDownHandler,
                         public pel::IPointerEnterHandler,
                         public pel::IPointerExitHandler {
 public:
  /// The kind this button stands for (a template).
  pel::Ref<pel::GameObject> goResourceBuilding;
  /// The kind's display name, copied from the building.
  pel::LocalizedString buildingName;
  /// While set, a count of zero keeps the button as an empty slot instead of hiding it.
  bool bPrewarm = true;
  /// Variation seed of the next preview and of the one after; -10000000 means draw one at start.
  int iBuildingSeed = -10000000;
  int iBuildingSeedNext = -10000000;
  bool bStartCalled = false;
  /// Hover growth of the face: curve over normalised time, rest and hovered scale, seconds.
  pel::Curve acScaleAnimationCurve;
  float fScaleDefault = 1;
  float fScaleFactorOnHover = 0;
  float fAnimationTime = 0;
  float fAnimationTimer = 0;
  pel::RoutineHandle crCurrentFadeInAnimation, crCurrentFadeOutAnimation;
  /// The button's face (hidden while the slot is empty).
  pel::Ref<pel::GameObject> goImageParent;
  /// Count badge, shown for two or more.
  pel::Ref<pel::GameObject> goCountBadge;
  pel::Ref<pel::Text> txtCount;
  /// Name label, shown while this button is the selection.
  pel::Ref<pel::GameObject> goNameLabel;
  pel::Ref<pel::Text> txtName;
  /// The face's caption (the kind's name until the bar has building icons).
  pel::Ref<pel::Text> txtFace;

  /// Shows, hides or empties the button from the inventory count; nothing before start.
  void UpdateButton();
  void OnPointerDown(pel::PointerEventData& e) override;
  void OnPointerEnter(pel::PointerEventData& e) override;
  void OnPointerExit(pel::PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  pel::Routine HoverIn();
  pel::Routine HoverOut();
  void ScaleFace(float from, float to, float t);
  void ShowName();
};
