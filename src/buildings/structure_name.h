// StructureName: display name of a structure kind that is not a building.
#pragma once
#include "platform/core/core.h"
#include "platform/i18n/localized_string.h"

class StructureName : public pel::Component {
 public:
  /// Localised display name, used in building tooltips.
  pel::LocalizedString strStructureName;
};
