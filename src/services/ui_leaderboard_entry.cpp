// UILeaderboardEntry: fills the row's texts and picks its background.
#include "services/ui_leaderboard_entry.h"

#include "platform/content/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// Writes one leaderboard row and tints its background by whether it is highlighted. Each unset
// reference is skipped, so a row lacking a label still fills the others. The "#" is added here, so
// callers pass bare digits: "12" shows as "#12".
void UILeaderboardEntry::UpdateDisplay(const std::string& rank, const std::string& username, const std::string& score,
                                       bool isHighlighted) {
  if (pel::Text* t = rankUI.get()) t->text = "#" + rank;
  if (pel::Text* t = usernameUI.get()) t->text = username;
  if (pel::Text* t = scoreUI.get()) t->text = score;
  if (pel::Image* bg = background.get()) bg->color = isHighlighted ? bgHighlighted : bgNormal;
}

PEL_REGISTER_COMPONENT(UILeaderboardEntry) {
  PEL_FIELD(rankUI);
  PEL_FIELD(usernameUI);
  PEL_FIELD(scoreUI);
  PEL_FIELD(background);
  PEL_FIELD(bgNormal);
  PEL_FIELD(bgHighlighted);
}
