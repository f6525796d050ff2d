// GlobalGameManager: the application state (menu or playing) and the switch between the two scenes.
#pragma once

class GlobalGameManager {
 public:
  enum class ApplicationState : int { Menu = 0, Playing = 1 };

  static inline ApplicationState m_eAppState = ApplicationState::Menu;
  static constexpr int MENUSCENE_INDEX = 0;
  static constexpr int GAMESCENE_INDEX = 1;

  static ApplicationState eAppState() { return m_eAppState; }
  /// Loads the scene of the new state, then stores the state.
  static void SetApplicationState(ApplicationState _newState);
  static void Quit();
};
