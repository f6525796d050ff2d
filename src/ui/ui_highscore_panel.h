// UIHighscorePanel: the menu's line with the best score and the online rank.
#pragma once
#include <string>

#include "platform/core/core.h"
#include "platform/i18n/localized_string.h"
#include "platform/ui/text.h"

class UIHighscorePanel : public pel::Component {
 public:
  static inline const std::string LIGHT_FONT = "<font=OpenSans-Light SDF>";
  static inline const std::string BOLD_FONT = "<font=OpenSans-Bold SDF>";
  static inline const std::string SPACE = "<space=1em>";
  static inline const std::string P_DEFAULT = "<size=22>";
  static inline const std::string P_LARGE = "<size=35>";

  /// The rich text the line is written into (the text on the same object when not set).
  pel::Ref<pel::Text> textMesh;
  pel::LocalizedString highscoreIdentifier{"HIGH SCORE"};
  pel::LocalizedString onlineRankIdentifier{"ONLINE RANK"};
  std::string noRankIdentifier = "---";
  pel::LocalizedString fontTagLight{"Fonts/Font Tag Light"};
  pel::LocalizedString fontTagBold{"Fonts/Font Tag Bold"};
  int bufferedHighscore = 0;

  /// The best of the player's leaderboard score, the lifetime best and the run in progress.
  void UpdateData();
  void UpdateUI();
  void SetText(const std::string& _strHighscore, const std::string& _strRank);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};
