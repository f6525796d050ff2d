// Colour schemes: reproducible colours, the HSV steps and their ranges, weather, lights, fog and restored originals.
#include <gtest/gtest.h>

#include <cmath>

#include "colour/color_generator.h"
#include "feedback/main_camera.h"
#include "platform/content/asset_database.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "support/world.h"

namespace pel::test {
namespace {

// Working in HSV lets the tests check one component at a time, since the scheme's ranges are given
// per component and not in RGB.
struct Hsv {
  float h, s, v;
};
// Alpha is dropped here, so tests that care about it read it from the Color itself.
Hsv ToHsv(const Color& c) {
  Hsv o{};
  RGBToHSV(c, o.h, o.s, o.v);
  return o;
}
/// Distance between two hues on the colour wheel.
float HueGap(float a, float b) {
  // Hue runs from 0 to 1 and then starts again, so the short way round counts: 0.95 and 0.05
  // differ by 0.9 directly but only by 0.1 across the seam. Both inputs must lie in 0..1, or the
  // second term can turn negative.
  const float d = std::fabs(a - b);
  return std::min(d, 1.0f - d);
}

// The fixture builds a small scene with one scheme wired to it. The tests run the generator and
// then read the results back from the materials, the light, the camera and the global render
// settings.
class ColorGeneratorTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    ground = std::make_shared<Material>();
    // These authored colours are the originals that the last restore checks compare against, so
    // changing them here means changing them there too.
    ground->color = Color(0.3f, 0.4f, 0.5f, 1);
    leaves = std::make_shared<Material>();
    leaves->color = Color(0.1f, 0.6f, 0.2f, 1);
    echo = std::make_shared<Material>();
    // The grey differs from the ground's colour on purpose: after a restore it shows whether this
    // material got its own original back or the ground's.
    echo->color = Color(0.9f, 0.9f, 0.9f, 1);
    scheme = MakeScheme();
    GameObject* cam = GameObject::Create("Main Camera");
    camera = cam->AddComponent<Camera>();
    cam->AddComponent<MainCamera>();
    GameObject* sun = GameObject::Create("Sun");
    light = sun->AddComponent<Light>();
    GameObject* host = GameObject::Create("Colours");
    rain = GameObject::Create("Rain", host->transform());
    snow = GameObject::Create("Snow", host->transform());
    gen = host->AddComponent<ColorGenerator>();
    // The scheme and the weather objects must be in place before the Step below, because start
    // runs there and notes the original colours.
    gen->colorSetups = {scheme};
    gen->rainParticleParent = rain;
    gen->snowParticleParent = snow;
    Step();  // start: the scene's lights and the original colours
  }

