// Kit meshes from their JSON descriptions, with errors that name the JSON path.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <optional>
#include <set>

#include "platform/content/detail/contexts.h"
#include "platform/content/json_text.h"
#include "platform/content/mesh_kit.h"

namespace pel {
namespace {

using nlohmann::json;

// Counts the combines around a description, the outermost being 0: sixteen nested combines (0 to
// 15) pass, a seventeenth fails. This bounds the recursion in Builder::Build. Primitives do not
// check it, so one may sit inside the sixteenth combine.
constexpr int kMaxDepth = 16;                // combine nesting
constexpr size_t kMaxTriangles = 500000;     // a description may not ask for more than this
constexpr int kMaxArrayCount = 256;

// The path is empty at the root, so a top-level key becomes "size" and not ".size"; below that it
// becomes "parts[0].size".
std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
// A JSON number as a float; NaN when it is none or does not fit a float.
float FloatOf(const json& v) {
  // NaN serves as the failure value, so callers must test with std::isfinite: a plain range
  // comparison with NaN is false and would let it through.
  if (!v.is_number()) return NAN;
  const double d = v.get<double>();
  return FitsFloat(d) ? static_cast<float>(d) : NAN;
}
// A JSON integer as int64; false when it is none or beyond int64.
bool IntOf(const json& v, int64_t& out) {
  // The library holds large positive integers as uint64, and reading one above INT64_MAX as int64
  // would wrap to a negative. A number written as 4.0 counts as a float and is refused too.
  if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX))) return false;
  out = v.get<int64_t>();
  return true;
}

