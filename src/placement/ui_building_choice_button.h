// UIBuildingChoiceButton: one offered pack on the choice screen (press, hot key, hover growth).
#pragma once
#include <memory>

#include "platform/core/core.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/text.h"

class BBPack;
class UIBuildingChoice;

class UIBuildingChoiceButton : public pel::Component,
                               public pel::IPointerDownHandler,
                               public pel::IPointerEnterHandler,
                               public pel::IPointerExitHandler {
 public:
  /// Hot keys are ignored for this long after the button appears (a key held while the screen opens).
  static constexpr float kHotkeyLockSeconds = 0.1f;

  std::shared_ptr<BBPack> bbPack;
  pel::Ref<UIBuildingChoice> uiBuildingChoice;
  /// Position in the offer; index into the input's hot-select keys (-1: none).
  int iHotkey = -1;
  /// Shape of the hover growth over normalised time.
  pel::Curve acScaleAnimationCurve;
  float fScaleDefault = 1;
  float fScaleFactorOnHover = 1.08f;
  /// Seconds of the hover growth.
  float fAnimationTime = 0.25f;
  float fAnimationTimer = 0;
  pel::RoutineHandle crCurrentFadeInAnimation, crCurrentFadeOutAnimation;
  float fHotkeyLockedTimer = -1;
  /// What the pack holds, under its name (authored; filled by the screen).
  pel::Ref<pel::Text> txtDescription;

  /// Header and text the pack is described by: a lone building's name and tooltip, else the pack's.
  static std::string Header(const BBPack& _pack);
  static std::string Description(const BBPack& _pack);

  void Press();
  void OnPointerDown(pel::PointerEventData& e) override;
  void OnPointerEnter(pel::PointerEventData& e) override;
  void OnPointerExit(pel::PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  pel::Routine Grow();
  pel::Routine Shrink();
  void ApplyScale(float from, float to, float t);
};
