// AudioManager: singleton and the sound entry points.
#include "feedback/audio_manager.h"

void AudioManager::Awake() { singleton = this; }

void AudioManager::PlayGameOver() {
  // Clip sets and playback come with the audio work.
}
