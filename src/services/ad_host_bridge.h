// AdHostBridge: the host-side class behind the ad calls, made by its fully qualified class name.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// An instance of the host bridge class. The game only calls its static methods by name with
/// string arguments; answers come back as messages to a scene object (see HostMessages).
class AdHostBridge {
 public:
  virtual ~AdHostBridge() = default;
  /// Calls the host class's static method `method` with `args`.
  virtual void CallStatic(const std::string& method, const std::vector<std::string>& args) = 0;
  /// Called once a frame by the bridge, so a host can answer on the game's thread.
  virtual void Tick() {}
};

/// The host classes this build knows, by fully qualified name. Creating an unknown class fails
/// the way a failed reflection lookup would on the phone: no object and an error text.
class AdHostClasses {
 public:
  using Factory = std::function<std::unique_ptr<AdHostBridge>()>;
  static void Register(const std::string& className, Factory factory);
  static void Unregister(const std::string& className);
  /// A new instance (no constructor arguments), or null with `error` saying why.
  static std::unique_ptr<AdHostBridge> Create(const std::string& className, std::string& error);
};
