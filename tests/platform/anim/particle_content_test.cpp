// Particle systems from content: every module reads from JSON, copies keep it, the shipped puff plays
// once on awake and removes itself, and authoring mistakes name the field.
#include "platform/anim/particle_system.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/content/content_files.h"
#include "support/world.h"

namespace pel {
namespace {

// Checks the path from JSON text to a live particle system: temporary or shipped content goes
// through an AssetDatabase as a template, and Instantiate turns the template into the object under
// test. The first test reads nearly all its values from the copy, so a field lost in parsing or in
// copying fails the same line. The shipped effect is then run in the world until it is gone. The
// last test stays at the loading step and looks only at the error text.
class ParticleContentTest : public test::World {};

TEST_F(ParticleContentTest, EveryModuleReadsFromJsonAndSurvivesInstantiate) {
  test::ContentFiles files;
  files.Write("materials/spark.json", R"({ "type": "Material", "shader": "Particles/Additive", "color": "#FFD070FF" })");
  files.Write("fx.json", R"({ "name": "Fx", "components": [ { "type": "ParticleSystem",
    "main": { "duration": 2, "loop": false, "prewarm": true, "playOnAwake": false,
              "startDelay": { "mode": "TwoConstants", "min": 0.1, "max": 0.2 },
              "startLifetime": { "constant": 3 }, "startSpeed": [1, 2], "startRotation": 45,
              "startSize": { "mode": "Curve", "curve": { "linear": [0, 1, 1, 2] }, "multiplier": 0.5 },
              "startColor": { "mode": "TwoColors", "colorMin": "#FF0000FF", "color": "#00FF00FF" },
              "gravityModifier": 0.5, "drag": 1.5, "simulationSpace": "World", "useUnscaledTime": true,
              "maxParticles": 40, "stopAction": "Disable" },
    "emission": { "rateOverTime": 12, "bursts": [ { "time": 0.5, "count": 7, "cycleCount": 2, "repeatInterval": 0.25 } ] },
    "shape": { "shapeType": "Edge", "radius": 3, "rotation": [0, 90, 0] },
    "colorOverLifetime": { "enabled": true, "color": { "mode": "Gradient", "gradient": {
      "colorKeys": [ { "time": 0, "color": "#FFFFFF" }, { "time": 1, "color": "#000000" } ],
      "alphaKeys": [ { "time": 0.5, "alpha": 0.25 } ], "mode": "Fixed" } } },
    "sizeOverLifetime": { "enabled": true, "size": { "mode": "TwoCurves", "curveMin": [[0, 0]], "curve": [[0, 1]] } },
    "rotationOverLifetime": { "enabled": true, "angularVelocity": 30 },
    "renderer": { "material": "@materials/spark" },
    "useAutoRandomSeed": false, "randomSeed": 77 } ] })");
  // The database reads from the temporary folder, so the files are written first and the
  // ContentFiles object has to outlive the loads.
  AssetDatabase db(files.root());
  auto t = db.LoadTemplate("fx");
  ASSERT_TRUE(t) << t.error();
  GameObject* copy = Instantiate(t.value());
  ASSERT_NE(copy, nullptr);
  auto* ps = copy->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FALSE(ps->isPlaying());  // playOnAwake off
  EXPECT_EQ(ps->main.duration, 2);
  EXPECT_FALSE(ps->main.loop);
  EXPECT_TRUE(ps->main.prewarm);
  // The second argument of Evaluate picks a place between the two bounds: 1 gives the upper one,
  // here 0.2, and 0 would give 0.1.
  EXPECT_EQ(ps->main.startDelay.Evaluate(0, 1), 0.2f);
  EXPECT_EQ(ps->main.startLifetime.Evaluate(0, 0.5f), 3);
  EXPECT_EQ(ps->main.startSpeed.Evaluate(0, 0), 1);  // [min, max] is a range
  EXPECT_EQ(ps->main.startSpeed.Evaluate(0, 1), 2);
  EXPECT_EQ(ps->main.startRotation.Evaluate(0, 1), 45);
  // The linear curve runs from 1 at time 0 to 2 at time 1, so at 0.5 it gives 1.5, and the
  // multiplier 0.5 brings that to 0.75.
  EXPECT_NEAR(ps->main.startSize.Evaluate(0.5f, 0), 0.75f, 1e-5f);
  EXPECT_EQ(ps->main.startColor.Evaluate(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(ps->main.gravityModifier.Evaluate(0, 0), 0.5f);
  EXPECT_EQ(ps->main.drag, 1.5f);
  EXPECT_EQ(ps->main.simulationSpace, ParticleSimulationSpace::World);
  EXPECT_TRUE(ps->main.useUnscaledTime);
  EXPECT_EQ(ps->main.maxParticles, 40);
  EXPECT_EQ(ps->main.stopAction, ParticleStopAction::Disable);
  EXPECT_EQ(ps->emission.rateOverTime.Evaluate(0, 0), 12);
  ASSERT_EQ(ps->emission.bursts.size(), 1u);
  EXPECT_EQ(ps->emission.bursts[0].cycleCount, 2);
  EXPECT_EQ(ps->emission.bursts[0].repeatInterval, 0.25f);
  EXPECT_EQ(ps->shape.shapeType, ParticleShapeType::Edge);
  EXPECT_EQ(ps->shape.radius, 3);
  EXPECT_TRUE(ps->colorOverLifetime.enabled);
  // At 0.75 the next colour key is the black one at time 1. The only alpha key lies earlier, at
  // 0.5, and its 0.25 holds beyond it.
  EXPECT_EQ(ps->colorOverLifetime.color.Evaluate(0.75f, 0), Color(0, 0, 0, 0.25f));  // fixed: the next key's value
  // The bounding curves are constant 0 and constant 1, so the result equals the blend factor of
  // 0.25.
  EXPECT_EQ(ps->sizeOverLifetime.size.Evaluate(0, 0.25f), 0.25f);
  EXPECT_EQ(ps->rotationOverLifetime.angularVelocity.Evaluate(0, 0), 30);
  ASSERT_NE(ps->renderer.material, nullptr);
  EXPECT_EQ(ps->renderer.material->shader, "Particles/Additive");
  EXPECT_FALSE(ps->useAutoRandomSeed);
  EXPECT_EQ(ps->randomSeed, 77u);
  // The edge, turned to run along z, spreads particles 3 either way along z.
  ps->Emit(50);
  // Start values far outside the edge let the first particle replace both. With no particles they
  // would stay as they are and fail the two checks at the end.
  float lo = 1e9f, hi = -1e9f;
  for (const auto& p : ps->particles()) {
    EXPECT_NEAR(p.position.x, 0, 1e-4f);
    lo = std::min(lo, p.position.z);
    hi = std::max(hi, p.position.z);
  }
  EXPECT_LT(lo, -2);
  EXPECT_GT(hi, 2);
}

TEST_F(ParticleContentTest, ShippedSoftPuffPlaysOnceAndRemovesItself) {
  auto t = AssetDatabase::Main().LoadTemplate("prefabs/effects/soft_puff");
  ASSERT_TRUE(t) << t.error();
  // Held by Ref rather than a raw pointer, because the effect destroys its own object and the last
  // check must be able to ask whether it still exists.
  Ref<GameObject> puff = Instantiate(t.value(), Vector3(2, 0, 0), IdentityRotation());
  ASSERT_TRUE(puff);
  auto* ps = puff->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  ASSERT_NE(ps->renderer.material, nullptr);
  Step(2);
  // The count is checked as a range, 14 to 18 inclusive, so the test does not depend on which
  // number the effect draws.
  EXPECT_GE(ps->particleCount(), 14);
  EXPECT_LE(ps->particleCount(), 18);
  for (const auto& p : ps->particles()) {
    EXPECT_GE(p.position.y, -1e-4f);  // a hemisphere turned up
    // The position is compared with the spawn point without converting it, so the puff has to
    // simulate in world space; local positions would lie near the origin, about 2 away.
    EXPECT_LT(Distance(p.position, {2, 0, 0}), 0.5f);
    EXPECT_LT(p.color.a, 0.85f);  // fading in
  }
  Step(120);  // past its longest life
  EXPECT_FALSE(puff);
}

TEST_F(ParticleContentTest, AuthoringMistakesNameTheField) {
  struct Case {
    const char* json;
    const char* path;
  };
  const Case cases[] = {
      {R"("shape": { "shapeType": "Donut" })", "shape.shapeType"},
      {R"("main": { "startSize": "big" })", "main.startSize: expected a number, [min, max] or an object"},
      {R"("main": { "startSpeed": [1, 2, 3] })", "main.startSpeed"},
      {R"("main": { "startSize": 3.5e38 })", "main.startSize: expected a number that fits a float"},
      {R"("main": { "startSpeed": [1, -1e39] })", "main.startSpeed[1]: expected a number that fits a float"},
      {R"("main": { "startColor": 3 })", "main.startColor: expected a colour"},
      {R"("emission": { "bursts": [ { "count": "many" } ] })", "emission.bursts[0].count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    test::ContentFiles files;
    // Each row supplies only one module; the text around it completes the object, so the mistake
    // under test is the only thing that varies.
    files.Write("bad.json", std::string(R"({ "name": "Fx", "components": [ { "type": "ParticleSystem", )") + c.json +
                                " } ] }");
    AssetDatabase db(files.root());
    auto t = db.LoadTemplate("bad");
    ASSERT_FALSE(t);
    // A substring search: the row gives the field path, with some of the message where the wording
    // matters, and the rest of the error may change freely.
    EXPECT_NE(t.error().find(c.path), std::string::npos) << t.error();
  }
}

}  // namespace
}  // namespace pel
