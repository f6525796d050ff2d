// UIPlayButtonSoundOnClick: menu click for interface controls, button click for game buttons.
#include "feedback/ui_play_button_sound_on_click.h"

#include "feedback/audio_manager.h"
#include "platform/content/registry.h"

// Stays silent when no audio manager exists. Any value other than ButtonSound takes the else
// branch, so a control left at its default plays the menu click.
void UIPlayButtonSoundOnClick::OnPointerClick(pel::PointerEventData&) {
  AudioManager* audio = AudioManager::singleton.get();
  if (!audio) return;
  if (soundType == SoundType::ButtonSound)
    audio->PlayButtonClick();
  else
    audio->PlayMenuClick();
}

PEL_REGISTER_ENUM(UIPlayButtonSoundOnClick::SoundType) {
  PEL_VALUE(UISound);
  PEL_VALUE(ButtonSound);
}
PEL_REGISTER_COMPONENT(UIPlayButtonSoundOnClick) { PEL_FIELD(soundType); }
