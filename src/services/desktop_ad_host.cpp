// DesktopAdHost: answers rewarded videos one frame later; registered under its class name.
#include "services/desktop_ad_host.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "services/android_custom_api.h"
#include "services/host_messages.h"

void DesktopAdHost::CallStatic(const std::string& method, const std::vector<std::string>& args) {
  if (method != "showVideoAd") return;
  // Asked between frames, the coming frame is already the next one.
  const int64_t asked = pel::Engine::InFrame() ? pel::Time::frameCount : pel::Time::frameCount - 1;
  pending_.push_back({args.empty() ? std::string() : args[0], asked});
}

void DesktopAdHost::Tick() {
  const int64_t now = pel::Time::frameCount;
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->frame < now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pending& p : due) HostMessages::Send(AndroidCustomAPI::kObjectName, "OnReward", p.flag);
}

namespace {
struct Registrar {
  Registrar() {
    AdHostClasses::Register(DesktopAdHost::kClassName, [] { return std::make_unique<DesktopAdHost>(); });
  }
} registrar;
}  // namespace
