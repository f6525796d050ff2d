// UiProgressBar: the fill from the last to the next pack threshold, tinted while it moves.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/image.h"

class LocalGameManager;

class UiProgressBar : public pel::Component {
 public:
  static inline pel::Ref<UiProgressBar> singleton;

  pel::Ref<LocalGameManager> localGameManager;
  /// A filled image on the same object.
  pel::Ref<pel::Image> image;
  pel::Color colValueRising{1, 1, 1, 1};
  pel::Color colValueSinking{1, 1, 1, 1};
  float fFadebackTime = 0.5f;
  float fCurrentValue = 0;
  float fFadebackClock = 0;
  /// The image's colour at start.
  pel::Color colDefault{1, 1, 1, 1};
  pel::Color colCurrent{1, 1, 1, 1};
  pel::Color colFadeOrigin{1, 1, 1, 1};

  /// Where the score stands between the two thresholds, 0..1; 0 when they are equal.
  static float FValue(int _iScore, int _iLastPack, int _iNextPack);
  /// Fills to the current value at once, without a tint (after a load).
  void Jump();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  float FCurrent() const;
};
