// Instantiate: registry-driven deep copy with reference remapping, then scene attachment.
#include "platform/content/instantiate.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/content/detail/copy_tree.h"
#include "platform/content/registry.h"
#include "platform/core/log.h"

namespace pel {

// The transform's pose is content like any field: "transform": {"position": .., "rotation": .., "scale": ..}.
PEL_REGISTER_COMPONENT(Transform) {
  PEL_PROPERTY("position", localPosition, SetLocalPosition);
  PEL_PROPERTY("rotation", localRotation, SetLocalRotation);
  PEL_PROPERTY("scale", localScale, SetLocalScale);
}

namespace detail {

// The ABI call returns a malloc'd buffer that the caller must free. On failure it is null, which
// free accepts, and the mangled name is returned instead.
std::string Demangle(const char* mangled) {
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && d ? d : mangled;
  std::free(d);
  return out;
}

namespace {
// Registry look-ups by dynamic type, remembered for the length of one copy.
class TypeCache {
 public:
  const TypeInfo* Find(const Component& c) {
    const std::type_info* t = &typeid(c);
    for (auto& [k, v] : seen_)
      if (k == t) return v;
    const TypeInfo* info = Registry::FindFor(c);
    seen_.emplace_back(t, info);
    return info;
  }

 private:
  std::vector<std::pair<const std::type_info*, const TypeInfo*>> seen_;
};

// Walks the tree before anything is created, so a failure leaves no half-built copy. It skips dead
// components and children just as CopyNode does. The two must keep the same rules, because
// CopyNode uses each TypeInfo and its createComponent without a null test.
Status CheckCopyable(const GameObject* g, const GameObject* original, TypeCache& types) {
  for (const auto& c : g->components()) {
    if (!c->IsAlive()) continue;
    const Component& comp = *c;
    const TypeInfo* info = types.Find(comp);
    if (!info || !info->createComponent)
      return Status::Fail("[content] Instantiate \"" + original->name + "\": " + Demangle(typeid(comp).name()) +
                          " on \"" + g->name + "\" is not registered, so it cannot be copied");
  }
  for (Transform* ch : g->transform()->children())
    if (ch->gameObject()->IsAlive())
      if (Status s = CheckCopyable(ch->gameObject(), original, types); !s) return s;
  return Status::Ok();
}

struct Pair {
  const TypeInfo* info;
  Component* src;
  Component* dst;
};

// Builds the skeleton of the copy, parents before children, and records each source and its copy
// in ctx and pairs. CopyTree fills in the registered fields later.
GameObject* CopyNode(const GameObject* src, Transform* parent, CopyContext& ctx, std::vector<Pair>& pairs,
                     TypeCache& types) {
  Transform* st = src->transform();
  const TypeInfo* tinfo = types.Find(*st);
  GameObject* d;
  // An exact type test: a class derived from Transform must take the other branch, which swaps in
  // a transform of the same type. The swap comes before the new transform's address goes into ctx
  // and pairs.
  if (typeid(*st) == typeid(Transform)) {
    d = parent ? GameObject::Create(src->name, parent) : GameObject::CreateDetached(src->name);
  } else {
    d = GameObject::CreateDetached(src->name);
    d->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(tinfo->createComponent())));
    if (parent) d->transform()->SetParent(parent, false);
  }
  d->layer = src->layer;
  d->tag = src->tag;
  if (!src->activeSelf()) d->SetActive(false);
  ctx.Add(src, d);
  ctx.Add(st, d->transform());
  pairs.push_back({tinfo, st, d->transform()});
  for (const auto& c : src->components()) {
    // components() lists the transform too, which is already paired above.
    if (c.get() == st || !c->IsAlive()) continue;
    const TypeInfo* info = types.Find(*c);
    Component* nc = d->AddComponent(std::unique_ptr<Component>(info->createComponent()));
    if (!c->enabled()) nc->SetEnabled(false);
    ctx.Add(c.get(), nc);
    pairs.push_back({info, c.get(), nc});
  }
  for (Transform* ch : st->children())
    if (ch->gameObject()->IsAlive()) CopyNode(ch->gameObject(), d->transform(), ctx, pairs, types);
  return d;
}
}  // namespace

