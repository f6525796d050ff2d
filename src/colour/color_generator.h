// ColorGenerator: applies an island's colour scheme; for now it only chooses the scheme.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/core.h"

/// One authored colour scheme (its colour steps come with the scheme work).
class ColorSetup {
 public:
  std::string strName;
};

class ColorGenerator : public pel::Component {
 public:
  /// A scheme an island prefers, with a weight that may have a fraction.
  struct OverrideColorSetup {
    std::shared_ptr<ColorSetup> colorSetup;
    float fProbability = 1.0f;
  };

  static inline pel::Ref<ColorGenerator> singleton;

  std::vector<std::shared_ptr<ColorSetup>> colorSetups;
  std::shared_ptr<ColorSetup> activeColorSetup;

  /// Applies the scheme, or one of colorSetups drawn at random when none is given.
  void GenerateColorScheme(std::shared_ptr<ColorSetup> _colorSetup);
  std::shared_ptr<ColorSetup> PickRandomColorSetup();

 protected:
  void Awake() override;
  void Start() override;
};
