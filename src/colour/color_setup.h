// ColorSetup: one authored colour scheme: four key colours and how materials, lights, fog and ambient follow them.
#pragma once
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/render/material.h"

class ColorSetup {
 public:
  enum class KeyColorSelector { Random = 0, Fixed = 1, KeyColor1 = 2, KeyColor2 = 3, KeyColor3 = 4, KeyColor4 = 5 };

  /// An authoring note.
  struct CommentText {
    std::string comment;
  };
  struct FixedColor {
    pel::Color fixedColor{0, 0, 0, 0};
  };
  /// Ranges hold min in x and max in y.
  struct HSVOffsetSetting {
    pel::Vector2 rangeHueOffset{0, 0}, rangeSaturationOffset{0, 0}, rangeValueOffset{0, 0};
  };
  /// A range of (0, 0) keeps that component.
  struct HSVOverwriteSetting {
    pel::Vector2 rangeHueOverwrite{0, 0}, rangeSaturationOverwrite{0, 0}, rangeValueOverwrite{0, 0};
  };
  struct ColorMixSettings {
    float amountKeyColor1 = 0, amountKeyColor2 = 0, amountKeyColor3 = 0, amountKeyColor4 = 0;
    float amountFixedColor = 0, amountCopyFromSource = 0;
    pel::Color fixedColor{0, 0, 0, 0};
    pel::MaterialPtr sourceMaterial;
  };
  struct KeyColorSetup {
    std::string name;
    /// The generated key colour.
    pel::Color keyColor{0, 0, 0, 0};
    FixedColor fixedColor;
    KeyColorSelector copyColorFrom = KeyColorSelector::Random;
    HSVOffsetSetting hsvOffsetSettings;
    HSVOverwriteSetting hsvOverwriteSettings;
    CommentText comment;
  };
  struct MaterialSetup {
    std::string name;
    /// The generated colour.
    pel::Color matColor{0, 0, 0, 0};
    pel::MaterialPtr targetMaterial;
    std::vector<pel::MaterialPtr> additionalTargets;
    ColorMixSettings colorMixSettings;
    HSVOffsetSetting hsvOffsetSettings;
    HSVOverwriteSetting hsvOverwriteSettings;
    CommentText comment;
    /// The target's colour before any scheme, put back when the generator goes.
    pel::Color originalColor{0, 0, 0, 0};
    pel::MaterialPtr lastTargetMat;
  };
  struct LightColorSetup {
    std::string name;
    pel::Color lightColor{0, 0, 0, 0};
    /// Indices into the colour generator's scene lights.
    std::vector<int> targetLightIndeces;
    ColorMixSettings colorMixSettings;
    HSVOffsetSetting hsvOffsetSettings;
    HSVOverwriteSetting hsvOverwriteSettings;
    pel::Vector2 minMaxCookieSize{0, 0};
    CommentText comment;
  };
  struct FogColorSetup {
    ColorMixSettings colorMixSettings;
    HSVOffsetSetting hsvOffsetSettings;
    HSVOverwriteSetting hsvOverwriteSettings;
    CommentText comment;
  };
  using AmbientColorSetup = FogColorSetup;

  /// A label for lists and messages.
  std::string strName;
  KeyColorSetup keyColorSetup1, keyColorSetup2, keyColorSetup3, keyColorSetup4;
  std::vector<MaterialSetup> materialSetups;
  std::vector<LightColorSetup> lightColorSetups;
  FogColorSetup fogColorSetup;
  pel::Vector2 fogStartMinMax{0, 0}, fogEndMinMax{0, 0};
  AmbientColorSetup ambientColorSetup;
  bool enableRain = false;
  bool enableSnow = false;
};
