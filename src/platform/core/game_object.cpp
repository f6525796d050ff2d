// GameObject creation, activation, components and destruction, and the lifecycle bookkeeping.
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/assert.h"
#include "platform/core/detail/lifecycle.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pel {
namespace detail {

// Creates game objects, keeps their cached active state right and takes components through Awake,
// OnEnable, Start, OnDisable and OnDestroy. Creation, SetActive and attachment lead to
// RecomputeActive, which hands the affected objects to Activate or Deactivate. Enabling a
// component queues it for the start phase; destruction marks things dead and parks them in the
// shared Runtime until FreeDead releases them. Callbacks may add, destroy or re-parent things
// midway, so the walks go by index, use copies or leave dead entries in place, and state is
// checked again after callbacks.
Runtime& RT() {
  // Never destroyed: static destructors that still destroy objects at exit (after
  // Engine::Shutdown they find none) must not walk a freed registry.
  static Runtime* rt = new Runtime;
  return *rt;
}

std::vector<GameObject*>& SceneRoots(Scene* s) { return s->roots_; }

const std::vector<Component*>& RegisteredComponents() { return RT().components; }

void Lifecycle::Register(Component* c) {
  if (c->isTransform_ || c->listIndex_ >= 0) return;
  c->listIndex_ = static_cast<int64_t>(RT().components.size());
  RT().components.push_back(c);
}

void Lifecycle::Unregister(Component* c) {
  if (c->listIndex_ >= 0) {
    // Nulled, not erased: the frame loops walk this list by index, and the listIndex_ stored in
    // later components must stay right.
    RT().components[static_cast<size_t>(c->listIndex_)] = nullptr;
    ++RT().holes;
    c->listIndex_ = -1;
  }
  if (c->startQueued_) {
    // By position, not by search: destroying many never-started components stays linear.
    auto& q = RT().pendingStart;
    // startIndex_ can be out of date once Reset has cleared the queue, so the slot must still hold
    // this very component.
    if (c->startIndex_ < q.size() && q[c->startIndex_] == c) q[c->startIndex_] = nullptr;
    c->startQueued_ = false;
  }
}

void Lifecycle::QueueStart(Component* c) {
  // Start runs once in a component's life: one that has started is not queued when enabled again.
  if (c->started_ || c->startQueued_ || c->isTransform_) return;
  c->startQueued_ = true;
  c->startIndex_ = RT().pendingStart.size();
  RT().pendingStart.push_back(c);
}

void Lifecycle::EnableComponent(Component* c) {
  if (c->liveEnabled_ || c->dying_) return;
  c->liveEnabled_ = true;
  c->OnEnable();
  if (c->IsAlive() && c->liveEnabled_) QueueStart(c);
}

void Lifecycle::DisableComponent(Component* c) {
  if (!c->liveEnabled_) return;
  c->liveEnabled_ = false;
  c->OnDisable();
}

void Lifecycle::Activate(GameObject* go) {
  // Components may be added while this runs: index loop. Destroyed ones stay in place until
  // the walk ends (WalkGuard), so nothing shifts under the index.
  WalkGuard walk;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (!c->IsAlive() || c->dying_) continue;
    // A callback may have switched the object off; the components not yet reached then stay
    // unawoken until it is activated again.
    if (!go->activeInHierarchy_ || go->dying_) return;
    if (!c->awoken_) {
      c->awoken_ = true;
      Register(c);
      c->Awake();
      if (!c->IsAlive() || c->dying_) continue;
    }
    if (c->enabled_ && go->activeInHierarchy_) EnableComponent(c);
  }
}

void Lifecycle::StopRoutines(Component* c, bool includeInvokes) {
  // Deactivate passes false, so Invoke timers, the delayed Destroy among them, are not stopped
  // when an object is switched off. Destruction passes true and stops them too.
  for (auto& st : c->routines_)
    if (includeInvokes || !st->isInvoke) st->stopped = true;
  std::erase_if(c->routines_, [](auto& s) { return s->stopped; });
  RT().routinesDirty = true;
}

void Lifecycle::Deactivate(GameObject* go) {
  WalkGuard walk;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (!c->IsAlive()) continue;
    StopRoutines(c, false);
    DisableComponent(c);
  }
}

