// The application state and its two scenes.
#include "game/global_game_manager.h"

#include <gtest/gtest.h>

#include "platform/app/app.h"
#include "support/world.h"

namespace {

using GlobalGameManagerTest = pel::test::World;

// Registers two tiny scenes whose builders note the application state while they load, and then
// switches between them; a second test ends a headless run from an end-of-frame listener.
TEST_F(GlobalGameManagerTest, EachStateLoadsItsSceneBeforeItIsStored) {
  std::vector<GlobalGameManager::ApplicationState> seenWhileLoading;
  auto populate = [&](const char* name) {
    return [&, name] {
      pel::GameObject::Create(name);
      // SetApplicationState stores the new state after the load, so a builder still sees the one
      // being left.
      seenWhileLoading.push_back(GlobalGameManager::eAppState());
    };
  };
  pel::SceneManager::RegisterScene(GlobalGameManager::MENUSCENE_INDEX, "Menu", populate("MenuRoot"));
  pel::SceneManager::RegisterScene(GlobalGameManager::GAMESCENE_INDEX, "Game", populate("GameRoot"));
  EXPECT_EQ(GlobalGameManager::eAppState(), GlobalGameManager::ApplicationState::Menu);

  GlobalGameManager::SetApplicationState(GlobalGameManager::ApplicationState::Playing);
  EXPECT_EQ(pel::SceneManager::GetActiveScene()->buildIndex, GlobalGameManager::GAMESCENE_INDEX);
  EXPECT_EQ(GlobalGameManager::eAppState(), GlobalGameManager::ApplicationState::Playing);
  GlobalGameManager::SetApplicationState(GlobalGameManager::ApplicationState::Menu);
  EXPECT_EQ(pel::SceneManager::GetActiveScene()->buildIndex, GlobalGameManager::MENUSCENE_INDEX);
  // A single root shows that the game scene's object went away when the menu was loaded.
  ASSERT_EQ(pel::SceneManager::GetActiveScene()->roots().size(), 1u);
  EXPECT_EQ(pel::SceneManager::GetActiveScene()->roots()[0]->name, "MenuRoot");
  // Loading the game saw Menu, and loading the menu again saw Playing.
  EXPECT_EQ(seenWhileLoading, std::vector<GlobalGameManager::ApplicationState>(
                                  {GlobalGameManager::ApplicationState::Menu, GlobalGameManager::ApplicationState::Playing}));
}

TEST_F(GlobalGameManagerTest, QuitStopsTheHeadlessDriver) {
  int frames = 0;
  auto* counter = pel::GameObject::Create("Counter");  // owns the listener, so it leaves with the test
  pel::Engine::OnEndOfFrame().Add(counter, [&] {
    if (++frames == 3) GlobalGameManager::Quit();
  });
  pel::AppOptions options;
  options.headless = true;
  // The limit is far above 3, so a Quit that did nothing would still end the run, with a count of
  // 100.
  options.frames = 100;
  EXPECT_EQ(pel::RunHeadless(options), 0);
  EXPECT_EQ(frames, 3);
}

}  // namespace
