// AudioContributer: joining and leaving the manager's list of contributors.
#include "feedback/audio_contributer.h"

#include <algorithm>

#include "platform/content/registry.h"

// Keeps the manager's contributor list in step with this component's enabled state: enabling
// appends an entry and disabling erases every entry that points here. Without a manager, both do
// nothing.
void AudioContributer::OnEnable() {
  if (AudioManager* m = AudioManager::singleton.get()) m->audioContributorsInGame.push_back(this);
}

void AudioContributer::OnDisable() {
  if (AudioManager* m = AudioManager::singleton.get())
    std::erase_if(m->audioContributorsInGame,
                  [this](const pel::Ref<AudioContributer>& c) { return c.unchecked() == this; });
}

PEL_REGISTER_RECORD_AS(AudioContributer::BuildingSoundSetup, "AudioContributerSoundSetup") {
  PEL_FIELD(buildingSound);
  PEL_FIELD(contributionFactor);
}
PEL_REGISTER_COMPONENT(AudioContributer) { PEL_FIELD(soundSetups); }
