// UIGameOverScreen: counts the final score up when shown, next to the best score and the online rank.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/text.h"

class UIGameOverScreen : public pel::Component {
 public:
  /// Seconds the count-up takes.
  float fCurrentScoreCountTime = 1.0f;
  pel::Ref<pel::Text> tmpScoreDisplay;
  pel::Ref<pel::Text> tmpBestDisplay;
  pel::Ref<pel::Text> tmpRankDisplay;
  /// The value shown during the count-up.
  int iCurrentScore = 0;
  /// Shown while no online rank is known.
  static inline const char* const NO_RANK = "---";

  /// (Re)starts the count-up.
  void Activate();
  /// The lifetime best, which at game over already holds the finished run.
  static int GetHighscore();
  void SetScoreDisplay(int _iScore, int _iBestScore);
  /// The score shown at a share of the count-up: eased in and out, halves to even.
  static int IShownAt(int _iScore, float _t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  pel::Routine CountUp();
};
