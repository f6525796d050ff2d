// Scene builders shared by the collision query tests.
#pragma once
#include <cmath>
#include <memory>

#include "platform/physics/physics.h"
#include "support/world.h"

namespace pel::test {

// Creates posed game objects with box, sphere or mesh colliders in a single call, and generates
// simple meshes for them. Each collider helper goes through Place for the object and its pose,
// then adds the component and sets its shape, so shapes are given in local units and the object's
// scale applies on top. The helpers return raw pointers for a test to use while its scene lives.
class PhysicsWorld : public World {
 protected:
  static GameObject* Place(const char* name, const Vector3& pos, const Vector3& euler = {0, 0, 0},
                           const Vector3& scale = {1, 1, 1}, int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    g->transform()->SetEulerAngles(euler);
    g->transform()->SetLocalScale(scale);
    g->layer = layer;
    return g;
  }
  static BoxCollider* Box(const Vector3& pos, const Vector3& size = {1, 1, 1}, const Vector3& euler = {0, 0, 0},
                          const Vector3& scale = {1, 1, 1}, int layer = 0) {
    auto* b = Place("box", pos, euler, scale, layer)->AddComponent<BoxCollider>();
    b->SetSize(size);
    return b;
  }
  static SphereCollider* Sphere(const Vector3& pos, float radius, const Vector3& scale = {1, 1, 1}, int layer = 0) {
    auto* s = Place("sphere", pos, {0, 0, 0}, scale, layer)->AddComponent<SphereCollider>();
    s->SetRadius(radius);
    return s;
  }
  static MeshCollider* MeshShape(const MeshPtr& mesh, const Vector3& pos, const Vector3& euler = {0, 0, 0},
                                 const Vector3& scale = {1, 1, 1}, int layer = 0) {
    auto* m = Place("mesh", pos, euler, scale, layer)->AddComponent<MeshCollider>();
    m->SetMesh(mesh);
    return m;
  }

  /// A closed unit cube around the origin whose triangle normals point outward.
  static MeshPtr CubeMesh() {
    std::vector<Vector3> v;
    std::vector<uint32_t> t;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
      // The first edge direction must not be parallel to the normal, or the cross product below
      // would be zero. The y faces therefore use z, the others use y.
      Vector3 u = std::abs(n.y) > 0.5f ? Vector3(0, 0, 0.5f) : Vector3(0, 0.5f, 0);
      Vector3 w = glm::cross(n, u);  // cross(u, w) == n / 2: outward winding
      Vector3 c = n * 0.5f;
      auto base = static_cast<uint32_t>(v.size());
      // Corners are not shared between faces, so the cube has 24 vertices and 12 triangles. For n
      // = (1, 0, 0), u is (0, 0.5, 0) and w is (0, 0, 0.5), which puts the corners at x = 0.5 with
      // y and z at -0.5 or 0.5.
      v.insert(v.end(), {c - u - w, c + u - w, c + u + w, c - u + w});
      t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto m = std::make_shared<Mesh>();
    m->SetVertices(std::move(v));
    m->SetTriangles(std::move(t), 0);
    return m;
  }

  /// A square heightfield of cells x cells quads of side `cell`, centred on the origin, facing up.
  static MeshPtr GridMesh(int cells, float cell, float (*height)(float, float)) {
    std::vector<Vector3> v;
    std::vector<uint32_t> t;
    float half = cells * cell * 0.5f;
    for (int z = 0; z <= cells; ++z)
      for (int x = 0; x <= cells; ++x) {
        // With 4 cells of side 1, half is 2 and the coordinates run from -2 to 2.
        float px = x * cell - half, pz = z * cell - half;
        v.emplace_back(px, height(px, pz), pz);
      }
    // A row holds cells + 1 vertices, one more than it has quads. With 4 cells, at(1, 2) is 2 * 5
    // + 1 = 11.
    auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
    // Quads go row by row with two triangles each, so cell (x, z) owns triangles 2 * (z * cells +
    // x) and the next one. Tests that expect a triangle index depend on this order and on the
    // diagonal from (x, z) to (x + 1, z + 1).
    for (int z = 0; z < cells; ++z)
      for (int x = 0; x < cells; ++x)
        // Counter-clockwise seen from above so the winding normal points up.
        t.insert(t.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    auto m = std::make_shared<Mesh>();
    m->SetIndexFormat(IndexFormat::UInt32);
    m->SetVertices(std::move(v));
    m->SetTriangles(std::move(t), 0);
    return m;
  }
};

}  // namespace pel::test
