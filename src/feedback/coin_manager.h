// CoinManager: score coins flying between buildings and the score display.
#pragma once
#include <vector>

#include "platform/core/core.h"

class CoinManager : public pel::Component {
 public:
  static inline pel::Ref<CoinManager> singleton;
  static CoinManager* Singleton() { return singleton.get(); }

  /// Feedback routines that have not yet finished spawning their bar coins.
  int iCoinToBarFeedbacksRunning = 0;
  int iCoinsInPositiveBarTransition = 0;
  int iCoinsInNegativeBarTransition = 0;
  /// Signed score not yet credited (positive: still to add; negative: still to take).
  int iCoinsInTransitionBalance = 0;
  bool bInPositiveCoinFeedback = false;
  /// Every coin object alive.
  std::vector<pel::Ref<pel::GameObject>> liGoCurrentCointPrefabs;

  bool BCoinBarFeedbackRunning() const { return iCoinToBarFeedbacksRunning > 0; }
  bool BInPositiveCoinFeedback() const { return bInPositiveCoinFeedback; }
  int IGetCoinTransitionBalance() const { return iCoinsInTransitionBalance; }

  /// Settles every coin flight at once: books the balance into the score and drops the coins.
  void InstantlyFinishOffAllCoinTransitions();

 protected:
  void Awake() override;
};
