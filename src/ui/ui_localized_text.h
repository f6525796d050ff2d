// UILocalizedText: sets its label's text from a localisation term, again when the language changes.
#pragma once
#include <string>

#include "platform/core/core.h"

class UILocalizedText : public pel::Component {
 public:
  /// The term, e.g. "Menu/Play".
  std::string strTerm;

  void Refresh();

 protected:
  void Awake() override;
  void OnEnable() override;
};
