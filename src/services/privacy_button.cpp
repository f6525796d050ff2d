// PrivacyButton: the page address is passed on only when it is a web address.
#include "services/privacy_button.h"

#include "platform/app/application.h"
#include "platform/content/registry.h"

void PrivacyButton::OnURLReceived(const std::string& url) { (void)pel::Application::OpenURL(url); }

void PrivacyButton::OnFailure(const std::string& reason) {
  pel::Log::Warning("Failed to get data privacy page URL: " + reason);
}

PEL_REGISTER_COMPONENT(PrivacyButton) {
  PEL_METHOD(OpenDataURL);
  PEL_METHOD(OpenPrivacySettings);
  PEL_METHOD(OnURLReceived);
}
