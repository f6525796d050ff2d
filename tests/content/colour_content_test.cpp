// Authored colour schemes: three or more per biome, soft and calm, weather that fits, wired into the game scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "colour/color_generator.h"
#include "platform/content/asset_database.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/storage/storage.h"
#include "support/world.h"

namespace pel::test {
namespace {

// Loads the real game scene, then drives its colour generator through the authored schemes and
// reads the results from shared state: the target materials, the global fog settings, the scene
// lights and the two weather objects. One test bounds the palette and the weather per biome, the
// other follows a shared material through to an engine reset. A fatal assertion in SetUp keeps the
// test body from running, so both bodies use gen without checking it again.
class ColourContent : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    auto roots = AssetDatabase::Main().LoadScene("scenes/game");
    ASSERT_TRUE(roots) << roots.error();
    Step(2);
    gen = ColorGenerator::singleton.get();
    ASSERT_NE(gen, nullptr) << "the game scene carries the colour generator";
  }
  ColorGenerator* gen = nullptr;
};

// Takes the text before the first comma, so "Desert, dusk" gives "Desert"; a label without a comma
// comes back whole, because find returns npos.
std::string Biome(const std::string& label) { return label.substr(0, label.find(',')); }

TEST_F(ColourContent, EveryBiomeHasThreeSchemesAndEachStaysSoftWithWeatherThatFits) {
  std::map<std::string, int> perBiome;
  std::map<std::string, int> snowy, rainy;
  for (const std::shared_ptr<ColorSetup>& s : gen->colorSetups) {
    ASSERT_TRUE(s);
    const std::string biome = Biome(s->strName);
    ++perBiome[biome];
    // Adds 0 or 1. Indexing creates the entry even when the flag is false, so the loop over snowy
    // at the end also visits biomes without snow.
    snowy[biome] += s->enableSnow;
    rainy[biome] += s->enableRain;
    EXPECT_FALSE(s->enableRain && s->enableSnow) << s->strName;
    for (int seed = 0; seed < 8; ++seed) {
      Random::InitState(seed);
      gen->GenerateColorScheme(s);
      for (const ColorSetup::MaterialSetup& m : s->materialSetups) {
        ASSERT_TRUE(m.targetMaterial) << s->strName << ": " << m.name;
        float h, sat, v;
        RGBToHSV(m.targetMaterial->color, h, sat, v);
        EXPECT_LE(sat, 0.6f) << s->strName << ": " << m.name << " is pastel";
        if (m.name != "Trunk") {
          EXPECT_GE(v, 0.5f) << s->strName << ": " << m.name << " is light";
        }
      }
      float h, sat, v;
      RGBToHSV(RenderSettings::fogColor, h, sat, v);
      EXPECT_GE(v, 0.75f) << s->strName << ": the fog is a light haze";
      EXPECT_LE(sat, 0.25f) << s->strName;
      EXPECT_LT(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance) << s->strName;
      ASSERT_FALSE(gen->sceneLights.empty());
      EXPECT_EQ(gen->sceneLights[0]->color, s->lightColorSetups[0].lightColor) << "the sun follows the scheme";
    }
  }
  // A biome with no scheme reads as 0 here and fails, so the desert check below cannot pass merely
  // because the desert is absent.
  for (const char* biome : {"Meadow", "Highlands", "Desert", "Archipelago", "Snowy peaks", "Ancient isles"})
    EXPECT_GE(perBiome[biome], 3) << biome;
  EXPECT_GE(snowy["Snowy peaks"], 1);
  EXPECT_EQ(snowy["Desert"] + rainy["Desert"], 0) << "no weather over the desert";
  for (const auto& [biome, n] : snowy)
    if (biome != "Snowy peaks") {
      EXPECT_EQ(n, 0) << "snow falls only on the snowy peaks: " << biome;
    }
}

TEST_F(ColourContent, WeatherObjectsFollowTheSchemeAndTheMaterialsComeBackWhenTheSceneGoes) {
  auto grass = AssetDatabase::Main().Load<Material>("materials/grass");
  ASSERT_TRUE(grass);
  const Color authored = grass.value()->color;
  ASSERT_TRUE(gen->rainParticleParent && gen->snowParticleParent);
  for (const std::shared_ptr<ColorSetup>& s : gen->colorSetups) {
    gen->GenerateColorScheme(s);
    EXPECT_EQ(gen->rainParticleParent->activeSelf(), s->enableRain) << s->strName;
    EXPECT_EQ(gen->snowParticleParent->activeSelf(), s->enableSnow) << s->strName;
  }
  // Shows that the schemes did recolour the material; without this the comparison after the reset
  // would hold even if nothing had changed.
  EXPECT_NE(grass.value()->color, authored);
  Engine::Reset();
  EXPECT_EQ(grass.value()->color, authored) << "the shared material is left as authored";
}

}  // namespace
}  // namespace pel::test
