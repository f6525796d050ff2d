// Routine stepping and the routine phase of the frame.
#include "platform/core/routine.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/detail/lifecycle.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace pel {

// Steps coroutine routines from a once-per-frame phase. A co_await goes through await_transform
// and its awaiter into SetWait, which keeps the wait on the promise; RunRoutinePhase later asks
// WaitSatisfied and, if it agrees, resumes the body with MoveNext. Handles hold weak references,
// so a handle stops reading as running when the state is gone, stopped or finished, or its host
// has died.
bool RoutineHandle::IsRunning() const {
  auto s = s_.lock();
  return s && !s->stopped && !s->finished && s->hostLife && s->hostLife->alive;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The old coroutine frame is freed first, and o.h_ is cleared below so that one owner remains
    // and the frame is destroyed once.
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

bool Routine::MoveNext() {
  // Resuming a coroutine that is at its final suspend point is undefined behaviour, so this check
  // must come first.
  if (!h_ || h_.done()) return false;
  h_.resume();
  return !h_.done();
}

// With frameCount 7, a wait set inside the frame is stamped 7 and can pass from frame 8 on; set
// between frames it is stamped 6 and can pass in frame 7.
void Routine::promise_type::SetWait(WaitSpec w) {
  wait = std::move(w);
  // Set between frames, the wait belongs to the frame that comes next.
  waitFrame = Engine::InFrame() ? Time::frameCount : Time::frameCount - 1;
  if (wait.kind == WaitSpec::Kind::Seconds)
    waitTarget = Time::timeAsDouble + wait.seconds;
  else if (wait.kind == WaitSpec::Kind::RealSeconds)
    waitTarget = Time::unscaledTimeAsDouble + wait.seconds;
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const RoutineHandle& h) {
  WaitSpec w = Wait::Make(WaitSpec::Kind::Routine);
  w.other = h.state();
  return Awaiter{this, std::move(w)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& r) {
  WaitSpec w = Wait::Make(WaitSpec::Kind::Routine);
  // Without a host `other` stays empty, which WaitSatisfied takes as ended, so the outer routine
  // still goes on.
  if (host) {
    w.other = host->StartRoutine(std::move(r)).state();
  } else {
    Log::Error("[core] a nested routine needs a host; it is skipped");
  }
  return Awaiter{this, std::move(w)};
}

bool Routine::WaitSatisfied() const {
  if (!h_ || h_.done()) return false;
  const promise_type& p = h_.promise();
  // A fresh routine is suspended before its body and has no wait yet, so its first step is due at
  // once.
  if (p.wait.kind == WaitSpec::Kind::None) return true;
  // A wait is never satisfied in the frame it was set in.
  if (Time::frameCount <= p.waitFrame) return false;
  // Summed frame times can land just short of the target; with this margin 2.4999995 passes for
  // 2.5.
  constexpr double kEps = 1e-6;
  switch (p.wait.kind) {
    case WaitSpec::Kind::None:
    case WaitSpec::Kind::Frame: return true;
    case WaitSpec::Kind::Seconds: return Time::timeAsDouble + kEps >= p.waitTarget;
    case WaitSpec::Kind::RealSeconds: return Time::unscaledTimeAsDouble + kEps >= p.waitTarget;
    // An empty predicate counts as satisfied here and for While, since calling an empty
    // std::function throws.
    case WaitSpec::Kind::Until: return !p.wait.pred || p.wait.pred();
    case WaitSpec::Kind::While: return !p.wait.pred || !p.wait.pred();
    case WaitSpec::Kind::Routine: {
      auto& o = p.wait.other;
      return !o || o->stopped || o->finished || !o->hostLife || !o->hostLife->alive;
    }
  }
  return true;
}

namespace detail {

void RunRoutinePhase() {
  Runtime& rt = RT();
  // Routines started during this phase wait at least until the next frame, so the
  // snapshot size is enough; they are appended after it.
  size_t n = rt.routines.size();
  for (size_t i = 0; i < n && i < rt.routines.size(); ++i) {
    // This copy keeps the state alive while the step runs code that may change the list.
    std::shared_ptr<RoutineState> st = rt.routines[i];
    if (!st || st->stopped || st->finished) continue;
    if (!st->hostLife || !st->hostLife->alive) {
      st->stopped = true;
      rt.routinesDirty = true;
      continue;
    }
    if (!st->routine.WaitSatisfied()) continue;
    st->routine.MoveNext();
    if (st->routine.Done()) {
      st->finished = true;
      rt.routinesDirty = true;
      // The step may have ended the host, so its life is checked again before its routine list is
      // touched.
      if (st->hostLife->alive) std::erase(Lifecycle::RoutinesOf(st->host), st);
    }
  }
  // Erasing waits until the loop is over, as it would shift later entries under the index.
  if (rt.routinesDirty) {
    std::erase_if(rt.routines, [](const std::shared_ptr<RoutineState>& s) { return !s || s->stopped || s->finished; });
    rt.routinesDirty = false;
  }
}

}  // namespace detail
}  // namespace pel
