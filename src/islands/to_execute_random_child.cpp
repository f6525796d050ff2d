// TO_ExecuteRandomChild: the draw and the drive.
#include "islands/to_execute_random_child.h"

#include "islands/terrain_generator.h"
#include "platform/content/registry.h"

// Makes iRepeat independent draws among the direct children and steps the drawn child's operation
// to its end before drawing again, so one child can run several times. A draw that lands on an
// inactive child or on one without an operation is used up, not repeated.
pel::Routine TO_ExecuteRandomChild::Execute(TerrainGenerator* gen) {
  bExecuteDone = false;
  for (int r = 0; r < iRepeat; ++r) {
    const int count = transform()->childCount();
    if (count == 0) break;
    pel::GameObject* child = transform()->GetChild(pel::Random::Range(0, count))->gameObject();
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
  bExecuteDone = true;
  co_await pel::Wait::Frame();
}

PEL_REGISTER_COMPONENT(TO_ExecuteRandomChild) {
  PEL_BASE(TerrainOperation);
  PEL_FIELD(iRepeat);
}
