// IngameUIDisabler: in-game UI objects that content can hide and show together.
#pragma once
#include <vector>

#include "platform/core/core.h"

class IngameUIDisabler : public pel::Component {
 public:
  /// Every live disabler, in creation order.
  static inline std::vector<IngameUIDisabler*> liIngameUiDisabler;

  static void Enable();
  static void Disable();
  /// Authored calls reach the statics through any one instance.
  void EnableAll() { Enable(); }
  void DisableAll() { Disable(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};
