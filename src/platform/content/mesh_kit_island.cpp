// Island plate: a flat-topped landmass with a rocky cliff, a beach ring and an underwater skirt.
#include <algorithm>
#include <cmath>

#include "platform/content/mesh_kit.h"

namespace pel {
namespace {

constexpr float kWaterline = -0.12f;  // the beach runs just under the sea so the shore line is on sand

struct RingPoint {
  float r, y;
};

}  // namespace

KitMesh KitIsland(const KitIslandParams& p) {
  KitRandom rng(p.seed);
  const float radius = std::max(1.0f, p.radius);
  const float wav = std::clamp(p.waviness, 0.0f, 0.5f);
  const float top = std::max(0.05f, p.cliffHeight);
  const float depth = std::max(0.2f, p.depth);
  const int n = p.segments > 0 ? std::clamp(p.segments, 8, 512)
                               : std::clamp(static_cast<int>(std::lround(radius * 4.5f)), 24, 160);
  const bool hasBeach = p.beachWidth > 0.05f;
  const float beachTop = hasBeach ? std::min(std::max(0.0f, p.beachHeight), top) : kWaterline;
  const float cliff = top - beachTop;
  const bool hasCliff = cliff > 0.05f;
  const int cliffRows = !hasCliff ? 0 : (cliff > 1.6f ? 2 : 1);
  const float run = hasCliff ? std::clamp(0.3f * cliff, 0.15f, 1.5f) : 0.0f;

  // Shoreline: a few low harmonics with random phases; beach width swings on its own harmonics.
  const float freq[4] = {2, 3, 5, 8};
  const float amp[4] = {1.0f, 0.55f, 0.3f, 0.15f};
  float phase[4];
  for (float& f : phase) f = rng.Range(0, 2 * kPi);
  const float beachPhase[2] = {rng.Range(0, 2 * kPi), rng.Range(0, 2 * kPi)};
  auto shore = [&](float a) {
    float s = 0, total = 0;
    for (int k = 0; k < 4; ++k) {
      s += amp[k] * std::sin(freq[k] * a + phase[k]);
      total += amp[k];
    }
    return radius * (1.0f + wav * s / total);
  };
  auto beachSwing = [&](float a) {
    return 0.5f + 0.5f * (0.6f * std::sin(3 * a + beachPhase[0]) + 0.4f * std::sin(5 * a + beachPhase[1]));
  };

  // Rows from the middle of the top outward and down, then in under the island.
  std::vector<int> bandSlots;
  std::vector<std::vector<Vector3>> rows;
  const float step = 2 * kPi / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const float a = (static_cast<float>(i) + 0.3f * rng.Signed()) * step;
    const float s = shore(a) * (1.0f + 0.015f * rng.Signed());
    const float bw = hasBeach ? p.beachWidth * (0.6f + 0.8f * beachSwing(a)) : 0.0f;
    const float rB = std::max(hasBeach ? s - bw : s, 0.45f * s);
    const float rA = std::max(rB - run, 0.35f * s);

    std::vector<RingPoint> col;
    std::vector<int> slots;  // slot of the band reaching each ring from the previous one
    col.push_back({0.4f * rA, top});
    slots.push_back(p.topSlot);
    col.push_back({0.75f * rA, top});
    slots.push_back(p.topSlot);
    col.push_back({rA, top});
    slots.push_back(p.topSlot);
    if (hasCliff) {
      // A rounded grass lip, so the top does not end on a knife edge.
      col.push_back({rA + 0.18f * run, top - 0.07f * cliff});
      slots.push_back(p.topSlot);
    }
    for (int k = 1; k <= cliffRows; ++k) {
      float t = 0.07f + 0.93f * static_cast<float>(k) / static_cast<float>(cliffRows + 1);
      float r = rA + (rB - rA) * t + run * 0.4f * rng.Signed();
      float y = top - cliff * (t + 0.12f * rng.Signed() / static_cast<float>(cliffRows));
      col.push_back({r, y});
      slots.push_back(p.cliffSlot);
    }
    if (hasCliff) {
      col.push_back({rB + 0.08f * run * rng.Signed(), beachTop});
      slots.push_back(p.cliffSlot);
    }
    if (hasBeach) {
      col.push_back({rB + bw * 0.5f, beachTop * 0.4f + kWaterline * 0.2f});
      slots.push_back(p.beachSlot);
      col.push_back({s, kWaterline});
      slots.push_back(p.beachSlot);
    }
    col.push_back({s + 0.3f + 0.15f * depth + 0.2f * rng.Signed(), -0.45f * depth});
    slots.push_back(p.baseSlot);
    col.push_back({0.88f * s, -depth});
    slots.push_back(p.baseSlot);

    if (rows.empty()) {
      rows.resize(col.size());
      bandSlots.assign(slots.begin() + 1, slots.end());
    }
    const float ca = std::cos(a), sa = std::sin(a);
    for (size_t j = 0; j < col.size(); ++j) rows[j].emplace_back(col[j].r * ca, col[j].y, col[j].r * sa);
  }

  KitSweep sweep;
  sweep.rows = std::move(rows);
  sweep.bandSlots = std::move(bandSlots);
  sweep.closedStations = true;
  sweep.firstCenter = Vector3(0, top, 0);
  sweep.firstSlot = p.topSlot;
  sweep.lastCenter = Vector3(0, -depth, 0);
  sweep.lastSlot = p.baseSlot;
  KitMesh m;
  m.AddSweep(sweep);
  m.FixOrientation();
  return m;
}

}  // namespace pel
