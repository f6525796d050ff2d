// UILeaderboardButton: switches its object off when no leaderboard client is present.
#include "services/ui_leaderboard_button.h"

#include "platform/content/registry.h"
#include "services/steam_integration.h"

void UILeaderboardButton::Awake() {
  if (!SteamIntegration::BClientPresent()) gameObject()->SetActive(false);
}

PEL_REGISTER_COMPONENT(UILeaderboardButton) {}
