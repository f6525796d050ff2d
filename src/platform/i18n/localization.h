// Localization: term tables per language, the enabled languages, the current and device language.
//
// Content: i18n/languages.json lists the languages in their order and the fallback,
//   { "fallback": "en", "languages": [ {"code": "en", "name": "English"},
//                                      {"code": "de", "name": "German", "enabled": true} ] }
// and i18n/<code>.json holds one table, { "terms": { "Menu/Play": "Play", "Tooltips": { "And": "and" } } }
// (nested objects name terms by their path joined with '/').
// A language is named by its English name ("German", what settings store) and has an ISO 639-1
// code ("de"). Look-ups by name or code accept a region: "de-AT", "de_AT.UTF-8", "German (Austria)".
#pragma once
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/result.h"

namespace pel {

class Localization {
 public:
  /// Loads the tables of `contentRoot`/i18n (done on first use from the content folder).
  static Status Load(const std::string& contentRoot);

  /// The canonical name of a known language matching `language` (name or code, with or without
  /// region), or "" when none matches. Disabled languages match only when enabledOnly is false.
  static std::string FindLanguage(const std::string& language, bool enabledOnly = true);
  static bool HasLanguage(const std::string& language, bool enabledOnly = true) {
    return !FindLanguage(language, enabledOnly).empty();
  }
  /// Language names in their authored order.
  static std::vector<std::string> GetAllLanguages(bool enabledOnly = true);
  static std::vector<std::string> GetAllLanguageCodes(bool enabledOnly = true);

  /// The current language's name ("English") and code ("en").
  static std::string CurrentLanguage();
  static std::string CurrentLanguageCode();
  /// Switches to a known enabled language; false (and no change) otherwise.
  static bool SetCurrentLanguage(const std::string& language);

  /// The device's language from the environment (LC_ALL, LC_MESSAGES, LANG), as "de-AT" or
  /// "de"; "en" for the C/POSIX locale; "" when unset.
  static std::string DeviceLanguage();

  /// The term's text in the current language; missing there, in the fallback language; missing
  /// there too, the term itself. Each missing term warns once per language.
  static std::string Get(const std::string& term);
  /// The text in a given language (no fallback); false when that table lacks the term.
  static bool TryGet(const std::string& term, const std::string& language, std::string& out);

  /// Every term of a language's table, sorted; empty for an unknown language.
  static std::vector<std::string> GetTermNames(const std::string& language);

  /// Raised after the current language changed (labels refresh their texts).
  static Event<>& OnLanguageChanged();

  /// Validates one term table or the language list (check-content uses this); with a content
  /// folder, every listed language must have its table there.
  static Status CheckFile(const std::string& file, const std::string& text, const std::string& contentRoot = "");
};

}  // namespace pel
