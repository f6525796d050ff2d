// LocalizedString: a term name, resolved in the current language when read.
#pragma once
#include <string>

namespace pel {

struct LocalizedString {
  std::string term;

  LocalizedString() = default;
  LocalizedString(std::string t) : term(std::move(t)) {}
  LocalizedString(const char* t) : term(t) {}
  /// The term's text in the current language (with the fallbacks of Localization::Get).
  std::string Get() const;
  operator std::string() const { return Get(); }
  bool operator==(const LocalizedString&) const = default;
};

}  // namespace pel
