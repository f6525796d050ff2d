// Localization: loading the term tables, language matching, look-up with fallbacks.
#include "platform/i18n/localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/content/asset_database.h"
#include "platform/content/json_text.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/i18n/localized_string.h"
#include "platform/storage/storage.h"

namespace pel {

using nlohmann::json;

namespace {
// Serves translated texts from one term table per language. Load reads the language list and then
// each table, building a new State that replaces the old one once everything has parsed. Look-ups
// load on first use, and those that name a language resolve it through FindIndex. Get tries the
// current language, then the fallback, and in the end returns the term itself. CheckFile puts the
// same parsers behind the content checker registered at the end.
constexpr size_t kMaxTableBytes = 4u << 20;

struct Language {
  std::string code, name;
  bool enabled = true;
  std::map<std::string, std::string> terms;
};

struct State {
  bool loaded = false;
  std::vector<Language> languages;
  // Like current, an index into languages, with -1 for none; both are meaningful only together
  // with the list they were made for.
  int fallback = -1;
  int current = -1;
  // Holds language code and term joined by a newline, so Get warns once per pair until the state
  // is replaced.
  std::set<std::string> warned;
};
State& S() {
  static State s;
  return s;
}

std::string Lower(std::string s) {
  // The cast matters because tolower is undefined for negative char values, which UTF-8 bytes can
  // be. Letters of several bytes are not folded as a whole.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool ValidCode(const std::string& c) {
  // "en", "de", "zh-CN", "zh-Hant": a language subtag with an optional region or script.
  size_t dash = c.find('-');
  std::string lang = c.substr(0, dash);
  if (lang.size() < 2 || lang.size() > 3) return false;
  for (char ch : lang)
    if (ch < 'a' || ch > 'z') return false;
  if (dash == std::string::npos) return true;
  std::string rest = c.substr(dash + 1);
  // One dash is the limit: "zh-Hant-TW" fails because "Hant-TW" is too long. Load builds a file
  // name from the code, and these checks keep slashes and dots out of it.
  if (rest.size() < 2 || rest.size() > 4) return false;
  for (char ch : rest)
    if (!std::isalnum(static_cast<unsigned char>(ch))) return false;
  return true;
}

Result<json> ParseText(const std::string& file, const std::string& text) {
  auto j = ParseJsonText(text);
  if (!j) return Error{"[i18n] " + file + ": " + j.error()};
  return j;
}

// Joins nested names with slashes, so {"Menu": {"Play": "Go"}} yields the term "Menu/Play". The
// first problem ends the walk, and its message carries the full term.
Status Flatten(const json& j, const std::string& prefix, const std::string& file,
               std::map<std::string, std::string>& out, int depth) {
  // The outermost object has depth 0; the limit bounds the recursion on hostile or mistaken
  // nesting.
  if (depth > 16) return Status::Fail("[i18n] " + file + ": terms." + prefix + ": nested too deeply");
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::string term = prefix.empty() ? it.key() : prefix + "/" + it.key();
    if (it.key().empty()) return Status::Fail("[i18n] " + file + ": terms." + term + ": expected a term name");
    if (it.value().is_object()) {
      if (Status s = Flatten(it.value(), term, file, out, depth + 1); !s) return s;
    } else if (it.value().is_string()) {
      // The same term can be spelled two ways, as "A/B" and as "B" inside "A"; emplace refuses the
      // second, which is reported instead of one text silently winning.
      if (!out.emplace(term, it.value().get<std::string>()).second)
        return Status::Fail("[i18n] " + file + ": terms." + term + ": duplicate term");
    } else {
      return Status::Fail("[i18n] " + file + ": terms." + term + ": expected a text or an object of terms");
    }
  }
  return Status::Ok();
}

Result<std::map<std::string, std::string>> ParseTable(const std::string& file, const std::string& text) {
  auto j = ParseText(file, text);
  if (!j) return Error{j.error()};
  // The size test makes "terms" the sole key, so stray keys beside it are errors.
  if (!j->is_object() || j->size() != 1 || !j->contains("terms") || !(*j)["terms"].is_object())
    return Error{"[i18n] " + file + ": expected {\"terms\": {\"Term/Name\": \"text\", ...}}"};
  std::map<std::string, std::string> terms;
  if (Status s = Flatten((*j)["terms"], "", file, terms, 0); !s) return Error{s.error()};
  return terms;
}

// Checks the whole list before returning and stops at the first error. The loaded flag and the
// current language are left for Load to set.
Result<State> ParseLanguages(const std::string& file, const std::string& text) {
  auto j = ParseText(file, text);
  if (!j) return Error{j.error()};
  State st;
  const std::string shape = "expected {\"fallback\": \"en\", \"languages\": [{\"code\": .., \"name\": ..}]}";
  if (!j->is_object() || !j->contains("languages") || !(*j)["languages"].is_array())
    return Error{"[i18n] " + file + ": " + shape};
  for (auto it = j->begin(); it != j->end(); ++it)
    if (it.key() != "languages" && it.key() != "fallback") return Error{"[i18n] " + file + ": " + it.key() + ": unknown key"};
  const json& list = (*j)["languages"];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = "[i18n] " + file + ": languages[" + std::to_string(i) + "]";
    const json& l = list[i];
    if (!l.is_object() || !l.contains("code") || !l["code"].is_string() || !l.contains("name") || !l["name"].is_string())
      return Error{at + ": expected {\"code\": \"de\", \"name\": \"German\"}"};
    // Unknown keys are refused so that a misspelled "enabled" does not pass unnoticed and leave
    // the language switched on.
    for (auto it = l.begin(); it != l.end(); ++it)
      if (it.key() != "code" && it.key() != "name" && it.key() != "enabled")
        return Error{at + "." + it.key() + ": unknown key (code, name, enabled)"};
    Language lang;
    lang.code = l["code"].get<std::string>();
    lang.name = l["name"].get<std::string>();
    if (!ValidCode(lang.code)) return Error{at + ".code: expected a language code like \"en\" or \"zh-CN\""};
    if (lang.name.empty()) return Error{at + ".name: expected a name"};
    if (l.contains("enabled")) {
      if (!l["enabled"].is_boolean()) return Error{at + ".enabled: expected true or false"};
      lang.enabled = l["enabled"].get<bool>();
    }
    // Names are compared without case because FindIndex also matches them that way, and two equal
    // names could not be told apart.
    for (const Language& o : st.languages)
      if (o.code == lang.code || Lower(o.name) == Lower(lang.name)) return Error{at + ": duplicate language"};
    st.languages.push_back(std::move(lang));
  }
  if (st.languages.empty()) return Error{"[i18n] " + file + ": languages: expected at least one language"};
  // Without a "fallback" key the first listed language takes the role.
  std::string fb = st.languages[0].code;
  if (j->contains("fallback")) {
    if (!(*j)["fallback"].is_string()) return Error{"[i18n] " + file + ": fallback: expected a language code"};
    fb = (*j)["fallback"].get<std::string>();
  }
  // Codes are unique by now, so at most one entry matches. A disabled language may serve as the
  // fallback.
  for (size_t i = 0; i < st.languages.size(); ++i)
    if (st.languages[i].code == fb) st.fallback = static_cast<int>(i);
  if (st.fallback < 0) return Error{"[i18n] " + file + ": fallback: \"" + fb + "\" is not a listed language"};
  return st;
}

