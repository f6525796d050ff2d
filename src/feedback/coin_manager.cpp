// CoinManager: the coin routines, the bar target and settling everything at once.
#include "feedback/coin_manager.h"

#include "game/local_game_manager.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/ui/ui_camera_space_helper.h"

namespace {

// Turns the score of a placed building into flying coins and credits the score as they go. A
// placement starts one SpawnCoinFeedback routine, which starts a MoveCoin routine per coin. The
// full amount is booked in iCoinsInTransitionBalance first; each later credit changes the score
// and takes the same amount out of the balance. InstantlyFinishOffAllCoinTransitions depends on
// that: adding the remaining balance gives the final score whatever is still in flight. The bar
// target is recomputed each frame and shared by the coins that fly to or start from the bar.
float Interpolate(float a, float b, const pel::Curve* curve, float t) {
  const float v = curve ? pel::Clamp01(curve->Evaluate(t)) : t;
  return a + (b - a) * v;
}

void AddScore(int delta) {
  // Without a game manager the points are dropped, though callers still adjust the balance.
  if (LocalGameManager* gm = LocalGameManager::singleton.get()) gm->SetIScore(gm->IScore() + delta);
}

}  // namespace

PEL_RESET_HOOK(coin_manager) {
  CoinManager::eventOnCoinGather = pel::Event<>();
  CoinManager::eventOnCoinSpend = pel::Event<>();
  CoinManager::eventOnPositiveCoinSpawn = pel::Event<>();
}

void CoinManager::Awake() {
  if (singleton && singleton.get() != this) {
    pel::Destroy(this);
    return;
  }
  singleton = this;
  // Fresh events drop earlier listeners, so a listener has to subscribe after this Awake has run.
  eventOnCoinGather = pel::Event<>();
  eventOnCoinSpend = pel::Event<>();
  eventOnPositiveCoinSpawn = pel::Event<>();
}

void CoinManager::Start() {
  UiBBM = UiBuildingButtonManager::singleton;
  if (UiBuildingButtonManager* controller = UiBBM.get())
    controller->eventOnBuildingPlace.Add(this, [this] { SpawnCoinsOnBuildingPlace(); });
  UpdateTargetPosition();
}

void CoinManager::Update() { UpdateTargetPosition(); }

void CoinManager::UpdateTargetPosition() {
  const pel::Transform* anchor = transCoinTargetPosInUI.get();
  if (!anchor) return;
  const pel::Vector3 s = pel::UICameraSpaceHelper::CanvasPointToScreenPoint(anchor->position());
  // The z of a screen point is its depth, so the offset goes in between the two conversions and
  // pushes the target back without moving it on screen.
  v3CoinTargetPosition = pel::UICameraSpaceHelper::ScreenPointToCanvasPointUnscaledZ(s + pel::Vector3(0, 0, fCoinTargetYOffet));
}

void CoinManager::SpawnCoinsOnBuildingPlace() {
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  if (gm && gm->GameMode() == LocalGameManager::EGameMode::Sandbox) return;
  UiBuildingButtonManager* controller = UiBBM ? UiBBM.get() : UiBuildingButtonManager::singleton.get();
  if (!controller) return;
  pel::GameObject* preview = controller->GoBuildingPreview();
  // The routine takes the contributor list by value and so keeps its own copy for the seconds it
  // runs, while the controller goes on to the next preview.
  StartRoutine(SpawnCoinFeedback(controller->IScorePreview(), preview ? preview->transform() : nullptr,
                                 controller->LiScoreContributorsPreview()));
}

pel::Transform* CoinManager::SpawnCoin(const pel::Ref<pel::GameObject>& prefab, const pel::Vector3& position) {
  pel::GameObject* coin = prefab ? pel::Instantiate(prefab.get(), position, pel::IdentityRotation())
                                 : pel::GameObject::Create("Coin");
  if (!prefab) coin->transform()->SetPosition(position);
  // Listed so that InstantlyFinishOffAllCoinTransitions can find every coin whose flight it cuts
  // short.
  liGoCurrentCointPrefabs.push_back(coin);
  return coin->transform();
}

