// CoinManager: singleton and settling all flights at once.
#include "feedback/coin_manager.h"

#include "game/local_game_manager.h"
#include "platform/content/registry.h"

void CoinManager::Awake() { singleton = this; }

void CoinManager::InstantlyFinishOffAllCoinTransitions() {
  if (LocalGameManager* gm = LocalGameManager::singleton.get()) gm->SetIScore(gm->IScore() + iCoinsInTransitionBalance);
  for (size_t i = liGoCurrentCointPrefabs.size(); i-- > 0;)
    if (pel::GameObject* coin = liGoCurrentCointPrefabs[i].get()) pel::Destroy(coin);
  liGoCurrentCointPrefabs.clear();
  StopAllRoutines();
  iCoinsInNegativeBarTransition = 0;
  iCoinsInTransitionBalance = 0;
  iCoinToBarFeedbacksRunning = 0;
  iCoinsInPositiveBarTransition = 0;
  bInPositiveCoinFeedback = false;
}

PEL_REGISTER_COMPONENT(CoinManager) { PEL_METHOD(InstantlyFinishOffAllCoinTransitions); }