// If every language is disabled the first one is used all the same; -1 is returned just for an
// empty list.
int FirstEnabled(const State& s) {
  for (size_t i = 0; i < s.languages.size(); ++i)
    if (s.languages[i].enabled) return static_cast<int>(i);
  return s.languages.empty() ? -1 : 0;
}

void EnsureLoaded() {
  if (S().loaded) return;
  if (Status st = Localization::Load(Storage::ContentRoot().string()); !st) Log::Error(st.error());
}

int FindIndex(const std::string& query, bool enabledOnly) {
  EnsureLoaded();
  const State& s = S();
  if (query.empty()) return -1;
  // "de_AT.UTF-8" -> "de-AT"; "German (Austria)" -> "german".
  std::string q = query.substr(0, query.find('.'));
  std::replace(q.begin(), q.end(), '_', '-');
  std::string lq = Lower(q);
  // Taken from the raw query, since the code form above is cut at the first dot and has its
  // underscores replaced.
  std::string baseName = Lower(query.substr(0, query.find(" (")));
  std::string baseCode = lq.substr(0, lq.find('-'));
  auto usable = [&](const Language& l) { return !enabledOnly || l.enabled; };
  // Passes go from strict to loose: full code or name, then base code or base name, then equal
  // base codes. They form the outer loop so that a better match late in the list beats a looser
  // one before it. With "de-CH" and "de" listed, "de_AT" finds "de" in the second pass; with
  // "de-CH" alone, it is found in the third.
  for (int pass = 0; pass < 3; ++pass)
    for (size_t i = 0; i < s.languages.size(); ++i) {
      const Language& l = s.languages[i];
      if (!usable(l)) continue;
      std::string code = Lower(l.code);
      bool hit = pass == 0 ? (code == lq || Lower(l.name) == Lower(query))
                 : pass == 1 ? (code == baseCode || Lower(l.name) == baseName)
                             : code.substr(0, code.find('-')) == baseCode;
      if (hit) return static_cast<int>(i);
    }
  return -1;
}
}  // namespace

