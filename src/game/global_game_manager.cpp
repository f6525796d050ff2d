// GlobalGameManager: scene switching and quitting.
#include "game/global_game_manager.h"

#include "platform/app/app.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

// Any state other than Playing loads the menu scene. The state is stored last, so code that runs
// inside the LoadScene call still reads the previous one.
void GlobalGameManager::SetApplicationState(ApplicationState _newState) {
  pel::SceneManager::LoadScene(_newState == ApplicationState::Playing ? GAMESCENE_INDEX : MENUSCENE_INDEX);
  m_eAppState = _newState;
}

void GlobalGameManager::Quit() { pel::RequestQuit(); }

PEL_RESET_HOOK(global_game_manager) { GlobalGameManager::m_eAppState = GlobalGameManager::ApplicationState::Menu; }
