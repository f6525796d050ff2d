// AndroidCustomAPI: receives the ad host's answers; a granted reward runs the island unlock asked for.
#pragma once
#include <string>

#include "platform/core/core.h"

class AndroidCustomAPI : public pel::Component {
 public:
  /// The object name the host sends its messages to.
  static constexpr const char* kObjectName = "AndroidCustomAPI";
  /// Never set; kept for host code that looks for it.
  static inline pel::Ref<AndroidCustomAPI> instance;

  /// A rewarded video was watched to the end: unlocks the island of the remembered id.
  void OnReward(const std::string& RewardFlag);
  /// The video failed or was cancelled: only logs.
  void OnFailure(const std::string& RewardFlag);
  void OnRewardCall(const std::string&) {}
  void OnTestCall(const std::string& str);

  /// Runs the island manager's unlock handler whose id ("Unlock2" ... "Unlock22") equals `id`;
  /// false when none does.
  static bool DispatchReward(const std::string& id);
};