void Lifecycle::SetScene(GameObject* go, Scene* s) {
  for (GameObject* g : go->Hierarchy()) g->scene_ = s;
}

void Lifecycle::RunStartPhase() {
  auto& q = RT().pendingStart;
  // Components enabled during Start are started in this phase too.
  for (size_t i = 0; i < q.size(); ++i) {
    Component* c = q[i];
    if (!c) continue;
    c->startQueued_ = false;
    q[i] = nullptr;
    // A component disabled since it was queued is dropped here; enabling it later queues it anew.
    if (!c->IsAlive() || !c->liveEnabled_ || c->started_) continue;
    c->started_ = true;
    c->Start();
  }
  q.clear();
}

void Lifecycle::DestroyComponentNow(Component* c) {
  // dying_ also blocks a second run when OnDisable or OnDestroy destroys the same component again.
  if (!c->IsAlive() || c->dying_) return;
  PEL_FAIL_IF(c->isTransform_, , "[core] a Transform cannot be destroyed on its own; destroy its object");
  GameObject* go = c->go_;
  c->dying_ = true;
  if (c->liveEnabled_) {
    c->liveEnabled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  StopRoutines(c, true);
  Unregister(c);
  c->MarkDead();
  if (RT().componentWalks > 0) {
    // A walk of some component list is under way: leave the dead one in place for the sweep.
    RT().holdingDead.emplace_back(go);
    return;
  }
  auto it = std::find_if(go->components_.begin(), go->components_.end(),
                         [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  if (it != go->components_.end()) {
    // Parked, not deleted: the call may come from a method of this very component, so its memory
    // has to last until FreeDead.
    RT().deadComponents.push_back(std::move(*it));
    go->components_.erase(it);
  }
}

void Lifecycle::SweepDeadComponents() {
  auto& holding = RT().holdingDead;
  while (!holding.empty()) {
    auto objs = std::move(holding);
    holding.clear();
    for (auto& r : objs) {
      GameObject* go = r.get();
      if (!go) continue;  // destroyed with its components
      auto& list = go->components_;
      for (auto& c : list)
        if (!c->IsAlive()) RT().deadComponents.push_back(std::move(c));
      std::erase(list, nullptr);
    }
  }
}

void Lifecycle::DestroyObjectNow(GameObject* root) {
  if (!root->IsAlive() || root->dying_) return;
  // While the guard lives, a component destroyed by a callback stays in its list as a dead entry,
  // so the index loops below skip it and nothing shifts.
  WalkGuard walk;
  std::vector<GameObject*> nodes = root->Hierarchy();
  // The whole tree is marked before the first callback, so a callback that destroys one of these
  // nodes returns at once and starts no nested teardown.
  for (GameObject* g : nodes) g->dying_ = true;
  // Children first: OnDisable then OnDestroy of each object's components.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    GameObject* g = *it;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (!c->IsAlive()) continue;
      c->dying_ = true;
      if (c->liveEnabled_) {
        c->liveEnabled_ = false;
        c->OnDisable();
      }
    }
    // A separate loop, so the object's components have been disabled before the first OnDestroy
    // among them.
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (!c->IsAlive()) continue;
      if (c->awoken_) c->OnDestroy();
    }
  }
  // The callbacks may have re-parented parts out of the tree: they had their OnDisable and
  // OnDestroy as members of it, so they go with it (each moved-out subtree as its own root).
  std::vector<GameObject*> roots{root};
  for (GameObject* g : nodes) {
    if (g == root || g->transform_->IsChildOf(root->transform_)) continue;
    Transform* p = g->transform_->parent_;
    // Only the top of a moved-out part becomes a root. If B and its child C were moved under a
    // live X, C's parent B is dying, so C is reached through B and only B is added.
    if (!p || !p->gameObject()->dying_) roots.push_back(g);
  }
  for (GameObject* top : roots) {
    for (GameObject* g : top->Hierarchy()) {
      for (auto& c : g->components_) {
        StopRoutines(c.get(), true);
        Unregister(c.get());
        c->MarkDead();
      }
      g->MarkDead();
    }
    Transform* t = top->transform_;
    if (t->parent_) {
      t->parent_->RemoveChild(t);
      t->parent_ = nullptr;
    } else if (top->scene_) {
      std::erase(SceneRoots(top->scene_), top);
    } else {
      std::erase(RT().detachedRoots, top);
    }
    // Only the top is queued, since its destructor deletes the children along with it.
    RT().deadObjects.emplace_back(top);
  }
}

