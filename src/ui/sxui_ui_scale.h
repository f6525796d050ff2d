// SXUIUiScale: the UI scale slider (75 % to 150 %) with its value label; the scale is kept in the
// player's preferences, not in the settings record.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

class SXUIUiScale : public pel::Component {
 public:
  pel::Ref<pel::Slider> slider;  ///< in percent; the one on this object when unset
  pel::Ref<pel::Text> valueLabel;  ///< "110 %"

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void ShowValue(float _percent);
  /// Held back while the slider is dragged, so the slider does not grow under the finger.
  bool bPending = false;
};