Status Localization::Load(const std::string& contentRoot) {
  State& s = S();
  // The old tables go first, so after a failed load there is no language and Get returns the terms
  // themselves.
  s = State();
  s.loaded = true;  // a broken folder is reported once, not on every look-up
  const std::string dir = contentRoot + "/i18n/";
  auto text = Storage::ReadTextFile(dir + "languages.json", kMaxTableBytes);
  if (!text) return Status::Fail("[i18n] i18n/languages.json: " + text.error());
  auto parsed = ParseLanguages("i18n/languages.json", text.value());
  if (!parsed) return Status::Fail(parsed.error());
  // Filled on the side, so an error in a later table never leaves a half-loaded set in use.
  State next = std::move(parsed.value());
  // Disabled languages need a table too, and a single missing one fails the whole load.
  for (Language& l : next.languages) {
    const std::string file = "i18n/" + l.code + ".json";
    auto t = Storage::ReadTextFile(contentRoot + "/" + file, kMaxTableBytes);
    if (!t) return Status::Fail("[i18n] " + file + ": missing term table");
    auto terms = ParseTable(file, t.value());
    if (!terms) return Status::Fail(terms.error());
    l.terms = std::move(terms.value());
  }
  next.loaded = true;
  // The choice starts over at each load, and OnLanguageChanged is not raised for it.
  next.current = FirstEnabled(next);
  s = std::move(next);
  return Status::Ok();
}

std::string Localization::FindLanguage(const std::string& language, bool enabledOnly) {
  int i = FindIndex(language, enabledOnly);
  return i < 0 ? std::string() : S().languages[i].name;
}

std::vector<std::string> Localization::GetAllLanguages(bool enabledOnly) {
  EnsureLoaded();
  std::vector<std::string> out;
  for (const Language& l : S().languages)
    if (!enabledOnly || l.enabled) out.push_back(l.name);
  return out;
}

std::vector<std::string> Localization::GetAllLanguageCodes(bool enabledOnly) {
  EnsureLoaded();
  std::vector<std::string> out;
  for (const Language& l : S().languages)
    if (!enabledOnly || l.enabled) out.push_back(l.code);
  return out;
}

std::string Localization::CurrentLanguage() {
  EnsureLoaded();
  return S().current < 0 ? std::string() : S().languages[S().current].name;
}

std::string Localization::CurrentLanguageCode() {
  EnsureLoaded();
  return S().current < 0 ? std::string() : S().languages[S().current].code;
}

bool Localization::SetCurrentLanguage(const std::string& language) {
  // Disabled languages cannot be chosen; an unknown one returns false and leaves the current
  // language as it was.
  int i = FindIndex(language, true);
  if (i < 0) return false;
  if (i != S().current) {
    // Set before the event, so listeners that call Get already receive the new texts. Choosing the
    // current language again raises nothing.
    S().current = i;
    OnLanguageChanged().Invoke();
  }
  return true;
}

