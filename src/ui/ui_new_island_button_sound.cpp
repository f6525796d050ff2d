// UINewIslandButtonSound: which sound a click on the new-island button makes.
#include "ui/ui_new_island_button_sound.h"

#include "feedback/audio_manager.h"
#include "game/local_game_manager.h"
#include "platform/content/registry.h"

// Routes a click to one of two sounds: the button click when a next island is available or the
// mode is Sandbox, otherwise the error prompt. Without a game manager the error prompt is chosen,
// and without an audio manager nothing plays.
void UINewIslandButtonSound::OnPointerClick(pel::PointerEventData&) {
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  if (gm && (gm->BNextIslandAvailable() || gm->GameMode() == LocalGameManager::EGameMode::Sandbox))
    PlayButtonClick();
  else
    PlayButtonDisabled();
}

void UINewIslandButtonSound::PlayButtonClick() {
  if (AudioManager* audio = AudioManager::singleton.get()) audio->PlayButtonClick();
}

void UINewIslandButtonSound::PlayButtonDisabled() {
  if (AudioManager* audio = AudioManager::singleton.get()) audio->PlayErrorPrompt();
}

PEL_REGISTER_COMPONENT(UINewIslandButtonSound) {
  PEL_METHOD(PlayButtonClick);
  PEL_METHOD(PlayButtonDisabled);
}
