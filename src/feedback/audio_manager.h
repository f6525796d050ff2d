// AudioManager: the game's sound effects and loops.
#pragma once
#include "platform/core/core.h"

class AudioManager : public pel::Component {
 public:
  static inline pel::Ref<AudioManager> singleton;

  void PlayGameOver();
  void PlayDemolishSound();
  void PlayUndoSound();
  void PlayButtonClick();
  void PlayMenuClick();

 protected:
  void Awake() override;
};
