// Localisation: language matching with regions, look-up fallbacks, device language, table checks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/i18n/localization.h"
#include "platform/i18n/localized_string.h"
#include "platform/content/content_files.h"
#include "support/world.h"

namespace pel {
namespace {

// Each test starts with these small tables loaded from a folder of its own, so its expectations do
// not depend on the shipped texts.
class LocalizationTest : public test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // The J delimiter is needed because the text holds a bracket followed by a quote, in "Chinese
    // (Simplified)", which would end a plain raw string. French is listed but disabled, for the
    // tests that tell the two apart.
    files.Write("i18n/languages.json", R"J({ "fallback": "en", "languages": [
        { "code": "en", "name": "English" }, { "code": "de", "name": "German" },
        { "code": "zh-CN", "name": "Chinese (Simplified)" }, { "code": "fr", "name": "French", "enabled": false } ] })J");
    // Terms may be nested objects or keys with slashes: "Menu" holding "Play" is the same term as
    // "Menu/Play" in the German table. "Quit" exists in English only, which the fallback test
    // relies on.
    files.Write("i18n/en.json", R"({ "terms": { "Menu": { "Play": "Play", "Quit": "Quit" }, "Only/English": "only" } })");
    files.Write("i18n/de.json", R"({ "terms": { "Menu/Play": "Spielen" } })");
    files.Write("i18n/zh-CN.json", R"({ "terms": { "Menu/Play": "开始" } })");
    files.Write("i18n/fr.json", R"({ "terms": { "Menu/Play": "Jouer" } })");
    Status s = Localization::Load(files.root());
    ASSERT_TRUE(s) << s.error();
  }
  test::ContentFiles files;
};

TEST_F(LocalizationTest, LanguagesMatchByNameOrCodeWithOrWithoutRegion) {
  struct Case {
    const char* asked;
    // An empty text means that no language matches.
    const char* found;
  } cases[] = {
      {"German", "German"},   {"german", "German"},   {"de", "German"},
      {"de-AT", "German"},    {"de_AT.UTF-8", "German"}, {"German (Austria)", "German"},
      {"zh", "Chinese (Simplified)"}, {"zh-CN", "Chinese (Simplified)"}, {"zh_TW", "Chinese (Simplified)"},
      {"Klingon", ""},        {"", ""},               {"fr", ""},  // disabled
  };
  // A locale such as "de_AT.UTF-8" loses its encoding, reads the underscore as a hyphen, and then
  // falls from de-AT to the listed de. "zh_TW" shares only its language with zh-CN, and that is
  // enough.
  for (const Case& c : cases) EXPECT_EQ(Localization::FindLanguage(c.asked), c.found) << c.asked;
  // Passing false also admits disabled languages, which is why French is found here and not in the
  // table above.
  EXPECT_EQ(Localization::FindLanguage("fr", false), "French");
  EXPECT_EQ(Localization::GetAllLanguages(),
            (std::vector<std::string>{"English", "German", "Chinese (Simplified)"}));
  EXPECT_EQ(Localization::GetAllLanguages(false).size(), 4u);
}

TEST_F(LocalizationTest, CurrentLanguageStartsFirstAndChangesOnlyToKnownEnabledOnes) {
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  int changes = 0;
  Localization::OnLanguageChanged().Add([&] { ++changes; });
  EXPECT_TRUE(Localization::SetCurrentLanguage("de-AT"));
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  // The code is that of the listed language that matched, not the "de-AT" that was asked for.
  EXPECT_EQ(Localization::CurrentLanguageCode(), "de");
  EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
  EXPECT_FALSE(Localization::SetCurrentLanguage("French"));
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  EXPECT_TRUE(Localization::SetCurrentLanguage("German"));  // no change, no event
  // Only the switch from English to German counts. The two refused requests and the repeated
  // choice raise no event.
  EXPECT_EQ(changes, 1);
}

TEST_F(LocalizationTest, LookupFallsBackToTheFallbackLanguageThenTheTermWithOneWarning) {
  ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
  // Capturing starts after the language is chosen, so the warning count below covers the look-ups
  // alone.
  LogCapture log;
  EXPECT_EQ(Localization::Get("Menu/Play"), "Spielen");
  EXPECT_EQ(LocalizedString("Menu/Play").Get(), "Spielen");
  EXPECT_EQ(Localization::Get("Menu/Quit"), "Quit");
  EXPECT_EQ(Localization::Get("No/Such Term"), "No/Such Term");
  EXPECT_EQ(Localization::Get("No/Such Term"), "No/Such Term");
  // One warning is for "Menu/Quit", which was found in English, and one for "No/Such Term",
  // although that was asked for twice.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("missing term \"No/Such Term\" in de"));
  EXPECT_TRUE(log.Contains("missing term \"Menu/Quit\" in de"));
  std::string out;
  // TryGet looks in the named language only. "Menu/Quit" would be found through the fallback, but
  // here it counts as missing.
  EXPECT_FALSE(Localization::TryGet("Menu/Quit", "de", out));
  // A disabled language can still be read when it is named outright.
  EXPECT_TRUE(Localization::TryGet("Menu/Play", "French", out));
  EXPECT_EQ(out, "Jouer");
}