void Lifecycle::RunDeferredDestroys() {
  auto& q = RT().pendingDestroy;
  while (!q.empty()) {
    // The queue is taken whole and the loop repeats until it stays empty, so a Destroy called from
    // OnDestroy still takes effect in the same pass.
    auto batch = std::move(q);
    q.clear();
    for (auto& r : batch)
      if (Object* o = r.get()) DestroyImmediate(o);
  }
}

void Lifecycle::CompactLists() {
  Runtime& rt = RT();
  if (rt.holes == 0) return;
  std::erase(rt.components, nullptr);
  // Positions have moved, so the stored indices are rewritten: [A, null, B] becomes [A, B] and B
  // goes from 2 to 1.
  for (size_t i = 0; i < rt.components.size(); ++i) rt.components[i]->listIndex_ = static_cast<int64_t>(i);
  rt.holes = 0;
}

void Lifecycle::FreeDead() {
  Runtime& rt = RT();
  // Freeing may run destructors that queue nothing; move out first anyway.
  auto objs = std::move(rt.deadObjects);
  // Declared after objs and therefore freed before it, so a dead component's object is still
  // allocated while the component's destructor runs.
  auto comps = std::move(rt.deadComponents);
  rt.deadObjects.clear();
  rt.deadComponents.clear();
}

}  // namespace detail

using detail::Lifecycle;
using detail::RT;

// The body runs before components_ is released, so transform_, which that list owns, can still be
// read here.
GameObject::~GameObject() {
  // Children are owned by their parent's object.
  for (Transform* c : transform_ ? transform_->children_ : std::vector<Transform*>{}) {
    c->parent_ = nullptr;
    delete c->gameObject();
  }
}

GameObject* GameObject::CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> t, bool detached) {
  auto* go = new GameObject();
  go->name = std::move(name);
  go->transform_ = t.get();
  t->go_ = go;
  // The transform is the first entry; ReplaceTransform relies on finding it at index 0.
  go->components_.push_back(std::move(t));
  if (detached) {
    go->scene_ = nullptr;
    RT().detachedRoots.push_back(go);
    if (parent) go->transform_->SetParent(parent, false);
    return go;
  }
  if (parent && parent->gameObject()->IsDetached()) {
    // A child of a template lives in template space as well.
    go->scene_ = nullptr;
    RT().detachedRoots.push_back(go);
    go->transform_->SetParent(parent, false);
    return go;
  }
  go->scene_ = parent ? parent->gameObject()->scene_ : &RT().active;
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->transform_->OnParentChanged(false);
  } else {
    detail::SceneRoots(go->scene_).push_back(go);
  }
  // activeInHierarchy_ starts out true, so a child of an inactive parent is corrected here.
  go->RecomputeActive();
  return go;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateImpl(std::move(name), parent, std::make_unique<Transform>(), false);
}
GameObject* GameObject::CreateDetached(std::string name) {
  return CreateImpl(std::move(name), nullptr, std::make_unique<Transform>(), true);
}

std::vector<GameObject*> GameObject::Hierarchy() const {
  std::vector<GameObject*> out;
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    out.push_back(const_cast<GameObject*>(g));
    const auto& ch = g->transform_->children_;
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  return out;
}

