// UILocalizedText: term look-up into the sibling Text.
#include "ui/ui_localized_text.h"

#include "platform/content/registry.h"
#include "platform/i18n/localization.h"
#include "platform/ui/text.h"

// Writes the translation of strTerm into the Text on the same object: on waking, on each enabling
// and whenever the language changes. Without a Text, Refresh does nothing.
void UILocalizedText::Awake() {
  pel::Localization::OnLanguageChanged().Add(this, [this] { Refresh(); });
  Refresh();
}

void UILocalizedText::OnEnable() { Refresh(); }

void UILocalizedText::Refresh() {
  if (pel::Text* label = GetComponent<pel::Text>()) label->text = pel::Localization::Get(strTerm);
}

PEL_REGISTER_COMPONENT(UILocalizedText) {
  PEL_FIELD(strTerm);
  PEL_METHOD(Refresh);
}
