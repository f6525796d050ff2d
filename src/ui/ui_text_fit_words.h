// UITextFitWords: a label whose longest word is wider than its rect gets a smaller font, so its
// wrapping never breaks inside a word ("Stonema / son").
#pragma once
#include <string>

#include "platform/core/core.h"

class UITextFitWords : public pel::Component {
 public:
  /// Never smaller than this.
  float fMinFontSize = 14;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  float fAuthoredSize = 0;
  std::string strFitted;
  float fFittedWidth = -1;
};
