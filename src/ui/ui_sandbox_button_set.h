// UISandboxButtonSet: one row of sandbox building buttons; hands each authored button its building.
#pragma once
#include <vector>

#include "platform/core/core.h"

class UISandboxButtonSet : public pel::Component {
 public:
  /// The row's buildings, one per child button, in child order.
  std::vector<pel::Ref<pel::GameObject>> liGoBuildings;

 protected:
  void Awake() override;
};