std::string Localization::DeviceLanguage() {
  // Ordered by POSIX precedence, where LC_ALL overrides LC_MESSAGES and that overrides LANG. An
  // empty value counts as unset.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s = v;
    // Strips encoding and modifier: "de_AT.UTF-8" and "de_AT@euro" both end up as "de-AT".
    s = s.substr(0, s.find('.'));
    s = s.substr(0, s.find('@'));
    if (s == "C" || s == "POSIX") return "en";
    std::replace(s.begin(), s.end(), '_', '-');
    return s;
  }
  return "";
}

bool Localization::TryGet(const std::string& term, const std::string& language, std::string& out) {
  // Disabled languages can be read here as well. Neither the fallback nor a warning is involved,
  // and `out` stays untouched on failure.
  int i = FindIndex(language, false);
  if (i < 0) return false;
  const auto& t = S().languages[i].terms;
  auto it = t.find(term);
  if (it == t.end()) return false;
  out = it->second;
  return true;
}

std::vector<std::string> Localization::GetTermNames(const std::string& language) {
  std::vector<std::string> out;
  int i = FindIndex(language, false);
  if (i < 0) return out;
  // The map keeps its keys sorted, so the names come out in byte order.
  for (const auto& [term, text] : S().languages[i].terms) out.push_back(term);
  return out;
}

std::string Localization::Get(const std::string& term) {
  EnsureLoaded();
  State& s = S();
  if (s.current >= 0) {
    const auto& t = s.languages[s.current].terms;
    if (auto it = t.find(term); it != t.end()) return it->second;
  }
  const std::string lang = s.current >= 0 ? s.languages[s.current].code : std::string("(none)");
  // The insert succeeds just the first time. The warning also comes when the fallback has the
  // term, so gaps in a translation show up.
  if (s.warned.insert(lang + '\n' + term).second)
    Log::Warning("[i18n] missing term \"" + term + "\" in " + lang);
  if (s.fallback >= 0 && s.fallback != s.current) {
    const auto& t = s.languages[s.fallback].terms;
    if (auto it = t.find(term); it != t.end()) return it->second;
  }
  return term;
}

Event<>& Localization::OnLanguageChanged() {
  // Kept outside State, so listeners stay connected when Load replaces the tables.
  static Event<> e;
  return e;
}

Status Localization::CheckFile(const std::string& file, const std::string& text, const std::string& contentRoot) {
  if (file == "i18n/languages.json") {
    auto r = ParseLanguages(file, text);
    if (!r) return Status::Fail(r.error());
    // Without a content folder there is nowhere to look for the tables, so the list's own checks
    // have to do.
    if (contentRoot.empty()) return Status::Ok();
    // Collects every missing table, one per line, instead of stopping at the first.
    std::string missing;
    for (size_t i = 0; i < r->languages.size(); ++i) {
      const std::string table = "i18n/" + r->languages[i].code + ".json";
      std::error_code ec;
      // With the error_code overload a file system error counts as a missing table and does not
      // throw.
      if (!std::filesystem::is_regular_file(std::filesystem::path(contentRoot) / table, ec))
        missing += std::string(missing.empty() ? "" : "\n") + "[i18n] " + file + ": languages[" + std::to_string(i) +
                   "]: the language has no term table " + table;
    }
    return missing.empty() ? Status::Ok() : Status::Fail(missing);
  }
  auto r = ParseTable(file, text);
  return r ? Status::Ok() : Status::Fail(r.error());
}

std::string LocalizedString::Get() const { return Localization::Get(term); }

namespace {
struct TableCheck {
  TableCheck() {
    // Registered while g_tableCheck is constructed during static initialization. For
    // "/game/content/i18n/de.json" and "i18n/de.json" the root passed on is "/game/content/".
    RegisterContentChecker("i18n/", [](const std::string& file, const std::string& full, const std::string& text) {
      // The folder being checked: the full path less the relative one.
      return Localization::CheckFile(file, text, full.substr(0, full.size() - file.size()));
    });
  }
} g_tableCheck;
}  // namespace

PEL_RESET_HOOK(localization) {
  // Tables reload from the content folder on next use; the language starts over.
  S() = State();
  // The event is not part of State, so its listeners have to be removed separately.
  Localization::OnLanguageChanged().RemoveAll();
}

}  // namespace pel
