// AdHostClasses: the table of host bridge classes known to this build.
#include "services/ad_host_bridge.h"

#include <map>

namespace {
// Maps class names to factories and makes host bridges from them on request. The map is a
// function-local static, built on first use, so a registrar in another source file, such as
// DesktopAdHost's, can call Register during static initialization whatever the order of the files.
std::map<std::string, AdHostClasses::Factory>& Classes() {
  static std::map<std::string, AdHostClasses::Factory> classes;
  return classes;
}
}  // namespace

void AdHostClasses::Register(const std::string& className, Factory factory) { Classes()[className] = std::move(factory); }

void AdHostClasses::Unregister(const std::string& className) { Classes().erase(className); }

std::unique_ptr<AdHostBridge> AdHostClasses::Create(const std::string& className, std::string& error) {
  if (className.empty()) {
    error = "no host class name is set";
    return nullptr;
  }
  auto it = Classes().find(className);
  // A name registered with an empty Factory counts as not found, since calling an empty
  // std::function would throw.
  if (it == Classes().end() || !it->second) {
    error = "class not found: " + className;
    return nullptr;
  }
  std::unique_ptr<AdHostBridge> made = it->second();
  if (!made) error = "the constructor of " + className + " failed";
  return made;
}
