// TO_ExecuteAllChildren: the child walk.
#include "islands/to_execute_all_children.h"

#include "islands/terrain_generator.h"
#include "platform/content/registry.h"

// Runs the operations on the direct children of the target in sibling order, iRepeat times over.
// Each child's routine is stepped to its end, one frame per step, before the next child starts.
// bExecuteDone goes up after the last pass, with one more frame to follow.
pel::Routine TO_ExecuteAllChildren::Execute(TerrainGenerator* gen) {
  bExecuteDone = false;
  pel::Ref<pel::GameObject> target = goOverride ? goOverride : pel::Ref<pel::GameObject>(gameObject());
  if (gen->BPause()) {
    co_await pel::Wait::Frame();
    gen->AfterYield(true);
  }
  if (pel::GameObject* doomed = goDestroyOnExecute.get()) pel::DestroyImmediate(doomed);
  if (gen->BPause()) {
    co_await pel::Wait::Frame();
    gen->AfterYield(true);
  }
  for (int r = 0; r < iRepeat; ++r) {
    // The target and its child count are read anew at each step, because objects may come and go
    // while the routine waits.
    for (int i = 0; target && i < target->transform()->childCount(); ++i) {
      pel::GameObject* child = target->transform()->GetChild(i)->gameObject();
      TerrainOperation* op = child->activeInHierarchy() ? child->GetComponent<TerrainOperation>() : nullptr;
      if (op) {
        pel::Routine drive = Drive(op, gen);
        while (drive.MoveNext()) co_await pel::Wait::Frame();
      }
      if (gen->BPause()) {
        co_await pel::Wait::Frame();
        gen->AfterYield(true);
      }
    }
  }
  bExecuteDone = true;
  co_await pel::Wait::Frame();
}

PEL_REGISTER_COMPONENT(TO_ExecuteAllChildren) {
  PEL_BASE(TerrainOperation);
  PEL_FIELD(goOverride);
  PEL_FIELD(goDestroyOnExecute);
  PEL_FIELD(iRepeat);
}
