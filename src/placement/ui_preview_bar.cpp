// UIPreviewBar: the fill heads for the previewed progress and eases there.
#include "placement/ui_preview_bar.h"

#include "game/local_game_manager.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"

// Moves a fill image towards the pack progress that the score plus the previewed score would
// reach. With score 30, preview 10 and thresholds 20 and 60, FTarget gives (40 - 20) / (60 - 20) =
// 0.5; results outside 0 to 1 are clamped.
float UIPreviewBar::FTarget(int _iScore, int _iPreview, int _iLast, int _iNext) {
  return pel::Clamp01(pel::InverseLerp(static_cast<float>(_iLast), static_cast<float>(_iNext),
                                       static_cast<float>(_iScore + _iPreview)));
}

void UIPreviewBar::Update() {
  pel::Image* img = imgTarget.get();
  if (!img) return;
  const UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  // Stays 0 when no building is previewed, so the fill drains back at the same limited speed.
  float target = 0;
  if (controller && gm && controller->GoBuildingPreview())
    target = FTarget(gm->IScore(), controller->IScorePreview(), gm->IRequiredScoreForLastPack(), gm->IRequiredScoreForNextPack());
  img->fillAmount = pel::MoveTowards(img->fillAmount, target, kFillSpeed * pel::Time::deltaTime);
}

PEL_REGISTER_COMPONENT(UIPreviewBar) { PEL_FIELD(imgTarget); }
