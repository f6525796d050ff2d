// IslandPlacementSummary: the walk over the island's asset container.
#include "islands/island_placement_summary.h"

#include <cmath>
#include <cstdio>

#include "buildings/structure_name.h"
#include "islands/terrain_generator.h"

namespace {

// Reduces a generated island to counts per kind and one hash, so that two results can be compared
// by a single value. Of feeds each living child of the terrain parent to this byte-wise hash in
// child order, so the same assets in another order hash differently.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  void Str(const std::string& s) {
    // The length goes first, so "ab" then "c" differs from "a" then "bc".
    Int(static_cast<int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  // Hashes the number of steps: 1.2344 with step 0.001 becomes 1234.
  void Quantised(float v, float step) { Int(std::llround(static_cast<double>(v) / step)); }
};

}  // namespace

IslandPlacementSummary IslandPlacementSummary::Of(const TerrainGenerator& gen) {
  IslandPlacementSummary s;
  Fnv fnv;
  const pel::Transform* parent = gen.transTerrainParent.get();
  // Without a parent the hash stays 0.
  if (!parent) return s;
  for (const pel::Transform* child : parent->children()) {
    const pel::GameObject* go = child->gameObject();
    if (!go->IsAlive()) continue;
    const StructureName* sn = go->GetComponent<StructureName>();
    const std::string kind = sn && !sn->strStructureName.term.empty() ? sn->strStructureName.term : go->name;
    ++s.iAssets;
    ++s.dicKinds[kind];
    fnv.Str(go->name);
    const pel::Vector3 p = child->position();
    pel::Quaternion q = child->rotation();
    // q and -q are the same rotation, so the sign is settled before hashing.
    if (q.w < 0) q = pel::Quaternion(-q.w, -q.x, -q.y, -q.z);
    const pel::Vector3 sc = child->localScale();
    for (float v : {p.x, p.y, p.z}) fnv.Quantised(v, 1e-3f);
    for (float v : {q.w, q.x, q.y, q.z}) fnv.Quantised(v, 1e-4f);
    for (float v : {sc.x, sc.y, sc.z}) fnv.Quantised(v, 1e-4f);
  }
  s.uHash = fnv.h;
  return s;
}

std::string IslandPlacementSummary::StrHash() const {
  // 16 hex digits and the terminator.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(uHash));
  return buf;
}
