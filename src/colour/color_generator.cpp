// ColorGenerator: key colours, mixes, HSV jitter and replacement, and the originals put back on destroy.
#include "colour/color_generator.h"

#include <cmath>

#include "feedback/main_camera.h"
#include "platform/content/registry.h"
#include "platform/render/render_settings.h"

namespace {

/// Into [0, 1): the non-negative remainder modulo 1.
float WrapHue(float h) {
  // fmod keeps the sign of its input, so -0.25 stays -0.25 here and the next line lifts it to
  // 0.75.
  float w = std::fmod(h, 1.0f);
  if (w < 0) w += 1.0f;
  // A tiny negative such as -1e-9 plus 1 rounds to exactly 1.0f, outside the half-open range, so
  // it becomes 0, which is the same hue.
  return w >= 1.0f ? 0.0f : w;
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

void ColorGenerator::Awake() { singleton = this; }

// The originals are read here, so a scheme applied earlier would have its own colours remembered
// as the originals.
void ColorGenerator::Start() {
  singleton = this;
  if (sceneLights.empty())
    for (pel::Light* l : pel::Light::allLights()) sceneLights.push_back(l);
  StoreOriginalColors();
}

// The materials are shared and keep the last colour written to them, so they are put back first.
// The singleton is cleared only while it still points here, which leaves a successor's claim
// alone.
void ColorGenerator::OnDestroy() {
  ResetMaterialColors();
  if (singleton.get() == this) singleton = nullptr;
}

// Returns null without a draw for an empty list, and also when the drawn entry is itself null. The
// index relies on the integer Range leaving out its upper bound.
std::shared_ptr<ColorSetup> ColorGenerator::PickRandomColorSetup() {
  if (colorSetups.empty()) return nullptr;
  return colorSetups[pel::Random::Range(0, static_cast<int>(colorSetups.size()))];
}

pel::Color ColorGenerator::GenerateKeyColor(const ColorSetup::KeyColorSetup& k) const {
  switch (k.copyColorFrom) {
    case ColorSetup::KeyColorSelector::Random: {
      // Separate declarators run left to right, which fixes the draw order as hue, saturation,
      // value. As arguments of one call their order would be unspecified.
      const float h = pel::Random::value(), s = pel::Random::value(), v = pel::Random::value();
      pel::Random::Range(1.0f, 1.0f);  // the alpha draw keeps the sequence's shape
      return pel::HSVToRGB(h, s, v);
    }
    case ColorSetup::KeyColorSelector::Fixed:
      return k.fixedColor.fixedColor;
    case ColorSetup::KeyColorSelector::KeyColor1:
    case ColorSetup::KeyColorSelector::KeyColor2:
    case ColorSetup::KeyColorSelector::KeyColor3:
    case ColorSetup::KeyColorSelector::KeyColor4: {
      if (!activeColorSetup) return pel::Color(0, 0, 0, 1);
      // Needs the four KeyColor selectors to stay consecutive: KeyColor3 is 4, less KeyColor1's 2,
      // giving index 2, the third key.
      const int i = static_cast<int>(k.copyColorFrom) - static_cast<int>(ColorSetup::KeyColorSelector::KeyColor1);
      const ColorSetup::KeyColorSetup* keys[4] = {&activeColorSetup->keyColorSetup1, &activeColorSetup->keyColorSetup2,
                                                  &activeColorSetup->keyColorSetup3, &activeColorSetup->keyColorSetup4};
      // Reads the colour as it stands now. Keys are generated in order 1 to 4, so key 3 copying
      // key 1 gets this run's finished colour, while key 1 copying key 3 gets the one held from
      // before.
      return keys[i]->keyColor;
    }
  }
  return pel::Color(0, 0, 0, 1);
}

pel::Color ColorGenerator::GenerateMixedColor(const ColorSetup::ColorMixSettings& m) const {
  const float sum = m.amountKeyColor1 + m.amountKeyColor2 + m.amountKeyColor3 + m.amountKeyColor4 + m.amountFixedColor +
                    m.amountCopyFromSource;
  // Guards the division at the end: a mix with no amounts set is black.
  if (sum <= 0) return pel::Color(0, 0, 0, 1);
  pel::Color c(0, 0, 0, 1);
  if (activeColorSetup) {
    c += activeColorSetup->keyColorSetup1.keyColor * m.amountKeyColor1;
    c += activeColorSetup->keyColorSetup2.keyColor * m.amountKeyColor2;
    c += activeColorSetup->keyColorSetup3.keyColor * m.amountKeyColor3;
    c += activeColorSetup->keyColorSetup4.keyColor * m.amountKeyColor4;
  }
  c += m.fixedColor * m.amountFixedColor;
  // Without a source the amount still counts in the sum, which darkens the mix.
  if (m.sourceMaterial) c += m.sourceMaterial->color * m.amountCopyFromSource;
  // Dividing by the sum turns the amounts into relative weights: 1 of key 1 and 3 of key 2 give a
  // quarter and three quarters.
  return c / sum;
}

pel::Color ColorGenerator::ApplyHSVOffsets(const pel::Color& in, const ColorSetup::HSVOffsetSetting& o) {
  float h, s, v;
  pel::RGBToHSV(in, h, s, v);
  // All three draws happen even for (0, 0) ranges, in this order, so an offset step takes the same
  // number of draws whatever its settings.
  const float dh = pel::Random::Range(o.rangeHueOffset.x, o.rangeHueOffset.y);
  const float ds = pel::Random::Range(o.rangeSaturationOffset.x, o.rangeSaturationOffset.y);
  const float dv = pel::Random::Range(o.rangeValueOffset.x, o.rangeValueOffset.y);
  // Hue is circular and wraps, 0.9 + 0.2 giving 0.1, while saturation and value stop at their
  // ends.
  return pel::HSVToRGB(WrapHue(h + dh), Clamp01(s + ds), Clamp01(v + dv));
}

// Because (0, 0) means keep, a hue of exactly 0 needs a range such as (1, 1), which wraps to 0.
// Switching a range to or from (0, 0) also shifts every later random draw.
pel::Color ColorGenerator::ApplyHSVOVerwrites(const pel::Color& in, const ColorSetup::HSVOverwriteSetting& o) {
  float h, s, v;
  pel::RGBToHSV(in, h, s, v);
  auto set = [](const pel::Vector2& range, float& value, bool hue) {
    if (range.x == 0 && range.y == 0) return;  // (0, 0) keeps the component and draws nothing
    const float drawn = pel::Random::Range(range.x, range.y);
    value = hue ? WrapHue(drawn) : Clamp01(drawn);
  };
  set(o.rangeHueOverwrite, h, true);
  set(o.rangeSaturationOverwrite, s, false);
  set(o.rangeValueOverwrite, v, false);
  return pel::HSVToRGB(h, s, v);
}

pel::Color ColorGenerator::MixOffsetOverwrite(const ColorSetup::ColorMixSettings& mix,
                                              const ColorSetup::HSVOffsetSetting& off,
                                              const ColorSetup::HSVOverwriteSetting& over, pel::Color* store) const {
  pel::Color c = GenerateMixedColor(mix);
  if (store) *store = c;
  c = ApplyHSVOffsets(c, off);
  if (store) *store = c;
  c = ApplyHSVOVerwrites(c, over);
  if (store) *store = c;
  return c;
}

void ColorGenerator::GenerateColorScheme(std::shared_ptr<ColorSetup> _colorSetup) {
  singleton = this;
  // Set before any colour is made, since GenerateKeyColor and GenerateMixedColor read the keys
  // through activeColorSetup.
  activeColorSetup = _colorSetup ? std::move(_colorSetup) : PickRandomColorSetup();
  ColorSetup* scheme = activeColorSetup.get();
  if (!scheme) {
    pel::Log::Warning("[colour] no colour scheme to apply");
    return;
  }

  ColorSetup::KeyColorSetup* keys[4] = {&scheme->keyColorSetup1, &scheme->keyColorSetup2, &scheme->keyColorSetup3,
                                        &scheme->keyColorSetup4};
  // Each key is finished, offsets and overwrites included, before the next begins, so a later key
  // copies the final colour. Results are written into the scheme object itself.
  for (ColorSetup::KeyColorSetup* k : keys) {
    k->keyColor = GenerateKeyColor(*k);
    k->keyColor = ApplyHSVOffsets(k->keyColor, k->hsvOffsetSettings);
    k->keyColor = ApplyHSVOVerwrites(k->keyColor, k->hsvOverwriteSettings);
  }
  for (int i = 0; i < 4; ++i) keyColorSetups[i] = *keys[i];

  // Order matters: a mix reads its source material's current colour, so a setup can build on a
  // material coloured by an earlier one.
  for (ColorSetup::MaterialSetup& m : scheme->materialSetups) {
    const pel::Color c = MixOffsetOverwrite(m.colorMixSettings, m.hsvOffsetSettings, m.hsvOverwriteSettings, &m.matColor);
    if (m.targetMaterial) {
      m.targetMaterial->color = c;
    } else {
      pel::Log::Error("[colour] " + scheme->strName + ": material setup \"" + m.name + "\" names no target material");
    }
    for (const pel::MaterialPtr& extra : m.additionalTargets)
      if (extra) extra->color = m.matColor;
  }

  for (ColorSetup::LightColorSetup& l : scheme->lightColorSetups) {
    MixOffsetOverwrite(l.colorMixSettings, l.hsvOffsetSettings, l.hsvOverwriteSettings, &l.lightColor);
    // Drawn once per setup and outside the index loop, so its lights share one size and their
    // number doesn't shift later draws.
    const float cookie = pel::Random::Range(l.minMaxCookieSize.x, l.minMaxCookieSize.y);
    for (int index : l.targetLightIndeces) {
      // An index outside the scene's light list is skipped without a message.
      if (index < 0 || index >= static_cast<int>(sceneLights.size())) continue;
      if (pel::Light* light = sceneLights[index].get()) {
        light->color = l.lightColor;
        light->cookieSize = cookie;
      }
    }
  }

  const ColorSetup::FogColorSetup& fog = scheme->fogColorSetup;
  // Fog and camera background share this one colour, so distant geometry fades into the backdrop.
  // No store is passed because the fog record has no colour field.
  const pel::Color fogColor = MixOffsetOverwrite(fog.colorMixSettings, fog.hsvOffsetSettings, fog.hsvOverwriteSettings, nullptr);
  pel::RenderSettings::fogColor = fogColor;
  if (pel::Camera* cam = MainCamera::Cam()) cam->backgroundColor = fogColor;
  // Start and end are drawn independently; keeping start below end is up to the authored ranges.
  pel::RenderSettings::fogStartDistance = pel::Random::Range(scheme->fogStartMinMax.x, scheme->fogStartMinMax.y);
  pel::RenderSettings::fogEndDistance = pel::Random::Range(scheme->fogEndMinMax.x, scheme->fogEndMinMax.y);

  const ColorSetup::AmbientColorSetup& amb = scheme->ambientColorSetup;
  pel::RenderSettings::ambientLight =
      MixOffsetOverwrite(amb.colorMixSettings, amb.hsvOffsetSettings, amb.hsvOverwriteSettings, nullptr);

  // Both switches are written for each scheme, so weather left on by the previous one is turned
  // off.
  if (pel::GameObject* rain = rainParticleParent.get()) rain->SetActive(scheme->enableRain);
  if (pel::GameObject* snow = snowParticleParent.get()) snow->SetActive(scheme->enableSnow);
}

void ColorGenerator::StoreOriginalColors() {
  bOriginalsStored_ = true;
  for (const std::shared_ptr<ColorSetup>& s : colorSetups) {
    if (!s) continue;
    for (ColorSetup::MaterialSetup& m : s->materialSetups) {
      if (m.targetMaterial) m.originalColor = m.targetMaterial->color;
      for (const pel::MaterialPtr& extra : m.additionalTargets)
        if (extra) extra->color = m.originalColor;
    }
  }
}

void ColorGenerator::ResetMaterialColors() {
  // A generator that never started has nothing remembered; writing its zero colours would blacken the materials.
  if (!bOriginalsStored_) return;
  for (const std::shared_ptr<ColorSetup>& s : colorSetups) {
    if (!s) continue;
    for (ColorSetup::MaterialSetup& m : s->materialSetups) {
      if (m.targetMaterial) {
        // The generated colour kept in the scheme is reset too, so it agrees with the material
        // again.
        m.matColor = m.originalColor;
        m.targetMaterial->color = m.originalColor;
      }
      for (const pel::MaterialPtr& extra : m.additionalTargets)
        if (extra) extra->color = m.originalColor;
    }
  }
}

PEL_REGISTER_RECORD_AS(ColorGenerator::OverrideColorSetup, "OverrideColorSetup") {
  PEL_FIELD(colorSetup);
  PEL_FIELD(fProbability);
}
// keyColorSetups is not registered, as GenerateColorScheme refills it from the scheme on each run.
PEL_REGISTER_COMPONENT(ColorGenerator) {
  PEL_FIELD(colorSetups);
  PEL_FIELD(sceneLights);
  PEL_FIELD(rainParticleParent);
  PEL_FIELD(snowParticleParent);
  PEL_FIELD(activeColorSetup);
}
