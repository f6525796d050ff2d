// EventHook: an event with code listeners and authored calls ("onClick": [ {target, method, arg} ]).
#pragma once
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/object.h"

namespace pel {

/// A constant argument of an authored call, or the event's own argument passed through.
struct HookArg {
  std::variant<std::monostate, bool, int, float, std::string, Ref<Object>> value;
  bool empty() const { return value.index() == 0; }
};

/// One authored call: the method `method` of `target` (a component, or a GameObject for SetActive).
struct HookCall {
  Ref<Object> target;
  std::string method;
  HookArg arg;  ///< empty: the event's argument is passed when the method takes one
};

namespace detail {
/// Runs one authored call; logs and returns false when the target is gone or the call fails.
bool InvokeHookCall(const HookCall& call, const HookArg& eventArg);
template <class A>
HookArg ToHookArg(const A& a) {
  using D = std::remove_cvref_t<A>;
  HookArg h;
  if constexpr (std::is_same_v<D, bool>)
    h.value = a;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
    h.value = static_cast<int>(a);
  else if constexpr (std::is_floating_point_v<D>)
    h.value = static_cast<float>(a);
  else if constexpr (std::is_convertible_v<D, std::string>)
    h.value = std::string(a);
  else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>)
    h.value = Ref<Object>(a);
  return h;
}
}  // namespace detail

/// Code subscribes with Add (as on Event); content adds calls. Invoke runs the code listeners,
/// then the authored calls in their order.
template <class... Args>
class EventHook : public Event<Args...> {
 public:
  std::vector<HookCall> calls;

  void Invoke(Args... args) {
    Event<Args...>::Invoke(args...);
    HookArg passed;
    if constexpr (sizeof...(Args) == 1) passed = (detail::ToHookArg(args), ...);
    for (size_t i = 0; i < calls.size(); ++i) detail::InvokeHookCall(calls[i], passed);
  }
};

}  // namespace pel
