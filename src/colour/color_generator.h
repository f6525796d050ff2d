// ColorGenerator: applies an island's colour scheme to shared materials, lights, fog, background and weather.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "colour/color_setup.h"
#include "platform/core/core.h"
#include "platform/render/light.h"

class ColorGenerator : public pel::Component {
 public:
  /// A scheme an island prefers, with a weight that may have a fraction.
  struct OverrideColorSetup {
    std::shared_ptr<ColorSetup> colorSetup;
    float fProbability = 1.0f;
  };

  static inline pel::Ref<ColorGenerator> singleton;

  /// Schemes to choose from when none is given.
  std::vector<std::shared_ptr<ColorSetup>> colorSetups;
  /// Lights addressed by index from light setups; when none are authored, the scene's lights at
  /// start, in enable order.
  std::vector<pel::Ref<pel::Light>> sceneLights;
  /// Weather effects, switched on or off per scheme (either may be absent).
  pel::Ref<pel::GameObject> rainParticleParent;
  pel::Ref<pel::GameObject> snowParticleParent;
  /// The active scheme's four key setups, in order, as last generated.
  std::array<ColorSetup::KeyColorSetup, 4> keyColorSetups;
  std::shared_ptr<ColorSetup> activeColorSetup;

  /// Applies the scheme, or one of colorSetups drawn at random when none is given. All draws come
  /// from the global generator in a fixed order, so the same state gives the same colours.
  void GenerateColorScheme(std::shared_ptr<ColorSetup> _colorSetup);
  std::shared_ptr<ColorSetup> PickRandomColorSetup();

  pel::Color GenerateKeyColor(const ColorSetup::KeyColorSetup& keyColorSetup) const;
  pel::Color GenerateMixedColor(const ColorSetup::ColorMixSettings& colorMixSettings) const;
  static pel::Color ApplyHSVOffsets(const pel::Color& inputColor, const ColorSetup::HSVOffsetSetting& offsetSettings);
  static pel::Color ApplyHSVOVerwrites(const pel::Color& inputColor,
                                       const ColorSetup::HSVOverwriteSetting& overwriteSettings);

  /// Remembers every target material's colour (at start).
  void StoreOriginalColors();
  /// Puts the remembered colours back (when the generator goes).
  void ResetMaterialColors();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  /// Mixes, then offsets, then overwrites, storing each step's colour into `_store`.
  pel::Color MixOffsetOverwrite(const ColorSetup::ColorMixSettings& _mix, const ColorSetup::HSVOffsetSetting& _off,
                                const ColorSetup::HSVOverwriteSetting& _over, pel::Color* _store) const;
  bool bOriginalsStored_ = false;
};
