// Procedural low-poly mesh kit: flat-shaded primitives combined into one mesh with a sub-mesh per
// material slot, and the JSON description content uses to author them.
//
// JSON (lengths in units, angles in degrees; every field but "kit" is optional):
//   every kit   "slot" 0..15 (sub-mesh), "position" [x,y,z], "rotation" [x,y,z] (Euler z, x, y),
//               "scale" n or [x,y,z] (negative mirrors), "name", "comment",
//               "array" {"count" 1..256, "position", "rotation", "scale"}: copy k is the step
//               applied k times after the part's own placement (rings of posts, rows of crops)
//   box         "size" [1,1,1]
//   gable       "size" [1,0.5,1] (ridge along z), "endSlot" for the two gable triangles
//   hip         "size" [1,0.5,1], "ridge" length (default: equal slopes)
//   cylinder    "radius" 0.5, "height" 1, "segments" 8 (3..128)      cone: the same
//   frustum     "bottomRadius" 0.5, "topRadius" 0.25, "height" 1, "segments" 8
//   icosphere   "radius" 0.5, "subdivisions" 1 (0..4), "jitter" 0 (0..0.5), "seed" 0; centred
//   ring        "outerRadius" 0.5, "innerRadius" 0.4, "height" 0.1, "profile" "washer"|"tube",
//               "segments" 16, "tubeSegments" 6, "arc" 360
//   extrude     "outline" [[x,z], ...] (a simple polygon, 3..256 corners), "height" 1
//   stairs      "width" 1, "height" 0.5, "depth" 1, "steps" 4 (climbing toward +z)
//   island      "radius" 12, "waviness" 0.15, "cliffHeight" 1, "beachWidth" 1.2, "beachHeight" 0.25,
//               "depth" 2, "seed" 0, "segments" (auto), "topSlot" 0, "cliffSlot" 1, "beachSlot" 2,
//               "baseSlot" (cliffSlot)
//   combine     "parts" [descriptions...] (no "slot": slots belong to the parts)
// Unknown fields are errors, so typos do not pass silently.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "platform/core/result.h"
#include "platform/render/bounds.h"
#include "platform/render/mesh.h"

namespace pel {

class ReadContext;

/// Highest material slot a kit part may use (slot = sub-mesh index).
constexpr int kKitMaxSlot = 15;

struct KitTriangle {
  Vector3 a, b, c;
  int slot = 0;
};

/// A grid of points joined by quads: rows[j][i] is profile point j at station i. Rows all have
/// the same length. Fans close the first and last row around a centre point; end caps close the
/// first and last station of a closed profile.
struct KitSweep {
  std::vector<std::vector<Vector3>> rows;
  std::vector<int> bandSlots;  ///< slot of the band between row j and the next; last entry repeats
  bool closedProfile = false;  ///< the last row joins the first
  bool closedStations = false;  ///< the last station joins the first (a full turn)
  std::optional<Vector3> firstCenter, lastCenter;
  int firstSlot = 0, lastSlot = 0;
  bool capEnds = false;  ///< polygon caps over the first and last station (closed profiles only)
  int endSlot = 0;
};

/// Triangle soup being built: unshared corners, so every face keeps its own normal.
class KitMesh {
 public:
  void AddTriangle(int slot, const Vector3& a, const Vector3& b, const Vector3& c);
  /// Two triangles (a, b, c) and (a, c, d).
  void AddQuad(int slot, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
  /// A convex polygon as a fan, wound so its normal points away from `inside`.
  void AddConvexPolygon(int slot, const std::vector<Vector3>& corners, const Vector3& inside);
  /// Consistently wound faces of a sweep; call FixOrientation() once the solid is closed.
  void AddSweep(const KitSweep& sweep);
  /// Adds `other` moved by `m`; mirroring transforms keep the faces outward.
  void Append(const KitMesh& other, const Matrix4x4& m);
  /// Reverses every face when the signed volume is negative (closed solids turned inside out).
  void FixOrientation();
  void Flip();
  /// Every triangle to `slot`.
  void SetSlot(int slot);

  const std::vector<KitTriangle>& triangles() const { return tris_; }
  /// Highest slot + 1 (0 when empty).
  int slotCount() const;
  /// Volume enclosed, positive when faces point outward (meaningful for closed solids).
  float SignedVolume() const;
  Bounds bounds() const;

  /// Flat-shaded mesh: sub-mesh s holds slot s, face normals, white vertex colours, 16-bit
  /// indices when they fit.
  MeshPtr ToMesh(const std::string& name = "kit") const;

 private:
  std::vector<KitTriangle> tris_;
};

/// Small deterministic generator for the kit's own variations; it never touches the global Random.
class KitRandom {
 public:
  explicit KitRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint32_t Next();
  float Value();  ///< [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  float Signed() { return Range(-1.0f, 1.0f); }

