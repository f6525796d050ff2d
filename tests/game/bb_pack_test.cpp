// BBPack descriptions: building names joined into the localised template, in English and German.
#include "game/bb_pack.h"

#include <gtest/gtest.h>

#include "game/dealer_fixture.h"
#include "platform/i18n/localization.h"
#include "platform/storage/storage.h"

namespace pel::test {
namespace {

// Checks the text a BBPack builds from its buildings' names and its localised template. The
// fixture adds the term tables to the dealer world and starts in English; each test then builds
// packs and compares GenerateTooltip with complete literal strings, style tags included. The
// selected language is shared state in Localization, so a test that switches it has to switch it
// back before expecting English again.
class BBPackTest : public DealerWorld {
 protected:
  void SetUp() override {
    DealerWorld::SetUp();
    // The game's own term tables; building names here are plain terms, which read as themselves.
    Status loaded = Localization::Load(Storage::ContentRoot().string());
    ASSERT_TRUE(loaded) << loaded.error();
    ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
  }
  LogCapture quiet;  // missing-term warnings for the building names
};

TEST_F(BBPackTest, DescriptionsJoinTheLastNameWithTheTranslatedAndOutsideTheHighlight) {
  GameObject* house = Kind("House");
  GameObject* farm = Kind("Farm");
  GameObject* mill = Kind("Mill");
  struct Case {
    std::vector<GameObject*> buildings;
    const char* english;
    const char* german;
  };
  const Case cases[] = {
      {{house}, "Brings <style=GET>House</style>.", "Bringt <style=GET>House</style>."},
      {{house, farm}, "Brings <style=GET>House</style> and <style=GET>Farm</style>.",
       "Bringt <style=GET>House</style> und <style=GET>Farm</style>."},
      {{house, farm, mill}, "Brings <style=GET>House, Farm</style> and <style=GET>Mill</style>.",
       "Bringt <style=GET>House, Farm</style> und <style=GET>Mill</style>."},
  };
  for (const Case& c : cases) {
    // One pack object is read in both languages, so this passes only if the text follows the
    // current language at each call.
    auto pack = NamedPack("Pack", c.buildings);
    // Needed on each pass, because the previous case leaves German selected.
    ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
    EXPECT_EQ(pack->GenerateTooltip(), c.english);
    EXPECT_EQ(pack->StrPackDescription(), c.english);
    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    EXPECT_EQ(pack->GenerateTooltip(), c.german);
  }
}

TEST_F(BBPackTest, EveryPlaceholderIsFilledAndAPackWithoutBuildingsKeepsItsTemplate) {
  auto pack = NamedPack("Pack", {Kind("House"), Kind("Farm")});
  // This template has no style tags of its own, so the closing and reopening tags in the result
  // come from the joining of the names.
  pack->strPackDescriptionTemplate = "{building_names}: {building_names}";
  EXPECT_EQ(pack->GenerateTooltip(),
            "House</style> and <style=GET>Farm: House</style> and <style=GET>Farm");

  // Entries without a Building are not named.
  auto empty = NamedPack("Empty", {GameObject::CreateDetached("Not a building")});
  // With no name to insert, the placeholder itself stays in the text.
  EXPECT_EQ(empty->GenerateTooltip(), "Brings <style=GET>{building_names}</style>.");
  EXPECT_EQ(NamedPack("None")->GenerateTooltip(), "Brings <style=GET>{building_names}</style>.");
}

}  // namespace
}  // namespace pel::test