  /// Random key 1 held to a pastel band, key 2 fixed, ground from key 1 with hue jitter, leaves from
  /// both keys, the light and fog from key 2.
  std::shared_ptr<ColorSetup> MakeScheme() {
    // Each call gives a new setup, but all of them point at the fixture's materials, so two
    // schemes made here paint the same objects.
    auto s = std::make_shared<ColorSetup>();
    s->strName = "test";
    s->keyColorSetup1.copyColorFrom = ColorSetup::KeyColorSelector::Random;
    // Only saturation and value are overwritten; the hue range stays at its default, so the hue
    // remains fully random.
    s->keyColorSetup1.hsvOverwriteSettings.rangeSaturationOverwrite = {0.2f, 0.3f};
    s->keyColorSetup1.hsvOverwriteSettings.rangeValueOverwrite = {0.8f, 0.9f};
    s->keyColorSetup2.copyColorFrom = ColorSetup::KeyColorSelector::Fixed;
    s->keyColorSetup2.fixedColor.fixedColor = HSVToRGB(0.6f, 0.4f, 0.7f);
    // The hue may land anywhere in 0.55..0.65, while saturation 0.4 has no offset and must come
    // through unchanged.
    s->keyColorSetup2.hsvOffsetSettings.rangeHueOffset = {-0.05f, 0.05f};
    // Key 1 is worked out before key 3 in the same pass, so this copy sees the fresh colour.
    s->keyColorSetup3.copyColorFrom = ColorSetup::KeyColorSelector::KeyColor1;
    s->keyColorSetup4.copyColorFrom = ColorSetup::KeyColorSelector::Random;

    ColorSetup::MaterialSetup m;
    m.name = "Ground";
    m.targetMaterial = ground;
    m.additionalTargets = {echo};
    m.colorMixSettings.amountKeyColor1 = 1;
    m.hsvOffsetSettings.rangeHueOffset = {-0.1f, 0.1f};
    m.hsvOffsetSettings.rangeValueOffset = {-0.05f, 0.05f};
    s->materialSetups.push_back(m);
    ColorSetup::MaterialSetup l;
    l.name = "Leaves";
    l.targetMaterial = leaves;
    // Equal amounts blend the two keys half and half. The hue overwrite below then replaces the
    // blended hue, so the leaves stay in 0.25..0.35 whatever the keys are.
    l.colorMixSettings.amountKeyColor1 = 1;
    l.colorMixSettings.amountKeyColor2 = 1;
    l.hsvOverwriteSettings.rangeHueOverwrite = {0.25f, 0.35f};
    s->materialSetups.push_back(l);

    ColorSetup::LightColorSetup sun;
    sun.targetLightIndeces = {0, 7};  // 7 is no light and is skipped
    sun.colorMixSettings.amountKeyColor2 = 1;
    sun.hsvOverwriteSettings.rangeSaturationOverwrite = {0.05f, 0.1f};
    // Equal ends pin the value at exactly 1. That differs from (0, 0), which leaves the component
    // alone.
    sun.hsvOverwriteSettings.rangeValueOverwrite = {1, 1};
    sun.minMaxCookieSize = {12, 20};
    s->lightColorSetups.push_back(sun);
    s->fogColorSetup.colorMixSettings.amountKeyColor2 = 1;
    s->fogColorSetup.hsvOverwriteSettings.rangeValueOverwrite = {0.9f, 0.95f};
    // The two fog ranges do not overlap, so the end lies at least 80 - 30 = 50 beyond the start
    // for any draw.
    s->fogStartMinMax = {20, 30};
    s->fogEndMinMax = {80, 100};
    // Key 1 and white count equally, so each channel ends halfway to 1: a key channel of 0.4 gives
    // (0.4 + 1) / 2 = 0.7.
    s->ambientColorSetup.colorMixSettings.amountKeyColor1 = 1;
    s->ambientColorSetup.colorMixSettings.amountFixedColor = 1;
    s->ambientColorSetup.colorMixSettings.fixedColor = Color(1, 1, 1, 1);
    return s;
  }

  // The defaulted comparison is exact, with no tolerance for floats. It suits repeated runs from
  // one random state, which must agree to the last bit.
  struct Snapshot {
    std::vector<Color> colors;
    float fogStart, fogEnd, cookie;
    bool operator==(const Snapshot&) const = default;
  };
  // The values are listed in the order of the struct's fields. Keys 1 and 4 are included because
  // they are the ones drawn at random.
  Snapshot Take() const {
    return {{ground->color, leaves->color, echo->color, light->color, RenderSettings::fogColor, RenderSettings::ambientLight,
             camera->backgroundColor, scheme->keyColorSetup1.keyColor, scheme->keyColorSetup4.keyColor},
            RenderSettings::fogStartDistance,
            RenderSettings::fogEndDistance,
            light->cookieSize};
  }

  MaterialPtr ground, leaves, echo;
  // The generator holds this same object, so a test that edits it changes what the next pass
  // reads.
  std::shared_ptr<ColorSetup> scheme;
  Camera* camera = nullptr;
  Light* light = nullptr;
  GameObject* rain = nullptr;
  GameObject* snow = nullptr;
  ColorGenerator* gen = nullptr;
};

