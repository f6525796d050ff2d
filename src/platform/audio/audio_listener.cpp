// AudioListener list and the global listener settings.
#include "platform/audio/audio_listener.h"

#include <algorithm>

#include "platform/content/registry.h"
#include "platform/core/engine.h"

namespace pel {
namespace {
// Keeps the enabled listeners and the global volume and pause, which AudioEngine::Mix reads;
// OnEnable appends and OnDisable erases.
std::vector<AudioListener*>& Listeners() {
  static std::vector<AudioListener*> l;
  return l;
}
}  // namespace

float AudioListener::volume = 1;
bool AudioListener::pause = false;

// Clears the list directly, without calling OnDisable; volume and pause return to their defaults
// too.
PEL_RESET_HOOK(audio_listeners) {
  Listeners().clear();
  AudioListener::volume = 1;
  AudioListener::pause = false;
}

const std::vector<AudioListener*>& AudioListener::allListeners() { return Listeners(); }
void AudioListener::OnEnable() { Listeners().push_back(this); }
void AudioListener::OnDisable() { std::erase(Listeners(), this); }

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::AudioListener) {}
