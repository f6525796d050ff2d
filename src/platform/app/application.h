// Application: what the game asks of the platform around it (opening a web page).
#pragma once
#include <functional>
#include <string>

#include "platform/core/result.h"

namespace pel {

class Application {
 public:
  /// Opens a web page with the system's URL handler. Only http:// and https:// addresses with
  /// a host are passed on (no other scheme, no spaces or control characters): a link from
  /// content or a server never opens a local file or starts a program. Refusals are logged.
  static Status OpenURL(const std::string& url);
  /// True when OpenURL would pass the address on.
  static bool IsWebAddress(const std::string& url);
};

namespace detail {
/// The handler OpenURL hands accepted addresses to (SDL's, by default); tests put their own.
using UrlOpener = std::function<Status(const std::string& url)>;
void SetUrlOpener(UrlOpener opener);
}  // namespace detail

}  // namespace pel
