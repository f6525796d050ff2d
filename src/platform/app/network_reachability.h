// NetworkReachability: whether the device can reach the internet, and over what kind of network.
#pragma once
#include <optional>

namespace pel {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// What the system says: a local area network when an interface other than loopback is up,
/// running and has an address. Asked of the system at most once a second (the answer is kept).
NetworkReachability InternetReachability();
/// Tests fix the answer; nullopt asks the system again.
void SetInternetReachabilityOverride(std::optional<NetworkReachability> value);

}  // namespace pel
