// PrivacyButton: the data-privacy button's hooks; this platform has no privacy page service.
#pragma once
#include <string>

#include "platform/core/core.h"

class PrivacyButton : public pel::Component {
 public:
  void OpenDataURL() {}
  void OpenPrivacySettings() {}
  /// Opens the page with the system's URL handler (web addresses only).
  void OnURLReceived(const std::string& url);
  static void OnFailure(const std::string& reason);
};
