// AndroidAdLib: host object creation, the three host calls and the network flag.
#include "services/android_ad_lib.h"

#include "platform/app/network_reachability.h"
#include "platform/content/registry.h"
#include "platform/core/scene.h"

// Forwards ad requests to the host object that Start makes from strHostClassName, and renews the
// network flag each frame. A request that comes before Start, or after creation failed, finds
// adLib null and is dropped.
AndroidAdLib* AndroidAdLib::Instance() {
  // The scene is searched only while the reference is empty. The result can still be null, so
  // callers check it.
  if (!_instance) _instance = pel::FindObjectOfType<AndroidAdLib>();
  return _instance.get();
}

void AndroidAdLib::Awake() { pel::DontDestroyOnLoad(gameObject()); }

void AndroidAdLib::Start() {
  std::string error;
  adLib = AdHostClasses::Create(strHostClassName, error);
  if (adLib)
    pel::Log::Info("安卓2.0sdk反射成功");
  else
    pel::Log::Warning("安卓2.0sdk反射异常：" + error);
}

void AndroidAdLib::Update() {
  isKan = IsNetworkReachability();
  // DesktopAdHost sends its waiting rewards from Tick, so without this call they would never
  // arrive.
  if (adLib) adLib->Tick();
}

bool AndroidAdLib::IsNetworkReachability() const {
  const pel::NetworkReachability r = pel::InternetReachability();
  return r == pel::NetworkReachability::ReachableViaCarrierDataNetwork ||
         r == pel::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void AndroidAdLib::AdShowReward(const std::string& flag, const std::string& id) {
  // Stored before the host is called, because AndroidCustomAPI::OnReward picks the unlock by
  // levelid and not by the flag.
  levelid = id;
  if (!adLib) return;
  pel::Log::Info("调了激励视频，传入参数是" + flag);
  adLib->CallStatic("showVideoAd", {flag});
}

void AndroidAdLib::showFullVideoAd(const std::string& flag) {
  if (!adLib) return;
  pel::Log::Info("调了全屏视频，传入参数是" + flag);
  adLib->CallStatic("showFullVideoAd", {flag});
}

void AndroidAdLib::AdShowFailed(const std::string&) {
  if (!adLib) return;
  pel::Log::Info("调了插屏");
  adLib->CallStatic("showLog", {});
}

PEL_REGISTER_COMPONENT(AndroidAdLib) {
  PEL_FIELD(strHostClassName);
  PEL_METHOD(showFullVideoAd);
  PEL_METHOD(AdShowFailed);
  PEL_METHOD(Init);
}
