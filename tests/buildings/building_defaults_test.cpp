// A building's tooltip templates default to the shared terms, which every language has.
#include "buildings/building.h"
#include "platform/i18n/localization.h"
#include "support/world.h"

namespace {

using BuildingDefaults = pel::test::World;

// A Building made on its own, outside a scene, is enough here, since the three terms come from its
// fields' initial values. They are looked up once per language, so a term added in one language
// alone fails for the others.
TEST_F(BuildingDefaults, TooltipTemplatesNameTermsThatExistInEveryLanguage) {
  Building b;
  const pel::LocalizedString* templates[] = {&b.strLocalizedBaseValueTemplate, &b.strLocalizedTooltipTemplatePositive,
                                             &b.strLocalizedTooltipTemplateNegative};
  for (const std::string& lang : pel::Localization::GetAllLanguages()) {
    for (const auto* t : templates) {
      std::string text;
      EXPECT_TRUE(pel::Localization::TryGet(t->term, lang, text)) << lang << " lacks " << t->term;
      EXPECT_FALSE(text.empty());
    }
  }
  std::string positive;
  ASSERT_TRUE(pel::Localization::TryGet(b.strLocalizedTooltipTemplatePositive.term, "English", positive));
  // The placeholder must survive literally in the English text.
  EXPECT_NE(positive.find("{buildings_positive}"), std::string::npos);
}

}  // namespace
