// SXUIShadows: the shadow quality selector (low, medium, high, ultra; the index is the stored level).
#pragma once
#include "platform/core/core.h"
#include "platform/i18n/localized_string.h"
#include "ui/ui_selector.h"

class SXUIShadows : public pel::Component {
 public:
  pel::Ref<UISelector> selector;  ///< the one on this object when unset
  pel::LocalizedString descritorLow, descritorMedium, descritorHigh, descritorUltra;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void OnSelectionChange();
};
