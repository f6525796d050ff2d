// CoinManager: score coins flying between buildings and the score display, and the score still on its way.
#pragma once
#include <vector>

#include "buildings/score_contributor_data.h"
#include "platform/core/core.h"

class UiBuildingButtonManager;

class CoinManager : public pel::Component {
 public:
  static inline pel::Ref<CoinManager> singleton;
  static CoinManager* Singleton() { return singleton.get(); }

  /// A coin credited one point.
  static inline pel::Event<> eventOnCoinGather;
  /// A negative coin took one point.
  static inline pel::Event<> eventOnCoinSpend;
  /// One spawn step of positive coins.
  static inline pel::Event<> eventOnPositiveCoinSpawn;

  // Authored.
  pel::Ref<pel::GameObject> goCoinParticlePrefab;
  pel::Ref<pel::GameObject> goCNegativeCoinParticlePrefab;
  /// Anchor of the score bar on the UI canvas.
  pel::Ref<pel::Transform> transCoinTargetPosInUI;
  /// Extra depth (world units, away from the UI camera) of the bar coins' target behind the anchor.
  float fCoinTargetYOffet = 0;
  /// Height of the arc added to flights between buildings.
  float fCoinToBuildingYOffset = 0.5f;
  /// Seconds.
  float fCoinToBarTime = 0;
  float fCointToBuildingTime = 0;
  float fCoinSpawnInterval = 0;
  pel::Curve acCoinToBarXZ;
  pel::Curve acCoinToBarY;
  pel::Curve acCoinToBuilding;
  pel::Curve acCoinToBuildingY;
  pel::Curve acCoinFromBarY;

  // Run state.
  /// World point the bar coins fly to, renewed every frame.
  pel::Vector3 v3CoinTargetPosition{0, 0, 0};
  /// Feedback routines that have not yet finished spawning their bar coins.
  int iCoinToBarFeedbacksRunning = 0;
  int iCoinsInPositiveBarTransition = 0;
  int iCoinsInNegativeBarTransition = 0;
  /// Signed score not yet credited (positive: still to add; negative: still to take).
  int iCoinsInTransitionBalance = 0;
  /// After a positive bar coin arrives: whether others are still on their way.
  bool bInPositiveCoinFeedback = false;
  pel::Ref<UiBuildingButtonManager> UiBBM;
  /// Every coin object alive.
  std::vector<pel::Ref<pel::GameObject>> liGoCurrentCointPrefabs;

  bool BCoinBarFeedbackRunning() const { return iCoinToBarFeedbacksRunning > 0; }
  bool BInPositiveCoinFeedback() const { return bInPositiveCoinFeedback; }
  int IGetCoinTransitionBalance() const { return iCoinsInTransitionBalance; }

  /// Books the controller's previewed score as coins (not in sandbox mode).
  void SpawnCoinsOnBuildingPlace();
  /// One placement's coins; the balance includes the amount as soon as this returns.
  pel::Routine SpawnCoinFeedback(int _iCoinAmount, pel::Ref<pel::Transform> _transPlacedBuilding,
                                 std::vector<ScoreContributorData> _liContributors);
  /// One coin's flight; a target that disappears ends the flight as if it had arrived.
  pel::Routine MoveCoin(pel::Ref<pel::Transform> _transCoin, pel::Ref<pel::Transform> _transTarget, float _fToTargetTime,
                        const pel::Curve* _acX, const pel::Curve* _acY, const pel::Curve* _acZ, bool bIncreaseScore,
                        bool bBarTransition, const pel::Curve* coinYModifierCurve);
  /// Settles every coin flight at once: books the balance into the score and drops the coins.
  void InstantlyFinishOffAllCoinTransitions();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  pel::Transform* SpawnCoin(const pel::Ref<pel::GameObject>& prefab, const pel::Vector3& position);
  void UpdateTargetPosition();
};
