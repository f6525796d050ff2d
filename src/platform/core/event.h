// Event hooks: callbacks invoked in subscription order; owner-bound callbacks drop out with their owner.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace pel {

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  /// Returns a token for Remove.
  int Add(Callback fn) { return AddImpl(std::move(fn), nullptr); }
  /// Bound to `owner`: skipped and dropped once the owner is destroyed.
  int Add(const Object* owner, Callback fn) { return AddImpl(std::move(fn), owner ? owner->life() : nullptr); }
  void Remove(int token) {
    for (auto& l : listeners_)
      if (l.token == token) {
        l.fn = nullptr;
        dirty_ = true;
      }
    Compact();
  }
  void RemoveAll() {
    for (auto& l : listeners_) l.fn = nullptr;
    dirty_ = true;
    Compact();
  }
  /// Callbacks added during the call are not called this time.
  void Invoke(Args... args) {
    ++depth_;
    size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!listeners_[i].fn) continue;
      if (listeners_[i].bound && !(listeners_[i].owner && listeners_[i].owner->alive)) {
        listeners_[i].fn = nullptr;
        dirty_ = true;
        continue;
      }
      Callback fn = listeners_[i].fn;  // the callback may remove itself
      fn(args...);
    }
    --depth_;
    Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& l : listeners_)
      if (l.fn && (!l.bound || (l.owner && l.owner->alive))) ++n;
    return n;
  }

 private:
  struct Listener {
    int token;
    Callback fn;
    bool bound;
    std::shared_ptr<detail::Life> owner;
  };
  int AddImpl(Callback fn, std::shared_ptr<detail::Life> owner) {
    bool bound = owner != nullptr;
    listeners_.push_back({next_, std::move(fn), bound, std::move(owner)});
    return next_++;
  }
  void Compact() {
    if (depth_ > 0 || !dirty_) return;
    std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
    dirty_ = false;
  }
  std::vector<Listener> listeners_;
  int next_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace pel