// Fields are copied only after the whole tree is built. A component on the root may refer to one
// on its last child, which has no counterpart to map to until CopyNode returns.
Result<GameObject*> CopyTree(const GameObject* original, CopyContext& ctx) {
  if (!original || !original->IsAlive()) return Error{"[content] Instantiate: the original is gone"};
  TypeCache types;
  if (Status s = CheckCopyable(original, original, types); !s) return Error{s.error()};
  std::vector<Pair> pairs;
  GameObject* root = CopyNode(original, nullptr, ctx, pairs, types);
  ctx.Seal();
  for (const Pair& p : pairs) p.info->CopyFields(p.info->componentToSelf(p.src), p.info->componentToSelf(p.dst), ctx);
  return root;
}

// CopyNode sets activeSelf node by node. Switching the finished root off and on recomputes the
// subtree and leaves the root's own flag as it was.
void RefreshDetachedActive(GameObject* root) {
  if (!root->activeSelf()) return;  // inactive roots recompute their subtree when activated
  root->SetActive(false);
  root->SetActive(true);
}

// Dead components are not copied, so the index into the copy counts live ones: with [transform,
// dead, X], X is at 2 in the original and at 1 in the copy. Null when `c` is dead or on another
// object.
Component* CorrespondingComponent(const GameObject* original, GameObject* copy, const Component* c) {
  const auto& a = original->components();
  const auto& b = copy->components();
  size_t live = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!a[i]->IsAlive()) continue;
    if (a[i].get() == c) return live < b.size() ? b[live].get() : nullptr;
    ++live;
  }
  return nullptr;
}

}  // namespace detail

Result<GameObject*> InstantiateDetached(const GameObject* original) {
  CopyContext ctx;
  auto r = detail::CopyTree(original, ctx);
  if (r) detail::RefreshDetachedActive(r.value());
  return r;
}

namespace {
Result<GameObject*> Attach(Result<GameObject*> r, Transform* parent) {
  if (!r) return r;
  // The copy already exists here, so refusing the parent must also destroy it.
  if (parent && (!parent->IsAlive() || parent->gameObject()->IsDetached())) {
    DestroyImmediate(r.value());
    return Error{"[content] Instantiate: the parent is gone or is a template"};
  }
  r.value()->AttachToScene(parent);
  return r;
}
}  // namespace

Result<GameObject*> TryInstantiate(const GameObject* original, Transform* parent) {
  CopyContext ctx;
  return Attach(detail::CopyTree(original, ctx), parent);
}

Result<GameObject*> TryInstantiate(const GameObject* original, Transform* parent, const Vector3& position,
                                   const Quaternion& rotation) {
  CopyContext ctx;
  auto r = detail::CopyTree(original, ctx);
  if (!r) return r;
  // The pose is set after CopyTree, whose field copy writes the original's pose, and before
  // Attach, so Awake sees it. The root has no parent yet, so the world pose is converted by hand:
  // under an unrotated, unscaled parent at (10, 0, 0), position (12, 0, 0) becomes local (2, 0,
  // 0).
  Transform* t = r.value()->transform();
  if (parent && parent->IsAlive())
    t->SetLocalPositionAndRotation(parent->InverseTransformPoint(position),
                                   glm::normalize(Inverse(parent->rotation()) * rotation));
  else
    t->SetLocalPositionAndRotation(position, rotation);
  return Attach(std::move(r), parent);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  auto r = TryInstantiate(original, parent);
  if (!r) {
    Log::Error(r.error());
    return nullptr;
  }
  return r.value();
}

GameObject* Instantiate(const GameObject* original, Transform* parent, const Vector3& position,
                        const Quaternion& rotation) {
  auto r = TryInstantiate(original, parent, position, rotation);
  if (!r) {
    Log::Error(r.error());
    return nullptr;
  }
  return r.value();
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation) {
  return Instantiate(original, nullptr, position, rotation);
}

}  // namespace pel
