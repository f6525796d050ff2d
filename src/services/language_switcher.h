// LanguageSwitcher: picks the start language (the device's, else the first offered) and switches
// the language when the settings ask.
#pragma once
#include <string>

#include "platform/core/core.h"

class UIInputRebinder;

class LanguageSwitcher : public pel::Component {
 public:
  static inline pel::Ref<LanguageSwitcher> singleton;

  /// The controls page, whose texts follow the language (optional).
  pel::Ref<UIInputRebinder> controlMapper;

  /// Makes a known enabled language current (with or without region); unknown names change
  /// nothing. The controls page refreshes either way.
  void SetLanguage(const std::string& languageName);
  /// The next enabled language after the current one, wrapping to the first.
  void CycleToNextLanguage();
  /// The device's language when it is offered, else the first enabled one; once per switcher.
  void ChooseStartLanguage();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RefreshControlMapper();
  bool bStartLanguageChosen = false;
};