TEST_F(ColorGeneratorTest, TheSameStateGivesTheSameColoursAndAnotherStateOthers) {
  Random::InitState(42);
  // The state is saved before the first pass, so that the third pass can start from the same point
  // in the sequence.
  const Random::State s = Random::GetState();
  gen->GenerateColorScheme(scheme);
  const Snapshot first = Take();
  const Random::State after = Random::GetState();
  // The generator's list holds only this one scheme, so the pass in between overwrites the same
  // keys and materials with other numbers. The later match therefore shows that no result leaks
  // from one pass into the next.
  gen->GenerateColorScheme(nullptr);  // a second scheme in between changes everything
  Random::SetState(s);
  gen->GenerateColorScheme(scheme);
  EXPECT_EQ(Take(), first);
  EXPECT_EQ(Random::GetState(), after) << "the same number of draws";
  Random::InitState(43);
  gen->GenerateColorScheme(scheme);
  EXPECT_NE(Take().colors, first.colors);
}

TEST_F(ColorGeneratorTest, TheHsvRangesHoldAcrossManyStates) {
  // Sixty fixed seeds sample the ranges widely, yet give the same draws on every run.
  for (int seed = 1; seed <= 60; ++seed) {
    Random::InitState(seed);
    gen->GenerateColorScheme(scheme);
    const Hsv k1 = ToHsv(scheme->keyColorSetup1.keyColor);
    // The small margins absorb rounding, because each colour goes from HSV to RGB and back before
    // it is checked.
    EXPECT_GE(k1.s, 0.2f - 1e-4f);
    EXPECT_LE(k1.s, 0.3f + 1e-4f);
    EXPECT_GE(k1.v, 0.8f - 1e-4f);
    EXPECT_LE(k1.v, 0.9f + 1e-4f);
    const Hsv k2 = ToHsv(scheme->keyColorSetup2.keyColor);
    EXPECT_LE(HueGap(k2.h, 0.6f), 0.05f + 1e-3f);
    EXPECT_NEAR(k2.s, 0.4f, 1e-3f);
    const Hsv g = ToHsv(ground->color);
    // Key 1's hue is random, so the jitter can cross the seam: 0.95 + 0.1 becomes 0.05. A plain
    // difference would fail there.
    EXPECT_LE(HueGap(g.h, k1.h), 0.1f + 1e-3f) << "seed " << seed;
    EXPECT_NEAR(g.s, k1.s, 1e-3f);
    // The key's value is at most 0.9, so adding 0.05 stays below 1 and no clamping hides the
    // offset.
    EXPECT_LE(std::fabs(g.v - k1.v), 0.05f + 1e-3f);
    // With key alpha 1 the mix alone would give (1 + 1) / 1 = 2 here, so a later step has to bring
    // alpha back to 1.
    EXPECT_FLOAT_EQ(ground->color.a, 1);
    EXPECT_EQ(echo->color, scheme->materialSetups[0].matColor);
    const Hsv l = ToHsv(leaves->color);
    EXPECT_GE(l.h, 0.25f - 1e-3f);
    EXPECT_LE(l.h, 0.35f + 1e-3f);
    const Hsv sun = ToHsv(light->color);
    EXPECT_NEAR(sun.v, 1, 1e-4f);
    EXPECT_GE(sun.s, 0.05f - 1e-4f);
    EXPECT_LE(sun.s, 0.1f + 1e-4f);
    EXPECT_GE(light->cookieSize, 12);
    EXPECT_LE(light->cookieSize, 20);
    EXPECT_GE(ToHsv(RenderSettings::fogColor).v, 0.9f - 1e-4f);
    // The match is exact, so distant objects that fade into the fog also fade into the background.
    EXPECT_EQ(camera->backgroundColor, RenderSettings::fogColor);
    EXPECT_GE(RenderSettings::fogStartDistance, 20);
    EXPECT_LE(RenderSettings::fogStartDistance, 30);
    EXPECT_GE(RenderSettings::fogEndDistance, 80);
    EXPECT_LE(RenderSettings::fogEndDistance, 100);
  }
}

