// UITooltip: the one tooltip panel that follows the pointer, with a header and a description.
#pragma once
#include <string>

#include "platform/core/core.h"

class UITooltip : public pel::Component {
 public:
  static inline pel::Ref<UITooltip> singleton;

  /// Requests the panel; it shows after the pop-up delay.
  void Enable(const std::string& _header, const std::string& _description);
  /// Requests the panel and shows it at once.
  void EnableImmediate(const std::string& _header, const std::string& _description);
  /// Hides the panel.
  void Disable();

 protected:
  void Awake() override;
};
