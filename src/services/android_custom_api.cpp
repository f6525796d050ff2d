// AndroidCustomAPI: the reward dispatch by the bridge's remembered id and the answer logs.
#include "services/android_custom_api.h"

#include "islands/island_manager.h"
#include "platform/content/registry.h"
#include "services/android_ad_lib.h"

namespace {
// The host side's texts came to us garbled; only the word param survived.
const char* const kRewardText = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDparam";
const char* const kFailureText = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDparam";

void RunUnlock(IslandManager& m, int n) {
  switch (n) {
    case 2: m.load02(); break;
    case 3: m.load03(); break;
    case 4: m.load04(); break;
    case 5: m.load05(); break;
    case 6: m.load06(); break;
    case 7: m.load07(); break;
    case 8: m.load08(); break;
    case 9: m.load09(); break;
    case 10: m.load10(); break;
    case 11: m.load11(); break;
    case 12: m.load12(); break;
    case 13: m.load13(); break;
    case 14: m.load14(); break;
    case 15: m.load15(); break;
    case 16: m.load16(); break;
    case 17: m.load17(); break;
    case 18: m.load18(); break;
    case 19: m.load19(); break;
    case 20: m.load20(); break;
    case 21: m.load21(); break;
    case 22: m.load22(); break;
    default: break;
  }
}
}  // namespace

bool AndroidCustomAPI::DispatchReward(const std::string& id) {
  for (int n = 2; n <= IslandManager::kIslandCount; ++n) {
    if (id != "Unlock" + std::to_string(n)) continue;
    if (IslandManager* m = IslandManager::singleton.get()) RunUnlock(*m, n);
    return true;
  }
  return false;
}

void AndroidCustomAPI::OnReward(const std::string& RewardFlag) {
  // The remembered id alone decides; the flag the host echoes is not compared, and the id stays.
  AndroidAdLib* lib = AndroidAdLib::Instance();
  DispatchReward(lib ? lib->levelid : std::string());
  pel::Log::Info(kRewardText + RewardFlag);
}

void AndroidCustomAPI::OnFailure(const std::string& RewardFlag) { pel::Log::Info(kFailureText + RewardFlag); }

void AndroidCustomAPI::OnTestCall(const std::string&) { pel::Log::Info("succes testing"); }

PEL_REGISTER_COMPONENT(AndroidCustomAPI) {
  PEL_METHOD(OnReward);
  PEL_METHOD(OnFailure);
  PEL_METHOD(OnRewardCall);
  PEL_METHOD(OnTestCall);
}