TEST_F(ColorGeneratorTest, ColourStepEdgeCases) {
  // Hue offsets wrap; saturation and value clamp.
  ColorSetup::HSVOffsetSetting off;
  // Ranges with equal ends make the result independent of the random state, so exact numbers can
  // be expected without a seed.
  off.rangeHueOffset = {0.2f, 0.2f};
  off.rangeSaturationOffset = {0.5f, 0.5f};
  off.rangeValueOffset = {-2, -2};
  Hsv o = ToHsv(ColorGenerator::ApplyHSVOffsets(HSVToRGB(0.9f, 0.8f, 0.5f), off));
  // The value 0.5 - 2 clamps to 0. Black carries no usable hue or saturation, so only the value is
  // checked here.
  EXPECT_NEAR(o.v, 0, 1e-3f);
  off.rangeValueOffset = {0, 0};
  o = ToHsv(ColorGenerator::ApplyHSVOffsets(HSVToRGB(0.9f, 0.8f, 0.5f), off));
  // Hue 0.9 + 0.2 = 1.1 wraps to 0.1, and saturation 0.8 + 0.5 = 1.3 clamps to 1.
  EXPECT_NEAR(o.h, 0.1f, 1e-3f);
  EXPECT_NEAR(o.s, 1, 1e-3f);
  EXPECT_NEAR(o.v, 0.5f, 1e-3f);

  // An overwrite range of (0, 0) keeps the component and draws nothing; (0.5, 0.5) sets it.
  Random::InitState(5);
  const Random::State before = Random::GetState();
  ColorSetup::HSVOverwriteSetting keep;
  o = ToHsv(ColorGenerator::ApplyHSVOVerwrites(HSVToRGB(0.7f, 0.5f, 0.5f), keep));
  EXPECT_NEAR(o.h, 0.7f, 1e-3f);
  EXPECT_EQ(Random::GetState(), before);
  keep.rangeHueOverwrite = {0.5f, 0.5f};
  o = ToHsv(ColorGenerator::ApplyHSVOVerwrites(HSVToRGB(0.7f, 0.5f, 0.5f), keep));
  EXPECT_NEAR(o.h, 0.5f, 1e-3f);
  // Even a range of a single point uses up a draw, so switching an overwrite on shifts every draw
  // that follows it.
  EXPECT_NE(Random::GetState(), before);

  // Mixes: nothing gives black; key 1 alone at amount 2 keeps the key colour, alpha (1 + 2a) / 2.
  gen->activeColorSetup = scheme;
  // The mix reads its keys from the active scheme, so the key can be set by hand without running a
  // pass.
  scheme->keyColorSetup1.keyColor = Color(0.2f, 0.4f, 0.6f, 1);
  // With all amounts at zero there is no sum to divide by, so the result has to be a defined
  // colour.
  EXPECT_EQ(gen->GenerateMixedColor(ColorSetup::ColorMixSettings()), Color(0, 0, 0, 1));
  ColorSetup::ColorMixSettings mix;
  mix.amountKeyColor1 = 2;
  const Color m = gen->GenerateMixedColor(mix);
  EXPECT_NEAR(m.r, 0.2f, 1e-5f);
  EXPECT_NEAR(m.b, 0.6f, 1e-5f);
  EXPECT_NEAR(m.a, 1.5f, 1e-5f);
  mix.amountCopyFromSource = 2;  // no source material: counts in the sum and darkens
  // The key adds 0.2 * 2 = 0.4 and the absent source adds nothing, but the sum of amounts is 4:
  // 0.4 / 4 = 0.1.
  EXPECT_NEAR(gen->GenerateMixedColor(mix).r, 0.1f, 1e-5f);
  mix.sourceMaterial = ground;
  ground->color = Color(0.6f, 0, 0, 1);
  // Now the source adds 0.6 * 2 = 1.2, which gives (0.4 + 1.2) / 4 = 0.4.
  EXPECT_NEAR(gen->GenerateMixedColor(mix).r, 0.4f, 1e-5f);
}

