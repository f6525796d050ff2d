// UiBuildingButton: the bar button of one building kind.
#pragma once
#include "platform/core/core.h"
#include "platform/i18n/localized_string.h"

class UiBuildingButton : public pel::Component {
 public:
  /// The kind this button stands for (a template).
  pel::Ref<pel::GameObject> goResourceBuilding;
  /// The kind's display name, copied from the building.
  pel::LocalizedString buildingName;
  bool bPrewarm = true;
  int iBuildingSeed = -10000000;
  int iBuildingSeedNext = -10000000;

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};
