// DesktopAdHost: the host bridge of desktop builds, where no advertising service exists.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "services/ad_host_bridge.h"

/// Every rewarded video counts as watched: the reward message reaches the receiver in the next
/// frame, so an island opens when the player asks for it. Full-screen videos and interstitials
/// show nothing.
class DesktopAdHost : public AdHostBridge {
 public:
  static constexpr const char* kClassName = "org.pelvorin.desktop.DesktopAdHost";

  void CallStatic(const std::string& method, const std::vector<std::string>& args) override;
  void Tick() override;

 private:
  struct Pending {
    std::string flag;
    int64_t frame;
  };
  std::vector<Pending> pending_;
};
