// A building's tooltip text from its score table, in the shipped languages, and what a reader sees of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/building.h"
#include "buildings/structure_name.h"
#include "platform/content/asset_database.h"
#include "platform/i18n/localization.h"
#include "platform/ui/rich_text.h"
#include "support/world.h"

namespace {

using pel::GameObject;

// Fixture for checking tooltip text against exact strings. The current language is state shared by
// the whole process, so each test starts in English and sets any other language itself.
class BuildingTooltipTest : public pel::test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    ASSERT_TRUE(pel::Localization::SetCurrentLanguage("English"));
  }
  void TearDown() override {
    // Runs even when a test stops at a failed ASSERT halfway through a language loop, so the next
    // test does not inherit German or Chinese.
    pel::Localization::SetCurrentLanguage("English");
    World::TearDown();
  }
  // A failed load is recorded as a test failure but does not stop the test; the caller then gets
  // nullptr. The error is read only on failure, because gtest evaluates the streamed message only
  // then.
  static GameObject* Template(const char* path) {
    auto t = pel::AssetDatabase::Main().LoadTemplate(path);
    EXPECT_TRUE(t) << t.error();
    return t ? *t : nullptr;
  }
  /// A building with a known table: houses +2, trees +1, lumberjacks -4.
  Building* Known(int base = 3) {
    auto* b = GameObject::CreateDetached("Test Building")->AddComponent<Building>();
    b->iBaseScore = base;
    // Table order matters: liked rows are expected in this order, "House (2), Tree (1)", and the
    // negative row moves to the "Dislikes" sentence.
    b->liBuildingInteraction = {{Template("prefabs/buildings/house"), 2},
                                {Template("prefabs/nature/tree"), 1},
                                {Template("prefabs/buildings/lumberjack"), -4}};
    return b;
  }
  /// The characters a reader sees once the markup (styles included) is resolved.
  static std::string Visible(const std::string& markup) {
    pel::RichText rich;
    pel::ParseRichText(markup, nullptr, 24, true, rich);
    std::string out;
    for (const pel::RichChar& c : rich.chars) {
      // A character with code 0 becomes a space, so it still takes a place in the compared string.
      const char32_t u = c.c ? c.c : U' ';
      // Encodes each code point as UTF-8, one to three bytes long. For example U+00E4 gives C3 A4,
      // and U+623F gives E6 88 BF.
      if (u < 0x80) {
        out += static_cast<char>(u);
      } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
      } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
      }
    }
    return out;
  }
};

TEST_F(BuildingTooltipTest, AKnownTableReadsCharacterForCharacterInEnglishAndGerman) {
  struct Case {
    const char* language;
    const char* text;
  };
  const Case cases[] = {
      {"English",
       "Base value <style=POS>3. </style>"
       "Likes <style=GET>House (2), Tree (1)</style> nearby. "
       "Dislikes <style=GET>Lumberjack (-4)</style> nearby. "},
      {"German",
       "Grundwert <style=POS>3. </style>"
       "Mag in der Nähe: <style=GET>Haus (2), Baum (1)</style>. "
       "Mag in der Nähe nicht: <style=GET>Holzfäller (-4)</style>. "},
      {"Chinese",
       "基础分 <style=POS>3. </style>"
       "喜欢附近有<style=GET>房屋 (2), 树 (1)</style>。"
       "不喜欢附近有<style=GET>伐木场 (-4)</style>。"},
  };
  // One building serves all three languages and is created before the first switch, so its text
  // has to follow the language current at the call, not the one at creation.
  Building* b = Known();
  for (const Case& c : cases) {
    ASSERT_TRUE(pel::Localization::SetCurrentLanguage(c.language));
    EXPECT_EQ(b->GenerateTooltip(), c.text) << c.language;
    // The accessor must agree with a fresh GenerateTooltip after every language switch, so text
    // kept from the previous language would fail here.
    EXPECT_EQ(b->strToolTip(), c.text) << c.language;
  }
}

TEST_F(BuildingTooltipTest, SignsAreInTheTextSoMeaningNeverRestsOnColourAlone) {
  // The raw text for base 3 holds "3. " without a sign; the plus comes from resolving the POS
  // style.
  EXPECT_EQ(Visible(Known(3)->GenerateTooltip()),
            "Base value +3. Likes House (2), Tree (1) nearby. Dislikes Lumberjack (-4) nearby. ");
  // Here the minus belongs to the number itself, so the NEG style must not add a second one.
  EXPECT_EQ(Visible(Known(-2)->GenerateTooltip()),
            "Base value -2. Likes House (2), Tree (1) nearby. Dislikes Lumberjack (-4) nearby. ");
}

TEST_F(BuildingTooltipTest, TheTableDecidesWhichSentencesAppear) {
  GameObject* house = Template("prefabs/buildings/house");
  GameObject* tree = Template("prefabs/nature/tree");
  // Has neither a Building nor a StructureName component, so the tooltip falls back to a warning
  // text that ends in the object's name.
  GameObject* nameless = GameObject::CreateDetached("Signpost");
  // A kind that is both: the structure's own name wins.
  GameObject* both = GameObject::CreateDetached("Both");
  both->AddComponent<Building>()->strBuildingName = "Buildings/Market";
  both->AddComponent<StructureName>()->strStructureName = "Structures/Ruin";
  struct Case {
    const char* what;
    int base;
    bool showBase, showNumbers;
    std::vector<BuildingInteraction> table;
    const char* text;
  };
  // The sign of a row picks its sentence, and a sentence with no rows is left out entirely. With
  // base 2 and numbers off, only the row scores disappear; the base value still shows. An empty
  // table with base 0 gives an empty string.
  const Case cases[] = {
      {"base 0: no base sentence", 0, true, true, {{house, 1}}, "Likes <style=GET>House (1)</style> nearby. "},
      {"base hidden", 4, false, true, {{house, 1}}, "Likes <style=GET>House (1)</style> nearby. "},
      {"only negative rows", -1, true, true, {{house, -1}, {tree, -2}},
       "Base value <style=NEG>-1. </style>Dislikes <style=GET>House (-1), Tree (-2)</style> nearby. "},
      {"without numbers", 2, true, false, {{house, 3}, {tree, -1}},
       "Base value <style=POS>2. </style>Likes <style=GET>House</style> nearby. Dislikes <style=GET>Tree</style> nearby. "},
      {"rows of 0 are skipped", 1, true, true, {{house, 0}, {tree, 2}},
       "Base value <style=POS>1. </style>Likes <style=GET>Tree (2)</style> nearby. "},
      {"a kind without a name", 0, true, true, {{nameless, 1}},
       "Likes <style=GET>Missing_Name_Warning_for_Signpost (1)</style> nearby. "},
      {"a structure's name before a building's", 0, true, true, {{both, 2}},
       "Likes <style=GET>Ruin (2)</style> nearby. "},
      {"nothing at all", 0, true, true, {}, ""},
  };
  for (const Case& c : cases) {
    // A new building per case keeps flags and rows from carrying over; only the table's target
    // objects are shared.
    auto* b = GameObject::CreateDetached("Test Building")->AddComponent<Building>();
    b->iBaseScore = c.base;
    b->bShowBaseValueInTooltip = c.showBase;
    b->bShowScoreNumbersInTooltips = c.showNumbers;
    b->liBuildingInteraction = c.table;
    EXPECT_EQ(b->GenerateTooltip(), c.text) << c.what;
  }
}

}  // namespace
