// UITextFitWords: measures each word on one line at the authored size and scales the font down
// to the widest one; refits only when the text or the width changes.
#include "ui/ui_text_fit_words.h"

#include <algorithm>

#include "platform/content/registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/text.h"

void UITextFitWords::Awake() {
  if (const pel::Text* t = GetComponent<pel::Text>()) fAuthoredSize = t->fontSize;
}

void UITextFitWords::LateUpdate() {
  pel::Text* t = GetComponent<pel::Text>();
  if (!t || fAuthoredSize <= 0) return;
  const float width = t->rectTransform()->rect().width;
  if (t->text == strFitted && width == fFittedWidth) return;
  strFitted = t->text;
  fFittedWidth = width;
  const std::string whole = t->text;
  t->fontSize = fAuthoredSize;
  float widest = 0;
  size_t at = 0;
  while (at < whole.size()) {
    const size_t end = std::min(whole.find(' ', at), whole.size());
    const std::string word = whole.substr(at, end - at);
    // Ideographs wrap between any two characters; only words of other scripts must stay whole.
    if (!word.empty() && !pel::HasCharactersThatBreakAnywhere(word)) {
      t->text = word;
      widest = std::max(widest, t->preferredWidth());
    }
    at = end + 1;
  }
  t->text = whole;
  // A little room, so rounding in the layout cannot push the word over.
  if (width > 0 && widest > width) t->fontSize = std::max(fMinFontSize, fAuthoredSize * width / widest * 0.98f);
}

PEL_REGISTER_COMPONENT(UITextFitWords) { PEL_FIELD(fMinFontSize); }
