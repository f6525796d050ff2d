// UiProgressBar: value, jump and the tint that fades back.
#include "ui/ui_progress_bar.h"

#include "game/local_game_manager.h"
#include "platform/content/registry.h"

void UiProgressBar::Awake() {
  singleton = this;
  // Taken here as well as at start: a load may ask for a jump before the first frame.
  image = GetComponent<pel::Image>();
  if (pel::Image* img = image.get()) colDefault = colCurrent = colFadeOrigin = img->color;
  // Created when its screen first shows, which may be long after a load: start full, untinted.
  Jump();
}

void UiProgressBar::Start() {
  localGameManager = LocalGameManager::singleton;
  image = GetComponent<pel::Image>();
  if (pel::Image* img = image.get()) colDefault = img->color;
}

float UiProgressBar::FValue(int _iScore, int _iLastPack, int _iNextPack) {
  return pel::InverseLerp(static_cast<float>(_iLastPack), static_cast<float>(_iNextPack), static_cast<float>(_iScore));
}

float UiProgressBar::FCurrent() const {
  const LocalGameManager* gm = localGameManager ? localGameManager.get() : LocalGameManager::singleton.get();
  return gm ? FValue(gm->IScore(), gm->IRequiredScoreForLastPack(), gm->IRequiredScoreForNextPack()) : 0.0f;
}

void UiProgressBar::Jump() {
  fCurrentValue = FCurrent();
  if (pel::Image* img = image.get()) img->fillAmount = fCurrentValue;
}

void UiProgressBar::Update() {
  pel::Image* img = image.get();
  if (!img) return;
  const float v = FCurrent();
  if (v != fCurrentValue) {
    colCurrent = colFadeOrigin = v > fCurrentValue ? colValueRising : colValueSinking;
    fFadebackClock = fFadebackTime;
    fCurrentValue = v;
    img->fillAmount = v;
  }
  if (fFadebackClock > 0) {
    fFadebackClock -= pel::Time::deltaTime;
    colCurrent = pel::LerpColor(colFadeOrigin, colDefault, pel::InverseLerp(fFadebackTime, 0, fFadebackClock));
    img->color = colCurrent;
  }
}

PEL_REGISTER_COMPONENT(UiProgressBar) {
  PEL_FIELD(colValueRising);
  PEL_FIELD(colValueSinking);
  PEL_FIELD(fFadebackTime);
  PEL_METHOD(Jump);
}
