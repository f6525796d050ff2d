// Base of engine objects and Ref<T>, the weak reference that reads as none once the object is gone.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace pel {

namespace detail {
struct Life {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique and increasing in creation order.
  int64_t GetInstanceID() const { return id_; }
  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<detail::Life>& life() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  int64_t id_;
  std::shared_ptr<detail::Life> life_;
};

/// Weak reference to an engine object; false once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = p->life();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : ptr_(o.unchecked()), life_(o.lifeToken()) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  explicit operator bool() const { return life_ && life_->alive; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  T* unchecked() const { return ptr_; }
  const std::shared_ptr<detail::Life>& lifeToken() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

}  // namespace pel

template <class T>
struct std::hash<pel::Ref<T>> {
  size_t operator()(const pel::Ref<T>& r) const { return std::hash<const void*>()(r.unchecked()); }
};