void GameObject::RecomputeActive() {
  // New activeInHierarchy for the subtree; then lifecycle calls for the objects that changed.
  std::vector<Ref<GameObject>> activated, deactivated;
  std::vector<GameObject*> nodes = Hierarchy();
  for (GameObject* g : nodes) {
    Transform* p = g->transform_->parent_;
    // Pre-order guarantees that the parent's flag already has its new value when the child reads
    // it.
    bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    bool now = g->activeSelf_ && parentActive;
    if (now != g->activeInHierarchy_ || (now && g->scene_ && !g->dying_)) {
      bool changed = now != g->activeInHierarchy_;
      g->activeInHierarchy_ = now;
      if (g->scene_ && !g->dying_) {
        if (now)
          activated.emplace_back(g);  // also picks up never-awoken components under a live parent
        else if (changed)
          deactivated.emplace_back(g);
      }
    }
  }
  // Deactivation children first, activation in hierarchy order.
  for (auto it = deactivated.rbegin(); it != deactivated.rend(); ++it)
    if (GameObject* g = it->get(); g && !g->activeInHierarchy_) Lifecycle::Deactivate(g);
  // Both the Ref and the flag are checked again, because an earlier callback may have destroyed
  // this object or switched it off since the list was built.
  for (auto& r : activated)
    if (GameObject* g = r.get(); g && g->activeInHierarchy_) Lifecycle::Activate(g);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RecomputeActive();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  PEL_FAIL_IF(!c, nullptr, "[core] AddComponent: no component");
  if (dynamic_cast<Transform*>(c.get())) {
    Log::Error("[core] " + name + ": an object has exactly one Transform");
    return nullptr;
  }
  Component* raw = c.get();
  raw->go_ = this;
  components_.push_back(std::move(c));
  // On a detached or inactive object the component is only stored; Activate wakes it later.
  if (scene_ && activeInHierarchy_ && !dying_) {
    raw->awoken_ = true;
    Lifecycle::Register(raw);
    raw->Awake();
    if (raw->IsAlive() && raw->enabled_ && activeInHierarchy_) Lifecycle::EnableComponent(raw);
  }
  return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  PEL_FAIL_IF(!IsDetached() || transform_->childCount() > 0 || transform_->parent_, ,
              "[core] ReplaceTransform: only a detached object without children or parent");
  t->go_ = this;
  // Copied now because the assignment to components_[0] below deletes the old transform. Pointers
  // to it held elsewhere go stale at that point.
  t->localPosition_ = transform_->localPosition_;
  t->localRotation_ = transform_->localRotation_;
  t->localScale_ = transform_->localScale_;
  transform_ = t.get();
  components_[0] = std::move(t);
}

void GameObject::AttachToScene(Transform* parent) {
  PEL_FAIL_IF(!IsDetached(), , "[core] AttachToScene: the object is already in a scene");
  PEL_FAIL_IF(transform_->parent_ != nullptr, , "[core] AttachToScene: only a detached root can be attached");
  PEL_FAIL_IF(parent && parent->gameObject()->IsDetached(), , "[core] AttachToScene: the parent is a template");
  std::erase(RT().detachedRoots, this);
  Scene* s = parent ? parent->gameObject()->scene_ : &RT().active;
  // Has to come before RecomputeActive, which wakes only objects whose scene_ is set.
  Lifecycle::SetScene(this, s);
  if (parent) {
    transform_->parent_ = parent;
    parent->children_.push_back(transform_);
    transform_->OnParentChanged(false);
  } else {
    detail::SceneRoots(s).push_back(this);
  }
  transform_->MarkDirty();
  // Every node counts as changed so that its components wake in hierarchy order.
  for (GameObject* g : Hierarchy()) g->activeInHierarchy_ = false;
  RecomputeActive();
}

void Destroy(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  // The object stays alive until the deferred pass. Queuing it twice destroys it once, as the
  // second Ref reads as null by then.
  RT().pendingDestroy.emplace_back(obj);
}

void Destroy(Object* obj, float delaySeconds) {
  if (!obj || !obj->IsAlive()) return;
  if (delaySeconds <= 0) return Destroy(obj);
  Component* host = dynamic_cast<Component*>(obj);
  // A GameObject is not a Component and has no Invoke of its own, so its transform carries the
  // timer.
  if (auto* g = dynamic_cast<GameObject*>(obj)) host = g->transform();
  Ref<Object> ref(obj);
  // The timer holds a Ref, so nothing happens if the object is already gone when the delay ends.
  if (host) host->Invoke("__destroy", delaySeconds, [ref] {
    if (ref) Destroy(ref.get());
  });
}

void DestroyImmediate(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  if (auto* g = dynamic_cast<GameObject*>(obj)) return Lifecycle::DestroyObjectNow(g);
  if (auto* c = dynamic_cast<Component*>(obj)) return Lifecycle::DestroyComponentNow(c);
}

}  // namespace pel
