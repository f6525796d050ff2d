// UIGameOverScreen: the count-up routine and the three texts.
#include "ui/ui_game_over_screen.h"

#include "game/local_game_manager.h"
#include "game/stats_manager.h"
#include "platform/content/registry.h"

// Counts the score up over fCurrentScoreCountTime seconds, then leaves the exact value on display.
// Enabling starts the routine through Activate if the game manager exists, and disabling stops it,
// so each showing begins the count again.
void UIGameOverScreen::OnEnable() {
  if (LocalGameManager::singleton) Activate();
}

void UIGameOverScreen::OnDisable() { StopAllRoutines(); }

void UIGameOverScreen::Activate() {
  // Without this, a second call would leave two counts writing to the same texts.
  StopAllRoutines();
  StartRoutine(CountUp());
}

int UIGameOverScreen::GetHighscore() { return StatsManager::statsGlobal.iHighscore; }

int UIGameOverScreen::IShownAt(int _iScore, float _t) {
  const float t = pel::Clamp01(_t);
  // Slow at both ends, fastest in the middle: a score of 200 at t = 0.25 gives 200 * 0.15625 =
  // 31.25, shown as 31.
  const float eased = static_cast<float>(_iScore) * (3 * t * t - 2 * t * t * t);
  return pel::RoundToInt(eased);
}

void UIGameOverScreen::SetScoreDisplay(int _iScore, int _iBestScore) {
  if (pel::Text* t = tmpScoreDisplay.get()) t->text = std::to_string(_iScore);
  if (pel::Text* t = tmpBestDisplay.get()) t->text = std::to_string(_iBestScore);
  if (pel::Text* t = tmpRankDisplay.get()) t->text = NO_RANK;
}

pel::Routine UIGameOverScreen::CountUp() {
  float timer = 0;
  while (timer < fCurrentScoreCountTime) {
    timer += pel::Time::deltaTime;
    // Looked up again on each pass because the routine spans frames; without a manager the score
    // counts as 0.
    const LocalGameManager* gm = LocalGameManager::singleton.get();
    iCurrentScore = IShownAt(gm ? gm->IScore() : 0, pel::InverseLerp(0, fCurrentScoreCountTime, timer));
    SetScoreDisplay(iCurrentScore, GetHighscore());
    co_await pel::Wait::Frame();
  }
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  // Writes the integer score without the float easing. This also covers a count time of zero or
  // less, where the loop body never runs.
  iCurrentScore = gm ? gm->IScore() : 0;
  SetScoreDisplay(iCurrentScore, GetHighscore());
}

PEL_REGISTER_COMPONENT(UIGameOverScreen) {
  PEL_FIELD(fCurrentScoreCountTime);
  PEL_FIELD(tmpScoreDisplay);
  PEL_FIELD(tmpBestDisplay);
  PEL_FIELD(tmpRankDisplay);
  PEL_METHOD(Activate);
}
