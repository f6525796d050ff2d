// UIContributorScorePreview: one score label of the placement preview (text, colour and outline colour).
#pragma once
#include <string>

#include "platform/core/core.h"
#include "platform/ui/text.h"

class UIContributorScorePreview : public pel::Component {
 public:
  pel::Ref<pel::Text> scoreText;
  /// The text whose outline carries the sign colour (usually scoreText itself).
  pel::Ref<pel::Text> outline;

  std::string Text() const { return scoreText ? scoreText->text : std::string(); }
  void SetText(const std::string& value);
  pel::Color Color() const { return scoreText ? scoreText->color : pel::Color(1, 1, 1, 1); }
  void SetColor(const pel::Color& value);
  pel::Color OutlineColor() const { return outline ? outline->outlineColor : pel::Color(1, 1, 1, 1); }
  /// Also gives the outline the feedback's outline width.
  void SetOutlineColor(const pel::Color& value);
};
