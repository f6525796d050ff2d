// NetworkReachability on Linux: the interface list from getifaddrs.
#include "platform/app/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace pel {
namespace {

// Answers from an override if one is set, else from a kept result that is renewed by walking the
// system's interface list. The override leaves the kept result alone, so clearing it goes back to
// the normal timing. A negative `g_lastAsked` means that nothing has been asked yet.
std::optional<NetworkReachability> g_override;
NetworkReachability g_last = NetworkReachability::NotReachable;
double g_lastAsked = -1;

NetworkReachability AskSystem() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  NetworkReachability r = NetworkReachability::NotReachable;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // An interface may be listed without an address.
    if (!a->ifa_addr) continue;
    const int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = a->ifa_flags;
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
      r = NetworkReachability::ReachableViaLocalAreaNetwork;
      break;
    }
  }
  freeifaddrs(list);
  return r;
}

}  // namespace

NetworkReachability InternetReachability() {
  if (g_override) return *g_override;
  const double now = Time::realtimeSinceStartup();
  // Asked at 5.0, a call at 5.9 gets the kept answer and one at 6.0 asks again.
  if (g_lastAsked < 0 || now - g_lastAsked >= 1.0) {
    g_last = AskSystem();
    g_lastAsked = now;
  }
  return g_last;
}

void SetInternetReachabilityOverride(std::optional<NetworkReachability> value) { g_override = value; }

PEL_RESET_HOOK(network_reachability) {
  g_override.reset();
  g_lastAsked = -1;
}

}  // namespace pel
