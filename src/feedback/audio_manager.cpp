// AudioManager: singleton and the sound entry points.
#include "feedback/audio_manager.h"

#include "platform/content/registry.h"

void AudioManager::Awake() { singleton = this; }

void AudioManager::PlayGameOver() {
  // Clip sets and playback come with the audio work.
}

void AudioManager::PlayDemolishSound() {
  // Clip sets and playback come with the audio work.
}

void AudioManager::PlayUndoSound() {}
void AudioManager::PlayButtonClick() {}
void AudioManager::PlayMenuClick() {}

PEL_REGISTER_COMPONENT(AudioManager) {
  PEL_METHOD(PlayGameOver);
  PEL_METHOD(PlayDemolishSound);
  PEL_METHOD(PlayUndoSound);
  PEL_METHOD(PlayButtonClick);
  PEL_METHOD(PlayMenuClick);
}
