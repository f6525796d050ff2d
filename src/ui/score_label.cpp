// ScoreLabel: rewrites the label when the score changed.
#include "ui/score_label.h"

#include "game/local_game_manager.h"
#include "platform/content/registry.h"

// Polls the score and rewrites the text only when it differs from the last one shown, which starts
// at -1 so that a score of 0 is still written.
void ScoreLabel::LateUpdate() {
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  pel::Text* text = txtScore ? txtScore.get() : GetComponent<pel::Text>();
  if (!gm || !text) return;
  const int score = gm->IScore();
  if (score == iShown_) return;
  iShown_ = score;
  std::string s = strFormat;
  const size_t at = s.find("{0}");
  // A format without the placeholder is dropped whole, leaving the bare number.
  if (at == std::string::npos) s = std::to_string(score);
  else s.replace(at, 3, std::to_string(score));
  text->text = s;
}

PEL_REGISTER_COMPONENT(ScoreLabel) {
  PEL_FIELD(txtScore);
  PEL_FIELD(strFormat);
}