pel::Routine CoinManager::SpawnCoinFeedback(int _iCoinAmount, pel::Ref<pel::Transform> _transPlacedBuilding,
                                            std::vector<ScoreContributorData> _liContributors) {
  ++iCoinToBarFeedbacksRunning;
  // The whole amount is booked before the first wait, so the balance already covers coins that
  // have not been spawned yet.
  iCoinsInTransitionBalance += _iCoinAmount;
  const float interval = fCoinSpawnInterval;
  const float toBuilding = fCointToBuildingTime;
  const float toBar = fCoinToBarTime;

  // Coins from each liked neighbour into the building, one per pass and point.
  bool anyContributor = false;
  // Pass n spawns a coin for each contributor worth more than n. Contributions of 3 and 1 give
  // passes of 2, 1 and 1 coins; the fourth pass spawns none and ends the loop.
  for (int n = 0;; ++n) {
    bool spawned = false;
    for (const ScoreContributorData& c : _liContributors) {
      if (c.iScoreContribution <= n || !c.trans) continue;
      pel::Transform* coin = SpawnCoin(goCoinParticlePrefab, c.trans->position());
      // The curves are passed as pointers to members of this component, so they must stay in place
      // while a flight runs.
      StartRoutine(MoveCoin(coin, _transPlacedBuilding, toBuilding, &acCoinToBuilding, &acCoinToBuilding,
                            &acCoinToBuilding, false, false, &acCoinToBuildingY));
      spawned = true;
      anyContributor = true;
    }
    eventOnPositiveCoinSpawn.Invoke();
    co_await pel::Wait::Seconds(interval);
    if (!spawned) break;
  }
  // Lets the last incoming coin reach the building before coins leave it for the bar.
  if (anyContributor) co_await pel::Wait::Seconds(toBuilding);

  if (_iCoinAmount > 0) {
    for (int k = 1; k <= _iCoinAmount; ++k) {
      eventOnPositiveCoinSpawn.Invoke();
      if (!_transPlacedBuilding) {
        // The building went before all its coins left: what they carried is credited now, or the
        // game-over check would wait for them for ever.
        const int rest = _iCoinAmount - k + 1;
        // With an amount of 5 and the building gone at k = 3, rest is 3. The two coins already
        // flying are left out, because each credits its own point on arrival.
        iCoinsInTransitionBalance -= rest;
        AddScore(rest);
        break;
      }
      pel::Transform* coin = SpawnCoin(goCoinParticlePrefab, _transPlacedBuilding->position());
      ++iCoinsInPositiveBarTransition;
      StartRoutine(MoveCoin(coin, transCoinTargetPosInUI, toBar, &acCoinToBarXZ, &acCoinToBarY, &acCoinToBarXZ, true,
                            true, nullptr));
      co_await pel::Wait::Seconds(interval);
    }
  } else if (_iCoinAmount < 0) {
    for (int k = 0; k < -_iCoinAmount; ++k) {
      // A loss is taken when the coin leaves the bar, not when it lands: a balance of -3 becomes
      // -2 as the score drops by 1. MoveCoin therefore gets false for bIncreaseScore here.
      ++iCoinsInTransitionBalance;
      AddScore(-1);
      eventOnCoinSpend.Invoke();
      pel::Transform* coin = SpawnCoin(goCNegativeCoinParticlePrefab, v3CoinTargetPosition);
      ++iCoinsInNegativeBarTransition;
      StartRoutine(MoveCoin(coin, _transPlacedBuilding, toBar, &acCoinToBarXZ, &acCoinFromBarY, &acCoinToBarXZ, false,
                            true, nullptr));
      co_await pel::Wait::Seconds(interval);
    }
  }
  // Counts down once the bar coins are spawned, not once they have landed; the wait after it gives
  // the last one its flight time.
  --iCoinToBarFeedbacksRunning;
  co_await pel::Wait::Seconds(toBar);

  // Coins out of the building to each disliked neighbour.
  for (int n = 0;; --n) {
    // Mirrors the first loop with n counting down: a contribution of -2 spawns a coin at n = 0 and
    // at n = -1, then is skipped at n = -2.
    bool spawned = false;
    for (const ScoreContributorData& c : _liContributors) {
      // A building that is gone leaves spawned false, which also ends the outer loop.
      if (!_transPlacedBuilding) break;
      if (c.iScoreContribution >= n || !c.trans) continue;
      pel::Transform* coin = SpawnCoin(goCNegativeCoinParticlePrefab, _transPlacedBuilding->position());
      StartRoutine(MoveCoin(coin, c.trans, toBuilding, &acCoinToBuilding, &acCoinToBuilding, &acCoinToBuilding, false,
                            false, &acCoinToBuildingY));
      spawned = true;
    }
    co_await pel::Wait::Seconds(interval);
    if (!spawned) break;
  }
}

