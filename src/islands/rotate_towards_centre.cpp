// RotateTowardsCentre: the blend from the forward axis to the way to the current island.
#include "islands/rotate_towards_centre.h"

#include "islands/island_manager.h"
#include "platform/content/registry.h"

void RotateTowardsCentre::Start() {
  trThisTransform = transform();
  Rotate();
}

void RotateTowardsCentre::Rotate() {
  pel::Transform* t = trThisTransform ? trThisTransform.get() : transform();
  if (IslandManager::singleton && IslandManager::singleton->GoCurrentIsland())
    v3Centre = IslandManager::singleton->GoCurrentIsland()->transform()->position();
  const pel::Vector3 forward = t->forward();
  const pel::Vector3 toCentre = v3Centre - t->position();
  const pel::Vector3 axis = forward + pel::Clamp01(fRotateAmount) * (toCentre - forward);
  // Standing on the centre there is no way to turn.
  if (pel::SqrMagnitude(axis) > 1e-12f) t->SetRotation(pel::LookRotation(axis, t->up()));
}

PEL_REGISTER_COMPONENT(RotateTowardsCentre) {
  PEL_FIELD(fRotateAmount);
  PEL_FIELD(v3Centre);
  PEL_METHOD(Rotate);
}
