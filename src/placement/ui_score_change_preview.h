// UiScoreChangePreview: the previewed score of the building being placed.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/text.h"

class UiScoreChangePreview : public pel::Component {
 public:
  pel::Ref<pel::Text> text;
  pel::Color colPositive{1, 1, 1, 1};
  pel::Color colNegative{1, 0.4f, 0.35f, 1};

  /// "+12", "0" or "-4": the sign shown only for gains.
  static std::string Format(int _iScore);

 protected:
  void Update() override;
};