 private:
  uint64_t state_;
};

// Primitives. Each stands on y = 0 with its footprint centred on the origin, except the
// icosphere, which is centred on the origin.

/// Size x, y, z.
KitMesh KitBox(const Vector3& size, int slot = 0);
/// Triangular prism: footprint size.x by size.z, ridge along z at height size.y. The two
/// gable triangles take `endSlot`.
KitMesh KitGableRoof(const Vector3& size, int slot = 0, int endSlot = 0);
/// Four sloped faces; the ridge runs along the longer side. `ridge` < 0 picks the length that
/// gives all faces the same slope (a pyramid on a square footprint).
KitMesh KitHipRoof(const Vector3& size, float ridge = -1.0f, int slot = 0);
/// Truncated cone; a radius of 0 makes a cone (pointing up or down). segments >= 3.
KitMesh KitFrustum(float bottomRadius, float topRadius, float height, int segments, int slot = 0);
KitMesh KitCylinder(float radius, float height, int segments, int slot = 0);
KitMesh KitCone(float radius, float height, int segments, int slot = 0);
/// Subdivided icosahedron; `jitter` moves each corner in or out by up to that fraction of the
/// radius, from `seed` (rocks, tree crowns).
KitMesh KitIcosphere(float radius, int subdivisions, float jitter = 0.0f, uint32_t seed = 0, int slot = 0);

enum class RingProfile { Washer, Tube };
struct KitRingParams {
  float outerRadius = 1.0f;
  float innerRadius = 0.5f;   ///< > 0 and < outerRadius
  float height = 0.2f;        ///< thickness (the tube's cross-section height)
  RingProfile profile = RingProfile::Washer;
  int segments = 16;
  int tubeSegments = 6;
  float arc = 360.0f;  ///< degrees, starting on +x and turning toward +z; under 360 closes the ends
  int slot = 0;
};
/// A flat washer (rectangular cross-section) or a tube section (elliptic cross-section).
KitMesh KitRing(const KitRingParams& p);

/// The outline (x, z corners of a simple polygon, either winding) raised from y = 0 to
/// `height`, capped at both ends. Fails with the reason when the outline is not simple.
Result<KitMesh> KitExtrude(const std::vector<Vector2>& outline, float height, int slot = 0);
/// Solid staircase `steps` steps high, climbing toward +z.
KitMesh KitStairs(float width, float height, float depth, int steps, int slot = 0);

struct KitIslandParams {
  float radius = 12.0f;       ///< mean shoreline radius
  float waviness = 0.15f;     ///< shoreline swing as a fraction of the radius, 0 to 0.5
  float cliffHeight = 1.0f;   ///< height of the flat top above the sea (y = 0)
  float beachWidth = 1.2f;    ///< 0 for cliffs straight into the sea
  float beachHeight = 0.25f;  ///< height of the beach's inner edge above the sea
  float depth = 2.0f;         ///< the underside lies this far below the sea
  uint32_t seed = 0;
  int segments = 0;  ///< corners around the shore; 0 picks a count from the radius
  int topSlot = 0, cliffSlot = 1, beachSlot = 2, baseSlot = 1;
};
/// A landmass: flat-topped plateau, rocky cliff, sloping beach ring and an underwater skirt,
/// closed underneath.
KitMesh KitIsland(const KitIslandParams& p);

/// Builds a kit mesh from its JSON description. `path` is where the description sits in its
/// file (prefixes error messages, e.g. "components[0].mesh"); errors name the JSON path and
/// what was expected there.
Result<MeshPtr> BuildKitMesh(const nlohmann::json& description, const std::string& path = "");
/// The same, stopping before the mesh is made (for combining and checks).
Result<KitMesh> BuildKit(const nlohmann::json& description, const std::string& path = "");
/// For content loading: the mesh, or null with the error recorded in `ctx` at the JSON path
/// below the context's current path.
MeshPtr ReadKitMesh(const nlohmann::json& description, ReadContext& ctx);

}  // namespace pel
