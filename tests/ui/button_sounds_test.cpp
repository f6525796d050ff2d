// Every button of the game scene clicks: its own click-sound component, or a component of its
// own that plays one, or one of the few that sound otherwise (said below, with why).
#include <set>
#include <string>

#include "feedback/ui_play_button_sound_on_click.h"
#include "placement/ui_building_button.h"
#include "placement/ui_building_choice_button.h"
#include "placement/ui_plus_buildings_button.h"
#include "platform/ui/button.h"
#include "support/game_scene.h"
#include "ui/ui_new_island_button_sound.h"

namespace pel::test {
namespace {

class ButtonSounds : public GameScene {
 protected:
  ButtonSounds() { playFromMenu_ = false; }
};

TEST_F(ButtonSounds, EveryButtonOfTheSceneClicks) {
  // Held turn buttons turn the view for as long as they are held; Build plays the placement sound;
  // a key slot starts listening for the new key; Show Interface clicks through the menu toggle.
  const std::set<std::string> soundOtherwise = {"Turn View Left", "Turn View Right", "Build Button", "Slot 1",
                                                 "Slot 2", "Show Interface"};
  int buttons = 0;
  for (GameObject* root : SceneManager::GetActiveScene()->roots())
    for (Button* b : root->GetComponentsInChildren<Button>(/*includeInactive=*/true)) {
      ++buttons;
      GameObject* go = b->gameObject();
      const bool clicks = go->GetComponent<UIPlayButtonSoundOnClick>() || go->GetComponent<UINewIslandButtonSound>() ||
                          go->GetComponent<UiBuildingButton>() || go->GetComponent<UIBuildingChoiceButton>() ||
                          go->GetComponent<UIPlusBuildingsButton>() || soundOtherwise.count(go->name);
      EXPECT_TRUE(clicks) << go->name << (go->transform()->parent() ? " under " + go->transform()->parent()->gameObject()->name : "")
                          << " makes no sound";
    }
  EXPECT_GT(buttons, 40) << "the menus, HUD, settings and prompts are in the scene";
}

}  // namespace
}  // namespace pel::test
