// Component enable state, routines and delayed calls.
#include "platform/core/component.h"

#include <algorithm>

#include "platform/core/detail/lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace pel {

Component::~Component() = default;

Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string none;
  return go_ ? go_->name : none;
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value || isTransform_) return;
  // The flag is stored even when the object is inactive or detached; the lifecycle calls below run
  // only for an active object in place.
  enabled_ = value;
  if (!go_ || go_->IsDetached() || !go_->activeInHierarchy() || dying_) return;
  if (value)
    detail::Lifecycle::EnableComponent(this);
  else
    detail::Lifecycle::DisableComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!routine.Valid() || routine.Done()) return {};
  if (!IsAlive() || dying_ || !go_ || go_->IsDetached() || !go_->activeInHierarchy()) {
    Log::Warning("[core] " + name() + ": a routine cannot start on an inactive or destroyed object");
    return {};
  }
  auto st = std::make_shared<detail::RoutineState>();
  st->routine = std::move(routine);
  st->host = this;
  // The host's life value is kept beside the raw pointer.
  st->hostLife = life();
  st->order = detail::RT().routineOrder++;
  st->routine.promise().host = this;
  // The component and the runtime share one state. Both lists hold it before the first step, so
  // code run by that step can already find the routine and stop it.
  routines_.push_back(st);
  detail::RT().routines.push_back(st);
  st->routine.MoveNext();
  // A routine that never waits ends here: it leaves the component's list at once, while
  // routinesDirty marks the runtime's list as needing a clean-up.
  if (st->routine.Done()) {
    st->finished = true;
    std::erase(routines_, st);
    detail::RT().routinesDirty = true;
  }
  return RoutineHandle(st);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  auto st = handle.state();
  // A handle that is empty or belongs to another component is ignored.
  if (!st || st->host != this) return;
  st->stopped = true;
  std::erase(routines_, st);
  detail::RT().routinesDirty = true;
}

// Passing false leaves pending Invoke calls running.
void Component::StopAllRoutines() { detail::Lifecycle::StopRoutines(this, false); }

namespace {
// Both parameters are taken by value, so they live in the coroutine frame and outlast the Invoke
// call that started it.
Routine InvokeRoutine(float seconds, std::function<void()> fn) {
  co_await Wait::Seconds(seconds);
  fn();
}
}  // namespace

void Component::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
  // Unlike StartRoutine, this does not require the object to be active. Repeated names are
  // accepted, each call adding its own entry.
  if (!IsAlive() || !go_ || go_->IsDetached()) return;
  auto st = std::make_shared<detail::RoutineState>();
  st->routine = InvokeRoutine(seconds, std::move(fn));
  st->host = this;
  st->hostLife = life();
  st->isInvoke = true;
  st->name = name;
  st->order = detail::RT().routineOrder++;
  st->routine.promise().host = this;
  routines_.push_back(st);
  detail::RT().routines.push_back(st);
  st->routine.MoveNext();  // runs to the wait
}

// Cancels every pending call with this name. Entries are first marked stopped, which the runtime's
// list sees through the shared state, and then dropped from the component's own list.
void Component::CancelInvoke(const std::string& name) {
  for (auto& st : routines_)
    if (st->isInvoke && st->name == name) st->stopped = true;
  std::erase_if(routines_, [](auto& s) { return s->stopped; });
  detail::RT().routinesDirty = true;
}

void Component::CancelInvoke() {
  for (auto& st : routines_)
    if (st->isInvoke) st->stopped = true;
  std::erase_if(routines_, [](auto& s) { return s->stopped; });
  detail::RT().routinesDirty = true;
}

bool Component::IsInvoking(const std::string& name) const {
  // Stopped and finished entries are skipped because they can still be in the list.
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](auto& s) { return s->isInvoke && !s->stopped && !s->finished && s->name == name; });
}

}  // namespace pel
