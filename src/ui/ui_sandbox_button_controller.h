// UISandboxButtonController: cycles the sandbox's building button sets, one shown at a time.
#pragma once
#include <vector>

#include "platform/core/core.h"

class UISandboxButtonController : public pel::Component {
 public:
  /// At least one set (authored).
  std::vector<pel::Ref<pel::GameObject>> buttonSets;
  int index = 0;

  void IncreaseIndex();
  void DecreaseIndex();

 protected:
  void Start() override;

 private:
  void Apply();
};