std::string Num(float v) {
  char buf[32];
  // %g keeps six significant digits and drops trailing zeros, so a limit of 0.5 prints as "0.5"
  // and 1000 as "1000" in messages.
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// The first error: where (JSON path below the description) and what was wrong.
struct KitError {
  // The text alone tells whether an error is set. The path may stay empty, which means the fault
  // lies in the root description itself.
  std::string path, text;
  bool empty() const { return text.empty(); }
  void Set(std::string p, std::string t) {
    // Later errors are dropped, so code may go on reading fields after a failure without hiding
    // the first cause.
    if (!empty()) return;
    path = std::move(p);
    text = std::move(t);
  }
  std::string Message() const { return path.empty() ? text : path + ": " + text; }
};

// Reads the fields of one description object; keeps the first error and hands out defaults after it.
class Reader {
 public:
  // Holds references to the object and the error, so both must outlive the reader. Readers of
  // nested objects share one error, and a failure in any of them makes ok() false for the others.
  Reader(const json& obj, std::string path, KitError& error) : obj_(obj), path_(std::move(path)), error_(error) {}

  bool ok() const { return error_.empty(); }
  const std::string& path() const { return path_; }
  void Fail(const std::string& key, const std::string& expected) {
    error_.Set(key.empty() ? path_ : Join(path_, key), "expected " + expected);
  }
  // Asking for a key is what makes it known, whether or not it is present. Each field a kit
  // supports must therefore be looked up before RejectUnknown(), even when its value is not used.
  const json* Find(const std::string& key) {
    known_.insert(key);
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }
  bool Has(const std::string& key) { return Find(key) != nullptr; }

  float Float(const std::string& key, float def, float lo, float hi, bool loOpen = false) {
    const json* v = Find(key);
    if (!v || !ok()) return def;
    std::string range = loOpen ? "a number above " + Num(lo) + " and up to " + Num(hi)
                               : "a number from " + Num(lo) + " to " + Num(hi);
    if (!v->is_number()) {
      Fail(key, range);
      return def;
    }
    // The range is tested after narrowing to float, so with loOpen a tiny positive number that
    // becomes 0 as a float is refused as well.
    float f = FloatOf(*v);
    if (!std::isfinite(f) || f < lo || f > hi || (loOpen && f <= lo)) {
      Fail(key, range);
      return def;
    }
    return f;
  }
  int Int(const std::string& key, int def, int lo, int hi) {
    const json* v = Find(key);
    if (!v || !ok()) return def;
    int64_t n = 0;
    if (!IntOf(*v, n) || n < lo || n > hi) {
      Fail(key, "an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
      return def;
    }
    return static_cast<int>(n);
  }
  uint32_t Seed(const std::string& key) {
    const json* v = Find(key);
    if (!v || !ok()) return 0;
    int64_t n = 0;
    // The value is read as int64 so the full uint32 range fits and negatives are caught before the
    // cast could wrap them.
    if (!IntOf(*v, n) || n < 0 || n > 0xFFFFFFFFll) {
      Fail(key, "an integer from 0 to 4294967295");
      return 0;
    }
    return static_cast<uint32_t>(n);
  }
  // The first option doubles as the default, so `options` must not be empty and its order matters.
  std::string Choice(const std::string& key, const std::vector<std::string>& options) {
    const json* v = Find(key);
    if (!v || !ok()) return options[0];
    if (v->is_string())
      for (auto& o : options)
        if (*v == o) return o;
    std::string list;
    for (auto& o : options) list += (list.empty() ? "" : ", ") + o;
    Fail(key, "one of " + list);
    return options[0];
  }
  /// Three numbers, each checked by `valid` (described by `what`).
  Vector3 Vec3(const std::string& key, Vector3 def, const std::function<bool(float)>& valid, const std::string& what) {
    const json* v = Find(key);
    if (!v || !ok()) return def;
    if (!v->is_array() || v->size() != 3) {
      Fail(key, "an array of 3 " + what);
      return def;
    }
    Vector3 out;
    for (size_t i = 0; i < 3; ++i) {
      const json& e = (*v)[i];
      float f = FloatOf(e);
      if (!std::isfinite(f) || !valid(f)) {
        // The index goes into the key, so a bad second number gives a path like "parts[0].size[1]"
        // with the text "expected a number above 0".
        Fail(key + "[" + std::to_string(i) + "]", Singular(what));
        return def;
      }
      out[static_cast<int>(i)] = f;
    }
    return out;
  }
  Vector3 Size(const std::string& key, Vector3 def) {
    return Vec3(key, def, [](float f) { return f > 0; }, "numbers above 0");
  }
  Vector3 AnyVec3(const std::string& key, Vector3 def) {
    return Vec3(key, def, [](float) { return true; }, "numbers");
  }
  /// A number (uniform) or three numbers; zero would flatten the part away.
  Vector3 Scale(const std::string& key) {
    const json* v = Find(key);
    if (!v || !ok()) return Vector3(1);
    // A single number fills all three axes. Anything else goes on to Vec3, which reports values
    // that are not arrays.
    if (v->is_number()) {
      float f = FloatOf(*v);
      if (!std::isfinite(f) || f == 0) {
        Fail(key, "a number other than 0, or an array of 3");
        return Vector3(1);
      }
      return Vector3(f);
    }
    return Vec3(key, Vector3(1), [](float f) { return f != 0; }, "numbers other than 0");
  }
  /// Names a field this reader has not asked about (a typo or a field of another kit).
  void RejectUnknown() {
    // After a failure some fields may not have been asked for yet, so known_ can be incomplete and
    // valid keys would look unknown.
    if (!ok()) return;
    for (auto it = obj_.begin(); it != obj_.end(); ++it)
      if (!known_.count(it.key())) {
        error_.Set(Join(path_, it.key()), "unknown field of " + context_);
        return;
      }
  }
  /// What the object is, for the unknown-field message ("kit \"box\"").
  void SetContext(std::string c) { context_ = std::move(c); }

 private:
  // Only the first word loses its "s"; plain "numbers" has no space and becomes "a number".
  static std::string Singular(const std::string& plural) {
    // "numbers above 0" -> "a number above 0"
    auto sp = plural.find(' ');
    std::string head = plural.substr(0, sp), tail = sp == std::string::npos ? "" : plural.substr(sp);
    if (!head.empty() && head.back() == 's') head.pop_back();
    return "a " + head + tail;
  }

  const json& obj_;
  std::string path_;
  KitError& error_;
  std::set<std::string> known_;
  std::string context_ = "a kit description";
};

// Turns a description tree into triangles. One Builder serves one root description, since its
// error is shared by every level of the recursion and is not reset.
struct Builder {
  KitError error;

  // Appends the finished part to `out`. On false the reason is in `error` and `out` is unchanged,
  // because appending is the last step.
  bool Build(const json& d, const std::string& path, int depth, KitMesh& out);

  bool Primitive(const std::string& kit, Reader& r, KitMesh& m) {
    // Read before the branches so "slot" is a known field for every primitive, including island,
    // where it is only the default for topSlot.
    const int slot = r.Int("slot", 0, 0, kKitMaxSlot);
    if (kit == "box") {
      m = KitBox(r.Size("size", Vector3(1)), slot);
    } else if (kit == "gable") {
      Vector3 size = r.Size("size", Vector3(1, 0.5f, 1));
      // The gable triangles follow the part's slot unless told otherwise, so a roof with only
      // "slot": 3 is entirely in slot 3.
      m = KitGableRoof(size, slot, r.Int("endSlot", slot, 0, kKitMaxSlot));
    } else if (kit == "hip") {
      Vector3 size = r.Size("size", Vector3(1, 0.5f, 1));
      // The size comes first because its longer side limits the ridge: [4, 1, 2] allows up to 4.
      // An absent ridge becomes -1, which asks KitHipRoof for equal slopes, while an explicit 0
      // stays a length.
      float ridge = r.Has("ridge") ? r.Float("ridge", 0, 0, std::max(size.x, size.z)) : -1.0f;
      m = KitHipRoof(size, ridge, slot);
    } else if (kit == "cylinder" || kit == "cone") {
      float radius = r.Float("radius", 0.5f, 0, 1000, true);
      float height = r.Float("height", 1, 0, 1000, true);
      int segments = r.Int("segments", 8, 3, 128);
      m = kit == "cone" ? KitCone(radius, height, segments, slot) : KitCylinder(radius, height, segments, slot);
    } else if (kit == "frustum") {
      float bottom = r.Float("bottomRadius", 0.5f, 0, 1000);
      float topR = r.Float("topRadius", 0.25f, 0, 1000);
      float height = r.Float("height", 1, 0, 1000, true);
      int segments = r.Int("segments", 8, 3, 128);
      // Either radius may be 0 to make a cone, but not both. The check needs both values, so it
      // cannot be part of the range of one field.
      if (r.ok() && bottom <= 0 && topR <= 0) r.Fail("topRadius", "a number above 0 when bottomRadius is 0");
      m = KitFrustum(bottom, topR, height, segments, slot);
    } else if (kit == "icosphere") {
      float radius = r.Float("radius", 0.5f, 0, 1000, true);
      int sub = r.Int("subdivisions", 1, 0, 4);
      float jitter = r.Float("jitter", 0, 0, 0.5f);
      m = KitIcosphere(radius, sub, jitter, r.Seed("seed"), slot);
    } else if (kit == "ring") {
      // The JSON defaults below replace those of KitRingParams, which differ (outerRadius is 1
      // there and 0.5 here).
      KitRingParams p;
      p.outerRadius = r.Float("outerRadius", 0.5f, 0, 1000, true);
      p.innerRadius = r.Float("innerRadius", 0.4f, 0, 1000, true);
      // Defaults take part in this check: "outerRadius" 0.3 alone fails, because innerRadius is
      // then 0.4. The error names innerRadius even when only the outer one was written.
      if (r.ok() && p.innerRadius >= p.outerRadius) r.Fail("innerRadius", "a number below outerRadius (" + Num(p.outerRadius) + ")");
      p.height = r.Float("height", 0.1f, 0, 1000, true);
      p.profile = r.Choice("profile", {"washer", "tube"}) == "tube" ? RingProfile::Tube : RingProfile::Washer;
      p.segments = r.Int("segments", 16, 3, 128);
      p.tubeSegments = r.Int("tubeSegments", 6, 3, 32);
      p.arc = r.Float("arc", 360, 0, 360, true);
      p.slot = slot;
      m = KitRing(p);
    } else if (kit == "extrude") {
      std::vector<Vector2> outline;
      const json* o = r.Find("outline");
      // Unlike the other primitive fields, the outline has no default and must be given.
      if (!o && r.ok()) r.Fail("outline", "an array of [x, z] corners");
      if (o && r.ok()) {
        if (!o->is_array() || o->size() < 3 || o->size() > 256) {
          r.Fail("outline", "an array of 3 to 256 [x, z] corners");
        } else {
          for (size_t i = 0; i < o->size() && r.ok(); ++i) {
            const json& c = (*o)[i];
            if (!c.is_array() || c.size() != 2 || !std::isfinite(FloatOf(c[0])) || !std::isfinite(FloatOf(c[1])))
              r.Fail("outline[" + std::to_string(i) + "]", "a corner [x, z] of 2 numbers");
            else
              outline.emplace_back(FloatOf(c[0]), FloatOf(c[1]));
          }
        }
      }
      float height = r.Float("height", 1, 0, 1000, true);
      // After a bad corner the outline is incomplete, so it must not reach KitExtrude, whose own
      // complaint would be about a shape nobody described.
      if (r.ok()) {
        auto e = KitExtrude(outline, height, slot);
        if (!e.ok())
          r.Fail("outline", "a simple polygon (" + e.error() + ")");
        else
          m = std::move(e.value());
      }
    } else if (kit == "stairs") {
      float w = r.Float("width", 1, 0, 1000, true);
      float h = r.Float("height", 0.5f, 0, 1000, true);
      float dp = r.Float("depth", 1, 0, 1000, true);
      m = KitStairs(w, h, dp, r.Int("steps", 4, 1, 64), slot);
    } else if (kit == "island") {
      KitIslandParams p;
      // Here the defaults come from KitIslandParams itself, so changing them there also changes
      // what the JSON gives.
      p.radius = r.Float("radius", p.radius, 1, 100);
      p.waviness = r.Float("waviness", p.waviness, 0, 0.5f);
      p.cliffHeight = r.Float("cliffHeight", p.cliffHeight, 0.05f, 20);
      p.beachWidth = r.Float("beachWidth", p.beachWidth, 0, 20);
      p.beachHeight = r.Float("beachHeight", p.beachHeight, 0, 5);
      p.depth = r.Float("depth", p.depth, 0.2f, 50);
      p.seed = r.Seed("seed");
      // 0 asks KitIsland to pick the count from the radius: 12 gives 54 corners. Has() keeps that
      // value out of the JSON, where an explicit 0 is refused.
      p.segments = r.Has("segments") ? r.Int("segments", 0, 8, 512) : 0;
      p.topSlot = r.Int("topSlot", slot, 0, kKitMaxSlot);
      p.cliffSlot = r.Int("cliffSlot", 1, 0, kKitMaxSlot);
      p.beachSlot = r.Int("beachSlot", 2, 0, kKitMaxSlot);
      // Must follow cliffSlot, which is its default: "cliffSlot" 5 alone puts the underside in
      // slot 5 too.
      p.baseSlot = r.Int("baseSlot", p.cliffSlot, 0, kKitMaxSlot);
      m = KitIsland(p);
    } else {
      return false;
    }
    // True only means the kit name was matched. Bad fields are reported through the reader, so the
    // caller must also check r.ok().
    return true;
  }
};

// Build checks names against this list before anything else. A new name also needs a branch in
// Primitive, or Build would fail with no error text.
const std::vector<std::string>& KitNames() {
  static const std::vector<std::string> names = {"box",       "gable", "hip",     "cylinder", "cone",   "frustum",
                                                 "icosphere", "ring",  "extrude", "stairs",   "island", "combine"};
  return names;
}

// Scales first, then rotates, then moves, so the position is not scaled: with position [1,0,0] and
// scale 2, the point (1,0,0) lands at (3,0,0).
Matrix4x4 Trs(const Vector3& t, const Vector3& eulerDegrees, const Vector3& s) {
  Matrix4x4 m = glm::translate(Matrix4x4(1.0f), t) * glm::mat4_cast(Euler(eulerDegrees));
  return glm::scale(m, s);
}

bool Builder::Build(const json& d, const std::string& path, int depth, KitMesh& out) {
  if (!d.is_object()) {
    error.Set(path, "expected a kit description object ({\"kit\": \"box\", ...})");
    return false;
  }
  Reader r(d, path, error);
  std::string kit;
  // A kit that is not a string is left out here and so gets the same list of names as a missing or
  // misspelt one.
  if (const json* k = r.Find("kit"); k && k->is_string()) kit = k->get<std::string>();
  bool knownKit = false;
  for (auto& n : KitNames()) knownKit = knownKit || n == kit;
  if (!knownKit) {
    std::string list;
    for (auto& n : KitNames()) list += (list.empty() ? "" : ", ") + n;
    r.Fail("kit", "one of " + list);
    return false;
  }
  r.SetContext("kit \"" + kit + "\"");
  // Looked up only to mark them as known. Their types are not checked, and just the root's name is
  // used, by MeshName.
  r.Find("name");
  r.Find("comment");
  const Vector3 position = r.AnyVec3("position", Vector3(0));
  const Vector3 rotation = r.AnyVec3("rotation", Vector3(0));
  const Vector3 scale = r.Scale("scale");

  KitMesh local;
  if (kit == "combine") {
    if (depth >= kMaxDepth) {
      r.Fail("parts", "combines nested at most " + std::to_string(kMaxDepth) + " deep");
      return false;
    }
    const json* parts = r.Find("parts");
    if (!parts || !parts->is_array() || parts->empty()) {
      r.Fail("parts", "a non-empty array of kit descriptions");
      return false;
    }
    // Checked by hand to explain the reason; RejectUnknown would only call it an unknown field.
    if (d.contains("slot")) {
      error.Set(Join(path, "slot"), "expected no slot on a combine (slots belong to its parts)");
      return false;
    }
    for (size_t i = 0; i < parts->size(); ++i) {
      KitMesh part;
      if (!Build((*parts)[i], Index(Join(path, "parts"), i), depth + 1, part)) return false;
      // The nested Build has already applied the part's own placement and array, so it is added as
      // it is. The combine's placement comes on top, below.
      local.Append(part, Matrix4x4(1.0f));
    }
  } else if (!Primitive(kit, r, local) || !r.ok()) {
    return false;
  }

  // Repeats of the part, each one step further: copy k is step^k applied to the placed part.
  int count = 1;
  Matrix4x4 stepM(1.0f);
  if (const json* a = r.Find("array")) {
    std::string apath = Join(path, "array");
    if (!a->is_object()) {
      r.Fail("array", "an object {\"count\": n, \"position\": [..], \"rotation\": [..], \"scale\": ..}");
      return false;
    }
    // A separate reader gives the array its own set of known fields, while the shared error keeps
    // the first failure of either.
    Reader ar(*a, apath, error);
    ar.SetContext("an array");
    // An array without a count makes two copies; a count of 1 is the same as no array.
    count = ar.Int("count", 2, 1, kMaxArrayCount);
    stepM = Trs(ar.AnyVec3("position", Vector3(0)), ar.AnyVec3("rotation", Vector3(0)), ar.Scale("scale"));
    ar.RejectUnknown();
    if (!ar.ok()) return false;
  }
  // Must come after the primitive, combine and array reads, or their fields would be reported as
  // unknown.
  r.RejectUnknown();
  if (!r.ok()) return false;

  // Tested before copying, with the array included: a part of 2000 triangles repeated 256 times
  // would be 512000 and is refused without being built.
  if (out.triangles().size() + local.triangles().size() * static_cast<size_t>(count) > kMaxTriangles) {
    error.Set(path, "expected at most " + std::to_string(kMaxTriangles) + " triangles in one kit mesh");
    return false;
  }
  const Matrix4x4 place = Trs(position, rotation, scale);
  Matrix4x4 m = place;
  for (int k = 0; k < count; ++k) {
    out.Append(local, m);
    // Multiplying on the left applies the step in the space around the part, not in its own axes.
    // With position [2,0,0] and a step rotation of [0,90,0], four copies form a ring of radius 2
    // about the origin; the other order would spin each copy in place. A step scale also acts
    // about the origin, so copies placed at x = 4 with scale 0.5 go to 2, then 1.
    m = stepM * m;
  }
  return true;
}

}  // namespace

Result<KitMesh> BuildKit(const nlohmann::json& description, const std::string& path) {
  Builder b;
  KitMesh m;
  if (!b.Build(description, path, 0, m)) return Result<KitMesh>::Fail(b.error.Message());
  return m;
}

namespace {
// Both callers get here only after a successful build, so "kit" is then a string; the last
// fallback covers descriptions that have not been checked.
std::string MeshName(const nlohmann::json& description) {
  if (description.is_object()) {
    auto n = description.find("name");
    auto k = description.find("kit");
    if (n != description.end() && n->is_string()) return n->get<std::string>();
    if (k != description.end() && k->is_string()) return k->get<std::string>();
  }
  return "kit";
}
}  // namespace

// Builds with an empty path, so the error's path is relative to the description and can be put
// below the context's current one.
MeshPtr ReadKitMesh(const nlohmann::json& description, ReadContext& ctx) {
  Builder b;
  KitMesh m;
  if (!b.Build(description, "", 0, m)) {
    // The scope must still be open when ctx.Fail runs, hence an optional outside the `if`. An
    // error on the description itself has no path and needs no scope.
    std::optional<ReadContext::Scope> scope;
    if (!b.error.path.empty()) scope.emplace(ctx, b.error.path);
    ctx.Fail(b.error.text);
    return nullptr;
  }
  return m.ToMesh(MeshName(description));
}

Result<MeshPtr> BuildKitMesh(const nlohmann::json& description, const std::string& path) {
  auto kit = BuildKit(description, path);
  // The message already contains the path, so it is passed on unchanged.
  if (!kit.ok()) return Result<MeshPtr>::Fail(kit.error());
  return kit->ToMesh(MeshName(description));
}

}  // namespace pel
