// RecordingAdHost: a host bridge for tests that records every call and sends the answers a test asks for.
#pragma once
#include <string>
#include <vector>

#include "services/ad_host_bridge.h"
#include "services/android_custom_api.h"
#include "services/host_messages.h"

namespace pel::test {

class RecordingAdHost : public AdHostBridge {
 public:
  static constexpr const char* kClassName = "org.pelvorin.test.RecordingAdHost";
  struct Call {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const Call&) const = default;
  };
  /// Calls of every instance since the last Clear (the bridge owns the instance).
  static std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
  }
  static void Install() {
    Calls().clear();
    AdHostClasses::Register(kClassName, [] { return std::make_unique<RecordingAdHost>(); });
  }
  static void Uninstall() { AdHostClasses::Unregister(kClassName); }
  /// What the ad service would send back to the receiver.
  static bool Answer(const std::string& message, const std::string& arg) {
    return HostMessages::Send(AndroidCustomAPI::kObjectName, message, arg);
  }

  void CallStatic(const std::string& method, const std::vector<std::string>& args) override {
    Calls().push_back({method, args});
  }
};

}  // namespace pel::test