TEST_F(LocalizationTest, DeviceLanguageComesFromTheEnvironment) {
  struct Case {
    // LC_ALL wins over LANG when it holds text, and an empty value counts as not set. In the
    // second case fr_FR@euro therefore beats de_DE, and its "@euro" part is dropped.
    const char* lcAll;
    const char* lang;
    const char* device;
  } cases[] = {
      {"", "de_AT.UTF-8", "de-AT"}, {"fr_FR@euro", "de_DE", "fr-FR"}, {"", "C", "en"}, {"", "", ""}};
  // getenv returns null for an unset variable, from which a std::string must not be built. The
  // values are copied because setenv may invalidate the returned pointers.
  std::string oldAll = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
  std::string oldMsg = std::getenv("LC_MESSAGES") ? std::getenv("LC_MESSAGES") : "";
  std::string oldLang = std::getenv("LANG") ? std::getenv("LANG") : "";
  // LC_MESSAGES ranks between LC_ALL and LANG, so a value from the machine running the test could
  // hide the LANG of a case.
  unsetenv("LC_MESSAGES");
  for (const Case& c : cases) {
    setenv("LC_ALL", c.lcAll, 1);
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(Localization::DeviceLanguage(), c.device) << c.lang;
  }
  setenv("LC_ALL", oldAll.c_str(), 1);
  setenv("LC_MESSAGES", oldMsg.c_str(), 1);
  setenv("LANG", oldLang.c_str(), 1);
  EXPECT_TRUE(Localization::HasLanguage("de-AT"));
}

TEST_F(LocalizationTest, BrokenTablesAreRejectedWithFileAndPath) {
  struct Case {
    const char* file;
    const char* text;
    // The start of the expected error. The comparison below cuts the real error to this length, so
    // any detail after it is free to change.
    const char* message;
  } cases[] = {
      {"i18n/de.json", R"({ "terms": { "Menu": { "Play": 3 } } })",
       "[i18n] i18n/de.json: terms.Menu/Play: expected a text or an object of terms"},
      {"i18n/de.json", R"({ "terms": { "Menu": { "Play": "a" }, "Menu/Play": "b" } })",
       "[i18n] i18n/de.json: terms.Menu/Play: duplicate term"},
      {"i18n/de.json", R"({ "words": {} })", "[i18n] i18n/de.json: expected {\"terms\""},
      {"i18n/languages.json", R"({ "languages": [ { "code": "deutsch", "name": "German" } ] })",
       "[i18n] i18n/languages.json: languages[0].code: expected a language code"},
      {"i18n/languages.json", R"({ "fallback": "xx", "languages": [ { "code": "en", "name": "English" } ] })",
       "[i18n] i18n/languages.json: fallback: \"xx\" is not a listed language"},
      {"i18n/de.json", "{ \"terms\": {\n  \"Menu/Play\": \"a\" \"Menu/Quit\": \"b\" } }",
       "[i18n] i18n/de.json: line 2, column 30: syntax error while parsing object"},
      {"i18n/de.json", R"({ "terms": { "Count": 1e400 } })",
       "[i18n] i18n/de.json: line 1, column 23: expected a number within a double's range, got 1e400"},
      {"i18n/languages.json", R"({ "languages": [ { "code": "en", "name": "English", "enabled": -1e999 } ] })",
       "[i18n] i18n/languages.json: line 1, column 64: expected a number within a double's range, got -1e999"},
  };
  // The columns count from 1. For the syntax error, column 30 is the last character of the
  // unexpected "Menu/Quit" text, while for 1e400 column 23 is where the number begins.
  for (const Case& c : cases) {
    Status s = Localization::CheckFile(c.file, c.text);
    ASSERT_FALSE(s) << c.text;
    EXPECT_EQ(s.error().substr(0, std::string(c.message).size()), c.message) << s.error();
  }
  // A broken folder leaves the facility empty rather than half-loaded.
  files.Write("i18n/de.json", R"({ "terms": { "Menu/Play": 1 } })");
  EXPECT_FALSE(Localization::Load(files.root()));
  // SetUp had loaded a good folder, so the failed load must also drop those tables; otherwise
  // three languages would still be listed.
  EXPECT_TRUE(Localization::GetAllLanguages().empty());
  EXPECT_EQ(Localization::Get("Menu/Play"), "Menu/Play");
}

// A plain TEST without the fixture, so the tables are the ones the engine loads by itself on
// Reset.
TEST(LocalizationShippedTest, ShippedTablesHoldTheUiTermsInEveryLanguage) {
  Engine::Reset();
  EXPECT_EQ(Localization::GetAllLanguageCodes(), (std::vector<std::string>{"en", "de", "zh"}));
  // The region rule works the other way here: the list has plain zh, and the more specific zh_CN
  // still finds it.
  EXPECT_EQ(Localization::FindLanguage("zh_CN.UTF-8"), "Chinese");
  ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
  EXPECT_EQ(Localization::Get("Menu/Play"), "Spielen");
  // Every language has every English term, and no term English lacks.
  std::vector<std::string> english = Localization::GetTermNames("en");
  // Without a lower bound, lists that are all empty would pass the comparison below.
  EXPECT_GT(english.size(), 10u);
  for (const char* lang : {"de", "zh"}) EXPECT_EQ(Localization::GetTermNames(lang), english) << lang;
  // The chosen language is shared by the whole process, so it is reset before the next test.
  Engine::Reset();
}

}  // namespace
}  // namespace pel
