// Application::OpenURL: web addresses only, through SDL's URL opener.
#include "platform/app/application.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <string_view>

#include "platform/core/log.h"

namespace pel {
namespace {
// Checks an address and, if it passes, hands it to a replaceable opener, which is SDL's until
// another is set. OpenURL asks IsWebAddress first, so a refused address never reaches the opener.
// Refusals and opener failures are both logged and returned as a failed Status.
Status SdlOpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) return Status::Fail(std::string("cannot open ") + url + ": " + SDL_GetError());
  return Status::Ok();
}
detail::UrlOpener& Opener() {
  static detail::UrlOpener opener = SdlOpenUrl;
  return opener;
}
// Only `s` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool Application::IsWebAddress(const std::string& url) {
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) rest = 8;
  else if (StartsWithNoCase(url, "http://")) rest = 7;
  else return false;
  if (url.size() > 2048) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  // A host must follow: not empty, not a path, not credentials with nothing after them.
  size_t end = url.find_first_of("/?#", rest);
  std::string authority = url.substr(rest, end == std::string::npos ? std::string::npos : end - rest);
  size_t at = authority.rfind('@');
  std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host[0] != ':';
}

Status Application::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("[app] not opening \"" + url.substr(0, 200) + "\": only http and https addresses are opened");
    return Status::Fail("not a web address: " + url.substr(0, 200));
  }
  Status s = Opener()(url);
  if (!s) Log::Warning("[app] " + s.error());
  return s;
}

// An empty function brings SDL's opener back.
void detail::SetUrlOpener(UrlOpener opener) { Opener() = opener ? std::move(opener) : SdlOpenUrl; }

}  // namespace pel
