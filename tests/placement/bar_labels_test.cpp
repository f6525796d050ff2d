// The names on the bar's buttons and the undo button's label: in every language a label wraps
// between words, never inside one, shrinking its font when a word is wider than its button.
#include <gtest/gtest.h>

#include "buildings/building.h"
#include "buildings/structure_id_translator.h"
#include "placement/ui_building_button.h"
#include "placement/ui_building_button_manager.h"
#include "platform/i18n/localization.h"
#include "platform/ui/text.h"
#include "support/game_scene.h"
#include "ui/screen_layout_check.h"

namespace pel::test {
namespace {

using BarLabels = GameScene;

TEST_F(BarLabels, EveryNameAndTheUndoLabelWrapBetweenWordsInEveryLanguage) {
  int kinds = 0;
  for (const auto& go : StructureIDTranslator::singleton->liGoStructures)
    if (go && go->GetComponent<Building>()) {
      // One building of each kind is added so that the bar has a button to measure for every name.
      // The count kept beside it is compared with the bar's size below.
      gm->AddBuildingToInventory(go.get(), 1);
      ++kinds;
    }
  ASSERT_GE(kinds, 20);
  Step(5);
  const auto& buttons = UiBuildingButtonManager::singleton->liBuildingButtonsExisting;
  ASSERT_EQ(static_cast<int>(buttons.size()), kinds) << "a button for every kind";
  // The undo button shows after a placement.
  PressKey(KeyCode::Digit1);
  // Tries x = -3, -1.5, 0, 1.5 and 3 in turn and stops at the first spot where the preview can be
  // placed.
  for (float x = -3; x <= 3 && !controller->BBuildingPlacable(); x += 1.5f) Tap({x, 0.6f, 0});
  ASSERT_TRUE(controller->BBuildingPlacable()) << "an open spot near the middle";
  ClickBuild();
  Step(3);
  GameObject* undo = Find("Undo Button");
  ASSERT_TRUE(undo && undo->activeInHierarchy());
  std::vector<Text*> labels;
  for (const auto& b : buttons) labels.push_back(b->txtFace.get());
  labels.push_back(FindUnder(undo->transform(), "Label")->GetComponent<Text>());
  int shrunk = 0;
  for (const char* language : {"English", "German", "Chinese"}) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    Step(3);
    for (Text* face : labels) {
      ASSERT_NE(face, nullptr);
      const std::string who = std::string(language) + " \"" + face->text + "\"";
      ASSERT_FALSE(face->text.empty()) << who;
      // A label of two words may take two lines at most, since a third could come only from a
      // break inside a word. Text with characters that may break anywhere is left out, because its
      // word count sets no such limit.
      if (!HasCharactersThatBreakAnywhere(face->text)) EXPECT_LE(static_cast<int>(face->layout().lines.size()), Words(face->text)) << who << " breaks inside a word";
      EXPECT_GE(face->fontSize, 14) << who;
      EXPECT_LE(face->layout().bounds.width, face->rectTransform()->rect().width + 1) << who;
      // The undo label was pushed last, so comparing with labels.back() keeps it out of the count
      // and the check below speaks for building names alone.
      shrunk += face->fontSize < 24 && face != labels.back();
    }
  }
  EXPECT_GT(shrunk, 0) << "some name is wider than its button at the authored size";
  // The language is set through a static call and not through the scene, so English is put back
  // for whatever runs next.
  Localization::SetCurrentLanguage("English");
}

}  // namespace
}  // namespace pel::test
