// UILeaderboardEntry: one row of the leaderboard: place, name and score.
#pragma once
#include <string>

#include "platform/core/core.h"

namespace pel {
class Text;
class Image;
}  // namespace pel

class UILeaderboardEntry : public pel::Component {
 public:
  pel::Ref<pel::Text> rankUI;
  pel::Ref<pel::Text> usernameUI;
  pel::Ref<pel::Text> scoreUI;
  pel::Ref<pel::Image> background;
  pel::Color bgNormal{0.18f, 0.23f, 0.3f, 0.88f};
  pel::Color bgHighlighted{0.24f, 0.55f, 0.35f, 0.9f};

  void UpdateDisplay(const std::string& rank, const std::string& username, const std::string& score, bool isHighlighted);
};
