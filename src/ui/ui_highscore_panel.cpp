// UIHighscorePanel: gathering the best score and writing the line.
#include "ui/ui_highscore_panel.h"

#include "game/stats_manager.h"
#include "platform/content/registry.h"
#include "services/steam_integration.h"

namespace {

/// The player's own leaderboard entry; empty (score and rank 0) without the glue or its data.
LeaderboardEntry_t PlayersLeaderboardEntry() {
  // Returned by value, so callers read score and rank without checking for the integration
  // themselves.
  const SteamIntegration* steam = SteamIntegration::Singleton();
  return steam ? steam->currentHighscoreEntry : LeaderboardEntry_t();
}

}  // namespace

void UIHighscorePanel::Awake() {
  if (!textMesh) textMesh = GetComponent<pel::Text>();
}

void UIHighscorePanel::OnEnable() { UpdateData(); }

// Re-reads the rank and the localised labels every frame, so a rank that arrives late appears by
// itself. The buffered score changes only through UpdateData.
void UIHighscorePanel::Update() { UpdateUI(); }

void UIHighscorePanel::UpdateData() {
  // The largest of three scores wins: 1200 on the leaderboard, 1500 lifetime and 900 in the match
  // give 1500. The leaderboard value is merely the starting point, so a missing entry counts as 0.
  bufferedHighscore = PlayersLeaderboardEntry().m_nScore;
  if (StatsManager::statsGlobal.iHighscore > bufferedHighscore) bufferedHighscore = StatsManager::statsGlobal.iHighscore;
  if (StatsManager::statsMatch.iHighscore > bufferedHighscore) bufferedHighscore = StatsManager::statsMatch.iHighscore;
  UpdateUI();
}

void UIHighscorePanel::UpdateUI() {
  std::string rank = noRankIdentifier;
  const LeaderboardEntry_t entry = PlayersLeaderboardEntry();
  // Both values must be positive: a rank of 0 means no entry, and a score of 0 keeps the
  // placeholder even beside a valid rank.
  if (bufferedHighscore > 0 && entry.m_nGlobalRank > 0) rank = "#" + std::to_string(entry.m_nGlobalRank);
  SetText(std::to_string(bufferedHighscore), rank);
}

void UIHighscorePanel::SetText(const std::string& _strHighscore, const std::string& _strRank) {
  const std::string rank = _strRank.empty() ? noRankIdentifier : _strRank;
  const std::string light = fontTagLight.Get();
  // The tags are not closed; each holds until the next of its kind. The light tag is therefore
  // repeated after the score, and P_DEFAULT ends the large size that P_LARGE sets for the
  // separator.
  const std::string line = light + highscoreIdentifier.Get() + ": " + BOLD_FONT + _strHighscore + light + P_LARGE +
                           SPACE + "|" + SPACE + P_DEFAULT + onlineRankIdentifier.Get() + ": " + BOLD_FONT + rank;
  // Since this runs every frame, the text is assigned only when the line differs.
  if (pel::Text* t = textMesh.get())
    if (t->text != line) t->text = line;
}

PEL_REGISTER_COMPONENT(UIHighscorePanel) {
  PEL_FIELD(textMesh);
  PEL_FIELD(highscoreIdentifier);
  PEL_FIELD(onlineRankIdentifier);
  PEL_FIELD(noRankIdentifier);
  PEL_FIELD(fontTagLight);
  PEL_FIELD(fontTagBold);
  PEL_METHOD(UpdateData);
  PEL_METHOD(UpdateUI);
}
