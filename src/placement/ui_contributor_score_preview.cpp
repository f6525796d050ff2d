// UIContributorScorePreview: setters that leave an unchanged text alone, so it is not laid out again.
#include "placement/ui_contributor_score_preview.h"

#include "feedback/feedback_manager.h"
#include "platform/content/registry.h"

// Passes text, colour and outline colour on to the label's text objects; a setter whose text
// object is missing does nothing.
void UIContributorScorePreview::SetText(const std::string& value) {
  if (pel::Text* t = scoreText.get(); t && t->text != value) t->text = value;
}

void UIContributorScorePreview::SetColor(const pel::Color& value) {
  if (pel::Text* t = scoreText.get()) t->color = value;
}

void UIContributorScorePreview::SetOutlineColor(const pel::Color& value) {
  pel::Text* t = outline.get();
  if (!t) return;
  t->outlineColor = value;
  // The width is applied again with each colour, equally in x and y; without a feedback manager
  // the outline keeps its current distance.
  if (const FeedbackManager* feedback = FeedbackManager::singleton.get()) {
    const float w = feedback->fScorePreviewOutlineWidth;
    t->SetOutlineDistance({w, w});
  }
}

PEL_REGISTER_COMPONENT(UIContributorScorePreview) {
  PEL_FIELD(scoreText);
  PEL_FIELD(outline);
}