pel::Routine CoinManager::MoveCoin(pel::Ref<pel::Transform> _transCoin, pel::Ref<pel::Transform> _transTarget,
                                   float _fToTargetTime, const pel::Curve* _acX, const pel::Curve* _acY,
                                   const pel::Curve* _acZ, bool bIncreaseScore, bool bBarTransition,
                                   const pel::Curve* coinYModifierCurve) {
  const pel::Vector3 origin = _transCoin ? _transCoin->position() : pel::Vector3(0, 0, 0);
  // Coins for the bar steer to the recomputed target point instead of the anchor's own position.
  const bool toBar = _transTarget && _transTarget == transCoinTargetPosInUI;
  float timer = 0;
  // A flight time of 0 skips the loop, so the division below never sees it and the coin counts as
  // arrived at once.
  while (timer < _fToTargetTime) {
    timer += pel::Time::deltaTime;
    const float t = pel::Clamp01(timer / _fToTargetTime);
    // Leaves only the loop: the credit and the counters below must still run, or the balance would
    // never return to 0.
    if (!_transTarget) break;
    const pel::Vector3 target = toBar ? v3CoinTargetPosition : _transTarget->position();
    pel::Vector3 p(Interpolate(origin.x, target.x, _acX, t), Interpolate(origin.y, target.y, _acY, t),
                   Interpolate(origin.z, target.z, _acZ, t));
    if (coinYModifierCurve) p.y += coinYModifierCurve->Evaluate(t) * fCoinToBuildingYOffset;
    if (_transCoin) _transCoin->SetPosition(p);
    co_await pel::Wait::Frame();
  }
  if (bIncreaseScore) {
    // Balance and score are both updated before the event, so a listener reads matching values.
    --iCoinsInTransitionBalance;
    AddScore(1);
    eventOnCoinGather.Invoke();
  }
  if (pel::Transform* coin = _transCoin.get()) {
    pel::GameObject* go = coin->gameObject();
    std::erase_if(liGoCurrentCointPrefabs, [go](const pel::Ref<pel::GameObject>& r) { return r.unchecked() == go; });
    pel::Destroy(go);
  }
  if (bBarTransition) {
    if (bIncreaseScore) {
      --iCoinsInPositiveBarTransition;
      // Recomputed only when a positive coin arrives: with three in flight, the first arrival
      // leaves 2 and sets it, and the last leaves 0 and clears it.
      bInPositiveCoinFeedback = iCoinsInPositiveBarTransition > 0;
    } else {
      --iCoinsInNegativeBarTransition;
    }
  }
}

void CoinManager::InstantlyFinishOffAllCoinTransitions() {
  // Has to come before the balance is zeroed. Points already credited have left the balance, so
  // none is added twice.
  AddScore(iCoinsInTransitionBalance);
  for (size_t i = liGoCurrentCointPrefabs.size(); i-- > 0;)
    if (pel::GameObject* coin = liGoCurrentCointPrefabs[i].get()) pel::Destroy(coin);
  liGoCurrentCointPrefabs.clear();
  // Stopped flights can no longer credit their point, and they never reach their own decrements,
  // which is why the counters are zeroed by hand below.
  StopAllRoutines();
  iCoinsInNegativeBarTransition = 0;
  iCoinsInTransitionBalance = 0;
  iCoinToBarFeedbacksRunning = 0;
  iCoinsInPositiveBarTransition = 0;
  bInPositiveCoinFeedback = false;
}

// Only authored members are listed; the counters and the balance start from their in-class values.
PEL_REGISTER_COMPONENT(CoinManager) {
  PEL_FIELD(goCoinParticlePrefab);
  PEL_FIELD(goCNegativeCoinParticlePrefab);
  PEL_FIELD(transCoinTargetPosInUI);
  PEL_FIELD(fCoinTargetYOffet);
  PEL_FIELD(fCoinToBuildingYOffset);
  PEL_FIELD(fCoinToBarTime);
  PEL_FIELD(fCointToBuildingTime);
  PEL_FIELD(fCoinSpawnInterval);
  PEL_FIELD(acCoinToBarXZ);
  PEL_FIELD(acCoinToBarY);
  PEL_FIELD(acCoinToBuilding);
  PEL_FIELD(acCoinToBuildingY);
  PEL_FIELD(acCoinFromBarY);
  PEL_METHOD(SpawnCoinsOnBuildingPlace);
  PEL_METHOD(InstantlyFinishOffAllCoinTransitions);
}
