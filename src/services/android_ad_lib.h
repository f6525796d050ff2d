// AndroidAdLib: the game's side of the ad service: rewarded and full-screen videos, interstitials.
#pragma once
#include <memory>
#include <string>

#include "platform/core/core.h"
#include "services/ad_host_bridge.h"

/// One while the application runs (its object survives scene loads). Calls go to an instance of
/// the host bridge class named by strHostClassName; answers arrive at the object "AndroidCustomAPI".
class AndroidAdLib : public pel::Component {
 public:
  static inline pel::Ref<AndroidAdLib> _instance;
  /// The host object; null when its class could not be made (then every host call is skipped).
  std::unique_ptr<AdHostBridge> adLib;
  /// The device reaches the internet (renewed every frame).
  bool isKan = false;
  /// Unlock id of the last rewarded video asked for.
  std::string levelid;
  /// Fully qualified name of the host bridge class: a setting of the scene, not of the code.
  std::string strHostClassName;

  /// The registered bridge; registers the first active one in the scene when none is.
  static AndroidAdLib* Instance();

  void AdShowReward(const std::string& flag, const std::string& id);
  void showFullVideoAd(const std::string& flag);
  /// Shows an interstitial; the argument is not used.
  void AdShowFailed(const std::string& unused);
  /// True over a carrier data network or a local area network.
  bool IsNetworkReachability() const;
  void Init() {}

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