TEST_F(ColorGeneratorTest, AKeyCopyingALaterKeyTakesThePreviousPass) {
  scheme->keyColorSetup1.copyColorFrom = ColorSetup::KeyColorSelector::KeyColor3;
  // Without this reset the pastel band would alter saturation and value, and key 1 would no longer
  // be a plain copy.
  scheme->keyColorSetup1.hsvOverwriteSettings = {};
  scheme->keyColorSetup3.copyColorFrom = ColorSetup::KeyColorSelector::Random;
  scheme->keyColorSetup3.keyColor = Color(0.1f, 0.2f, 0.3f, 1);
  Random::InitState(9);
  gen->GenerateColorScheme(scheme);
  EXPECT_NEAR(Magnitude(Vector3(scheme->keyColorSetup1.keyColor) - Vector3(0.1f, 0.2f, 0.3f)), 0, 1e-4f)
      << "key 3 as authored, before this pass drew it";
  // Key 3 is saved now because the next pass copies it into key 1 and then draws it anew.
  const Color key3 = scheme->keyColorSetup3.keyColor;
  const Color ground1 = ground->color;
  Random::InitState(9);
  gen->GenerateColorScheme(scheme);
  EXPECT_NEAR(Magnitude(Vector3(scheme->keyColorSetup1.keyColor) - Vector3(key3)), 0, 1e-4f);
  // Restoring the random state is not enough to repeat a scheme with a forward copy; the keys must
  // be restored as well.
  EXPECT_NE(ground->color, ground1) << "key 3 changed in between, so the same state gives other colours";
}

TEST_F(ColorGeneratorTest, RainAndSnowFollowTheScheme) {
  // The four combinations run in a row on the same objects, so each one is switched on as well as
  // off.
  for (bool r : {false, true})
    for (bool s : {false, true}) {
      scheme->enableRain = r;
      scheme->enableSnow = s;
      gen->GenerateColorScheme(scheme);
      EXPECT_EQ(rain->activeSelf(), r);
      EXPECT_EQ(snow->activeSelf(), s);
      EXPECT_EQ(gen->activeColorSetup, scheme);
    }
  gen->rainParticleParent = nullptr;  // a scheme on a scene without weather objects still applies
  gen->GenerateColorScheme(scheme);
  // The generator's own key list counts from 0, so index 1 is key 2. The match shows that the pass
  // ran to completion.
  EXPECT_EQ(gen->keyColorSetups[1].keyColor, scheme->keyColorSetup2.keyColor);
}

TEST_F(ColorGeneratorTest, OriginalsComeBackWhenTheGeneratorGoes) {
  Random::InitState(3);
  gen->GenerateColorScheme(scheme);
  // Had the pass left the colours as they were, the restore checks below would pass without
  // proving anything.
  ASSERT_NE(ground->color, Color(0.3f, 0.4f, 0.5f, 1));
  ASSERT_NE(echo->color, Color(0.3f, 0.4f, 0.5f, 1));
  // Destroy only takes effect during the next step, so the colours are read after it.
  Destroy(gen->gameObject());
  Step();
  EXPECT_EQ(ground->color, Color(0.3f, 0.4f, 0.5f, 1));
  EXPECT_EQ(echo->color, Color(0.3f, 0.4f, 0.5f, 1)) << "additional targets take the target's original";
  EXPECT_EQ(leaves->color, Color(0.1f, 0.6f, 0.2f, 1));
  EXPECT_EQ(scheme->materialSetups[0].matColor, Color(0.3f, 0.4f, 0.5f, 1));
}

TEST_F(ColorGeneratorTest, WithoutASchemeItPicksOneOfItsOwn) {
  // Both schemes hold the same settings, so the choice is told apart by pointer and not by colour.
  auto other = MakeScheme();
  other->strName = "other";
  gen->colorSetups = {scheme, other};
  int picked[2] = {0, 0};
  for (int seed = 0; seed < 40; ++seed) {
    Random::InitState(seed);
    gen->GenerateColorScheme(nullptr);
    ++picked[gen->activeColorSetup == scheme ? 0 : 1];
    EXPECT_EQ(ColorGenerator::singleton.get(), gen);
  }
  // Only that both schemes turn up is required. An even split is not, and with fixed seeds the
  // outcome repeats on every run.
  EXPECT_GT(picked[0], 0);
  EXPECT_GT(picked[1], 0);
}

}  // namespace
}  // namespace pel::test
