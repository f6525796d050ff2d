// UILeaderboard: list or no-rank notice, then one row per entry around the player.
#include "services/ui_leaderboard.h"

#include "platform/content/registry.h"
#include "services/leaderboard_client.h"
#include "services/steam_integration.h"

void UILeaderboard::OnEnable() { UpdateDisplay(); }

void UILeaderboard::UpdateDisplay() {
  if (pel::GameObject* n = noServiceNotification.get()) n->SetActive(false);
  const SteamIntegration* steam = SteamIntegration::Singleton();
  const LeaderboardEntry_t player = steam ? steam->currentHighscoreEntry : LeaderboardEntry_t();
  const bool ranked = player.m_nScore > 0;
  if (pel::Transform* list = entryParent.get()) list->gameObject()->SetActive(ranked);
  if (pel::GameObject* n = noRankNotification.get()) n->SetActive(!ranked);

  entryUIs.clear();
  if (pel::Transform* list = entryParent.get())
    for (pel::Transform* child : list->children())
      if (UILeaderboardEntry* row = child->gameObject()->GetComponent<UILeaderboardEntry>()) entryUIs.push_back(row);
  if (static_cast<int>(entryUIs.size()) != entryCount) {
    pel::Log::Error("Highscore entry count does not match ui elements.");
    return;
  }
  // Without the service there are no names to ask for (the list is hidden anyway).
  LeaderboardClient* client = LeaderboardClient::Get();
  if (!steam || !client) return;
  for (int i = 0; i < entryCount; ++i) {
    const LeaderboardEntry_t& e = steam->currentHighscoreEntries5AroundPlayer[static_cast<size_t>(i)];
    UILeaderboardEntry* row = entryUIs[static_cast<size_t>(i)].get();
    // Near the top of the board fewer entries exist: their rows stay out of the list.
    const bool present = e.m_nGlobalRank > 0;
    row->gameObject()->SetActive(present);
    if (!present) continue;
    row->UpdateDisplay(std::to_string(e.m_nGlobalRank), client->GetFriendPersonaName(e.m_steamIDUser),
                       std::to_string(e.m_nScore), e.m_steamIDUser == player.m_steamIDUser);
  }
}

PEL_REGISTER_COMPONENT(UILeaderboard) {
  PEL_FIELD(entryParent);
  PEL_FIELD(noServiceNotification);
  PEL_FIELD(noRankNotification);
}
