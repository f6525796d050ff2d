// TerrainOperation: the base routine and the driving of a child operation.
#include "islands/terrain_operation.h"

#include "islands/terrain_generator.h"
#include "platform/content/registry.h"

pel::Routine TerrainOperation::Execute(TerrainGenerator*) {
  bExecuteDone = true;
  co_await pel::Wait::Frame();
}

pel::Routine TerrainOperation::Drive(TerrainOperation* _child, TerrainGenerator* _terrainGenerator) {
  pel::Ref<TerrainOperation> child = _child;
  pel::Routine routine = _child->Execute(_terrainGenerator);
  _child->bExecuteDone = false;
  // A child whose routine ended without saying done (or that died) must not hold its parent for ever.
  while (child && !child->bExecuteDone) {
    if (!routine.MoveNext()) break;
    co_await pel::Wait::Frame();
  }
}

PEL_REGISTER_COMPONENT(TerrainOperation) {}
