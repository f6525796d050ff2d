// ScoreLabel: shows the run's score as it grows coin by coin (a plain label until the score display lands).
#pragma once
#include "platform/core/core.h"
#include "platform/ui/text.h"

class ScoreLabel : public pel::Component {
 public:
  pel::Ref<pel::Text> txtScore;
  /// The label's text; "{0}" stands for the score.
  std::string strFormat = "{0}";

 protected:
  void LateUpdate() override;

 private:
  int iShown_ = -1;
};
