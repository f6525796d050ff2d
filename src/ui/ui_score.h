// UiScore: the run's score with the next pack threshold, flashing on each change.
#pragma once
#include <string>

#include "platform/core/core.h"
#include "platform/ui/text.h"

/// The number follows the score at once; only its colour flashes (gains in colPositive,
/// losses in colNegative) and fades back over fFadebackTime.
class UiScore : public pel::Component {
 public:
  static inline pel::Ref<UiScore> singleton;
  static UiScore* Singleton() { return singleton.get(); }

  pel::Ref<pel::Text> tmpScoreDisplay;
  float fFadebackTime = 0.5f;
  pel::Color colPositive{1, 1, 1, 1};
  pel::Color colNegative{1, 1, 1, 1};
  /// The text's own colour at creation.
  pel::Color colDefault{1, 1, 1, 1};
  pel::Color colCurrent{1, 1, 1, 1};
  pel::Color colFadeOrigin{1, 1, 1, 1};
  float fCurrentValue = 0;
  float fTargetValue = 0;
  float fFadebackClock = 0;

  /// Shows the current score from the next frame on without a flash (after a load).
  void ForceUpdateImmediate();
  /// "<color=#RRGGBB>score</color><font=light>/threshold".
  static std::string Format(const pel::Color& _col, int _iScore, int _iNextPack);
  /// Six upper-case hex digits of a colour's red, green and blue.
  static std::string HexRGB(const pel::Color& _col);

 protected:
  void Awake() override;
  void Update() override;
};
