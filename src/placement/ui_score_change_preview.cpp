// UiScoreChangePreview: text and colour from the controller's preview each frame.
#include "placement/ui_score_change_preview.h"

#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"

// Writes the controller's previewed score into a text each frame and empties the text when no
// building is previewed. Format adds only the plus, since std::to_string already writes the minus.
std::string UiScoreChangePreview::Format(int _iScore) {
  return (_iScore > 0 ? "+" : "") + std::to_string(_iScore);
}

void UiScoreChangePreview::Update() {
  pel::Text* t = text.get();
  if (!t) return;
  const UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
  if (!controller || !controller->GoBuildingPreview()) {
    t->text.clear();
    return;
  }
  const int score = controller->IScorePreview();
  t->text = Format(score);
  // Zero falls on the positive side, so "0" appears in colPositive.
  t->color = score < 0 ? colNegative : colPositive;
}

PEL_REGISTER_COMPONENT(UiScoreChangePreview) {
  PEL_FIELD(text);
  PEL_FIELD(colPositive);
  PEL_FIELD(colNegative);
}
