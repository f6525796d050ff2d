// UiScore: the flash, its fade and the score text.
#include "ui/ui_score.h"

#include <cstdio>

#include "game/local_game_manager.h"
#include "platform/content/registry.h"
#include "services/legacy_localization_manager.h"

// Keeps a single score display and rebuilds its text every frame. Awake destroys its own object if
// another instance holds the singleton; otherwise it records the text's colour as the one to fade
// back to and takes over the current score. Update tints the number when the score differs from
// the last one shown, and the tint travels in the string's colour tag, not in the text component's
// colour.
void UiScore::Awake() {
  if (singleton && singleton.get() != this) {
    pel::Destroy(gameObject());
    return;
  }
  singleton = this;
  tmpScoreDisplay = GetComponent<pel::Text>();
  if (pel::Text* t = tmpScoreDisplay.get()) colDefault = colCurrent = colFadeOrigin = t->color;
  // Created when its screen first shows, which may be long after a load: start on the score, not 0.
  ForceUpdateImmediate();
}

void UiScore::ForceUpdateImmediate() {
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  if (!gm) return;
  // Equal values are what keep the next Update from seeing a change and starting a flash.
  fTargetValue = fCurrentValue = static_cast<float>(gm->IScore());
}

std::string UiScore::HexRGB(const pel::Color& _col) {
  // The clamp holds each channel to two digits, so six digits and the terminator fit the buffer. A
  // colour of (1, 0.2, 0) gives FF3300.
  auto byte = [](float c) { return static_cast<unsigned>(pel::RoundToInt(pel::Clamp01(c) * 255.0f)); };
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", byte(_col.r), byte(_col.g), byte(_col.b));
  return hex;
}

std::string UiScore::Format(const pel::Color& _col, int _iScore, int _iNextPack) {
  return "<color=#" + HexRGB(_col) + ">" + std::to_string(_iScore) + "</color><font=" +
         LegacyLocalizationManager::LightFont + ">/" + std::to_string(_iNextPack);
}

void UiScore::Update() {
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  if (!gm) return;
  fTargetValue = static_cast<float>(gm->IScore());
  if (fCurrentValue != fTargetValue) {
    // A change during a running fade starts it over from the new tint.
    colCurrent = colFadeOrigin = fCurrentValue < fTargetValue ? colPositive : colNegative;
    fFadebackClock = fFadebackTime;
  }
  if (fFadebackClock > 0) {
    fFadebackClock -= pel::Time::deltaTime;
    // The ends are swapped because the clock runs down: with a fade time of 0.5, a clock of 0.5
    // gives the flash colour, 0.25 the halfway mix and 0 the default colour.
    colCurrent = pel::LerpColor(colFadeOrigin, colDefault, pel::InverseLerp(fFadebackTime, 0, fFadebackClock));
  }
  fCurrentValue = fTargetValue;
  if (pel::Text* t = tmpScoreDisplay.get())
    t->text = Format(colCurrent, static_cast<int>(fCurrentValue), gm->IRequiredScoreForNextPack());
}

PEL_REGISTER_COMPONENT(UiScore) {
  PEL_FIELD(fFadebackTime);
  PEL_FIELD(colPositive);
  PEL_FIELD(colNegative);
  PEL_METHOD(ForceUpdateImmediate);
}
