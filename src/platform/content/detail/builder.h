// TypeBuilder and the registrars behind the PEL_REGISTER_* macros.
#pragma once
#include <memory>
#include <string>
#include <concepts>
#include <type_traits>

#include "platform/content/detail/codecs.h"
#include "platform/content/detail/type_info.h"

namespace pel {

namespace detail {
template <class M>
struct MemberTraits;
// Splits a pointer-to-member type: int Foo::* gives Class Foo and Field int. TypeBuilder::Field
// picks its codec from Field, so a registration names just the member.
template <class C, class F>
struct MemberTraits<F C::*> {
  using Class = C;
  using Field = F;
};

template <class F>
struct MethodTraits;
// Args drops const and references, so a parameter of const std::string& becomes std::string, which
// InvokeMethod can hold as a local. A noexcept or ref-qualified method matches neither
// specialization, and the undefined primary turns it into a compile error.
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
  using Class = C;
  static constexpr size_t arity = sizeof...(A);
  using Args = std::tuple<std::remove_cvref_t<A>...>;
};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};

// Enums count as Int, so an enum parameter is authored as a number. Anything unrecognised becomes
// Object here; whether it really is an engine object is checked by the static_assert in
// FromHookArg.
template <class A>
constexpr ArgKind ArgKindOf() {
  // bool must be tested first because std::is_integral_v<bool> is true and it would otherwise be
  // classed as Int.
  if constexpr (std::is_same_v<A, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
    return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<A>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<A, std::string>)
    return ArgKind::String;
  else
    return ArgKind::Object;
}

template <class A>
struct Pointee {
  using type = std::remove_pointer_t<A>;
};
// Lets Foo* and Ref<Foo> parameters share one conversion path, since both yield Foo.
template <class T>
struct Pointee<Ref<T>> {
  using type = T;
};

/// Converts an authored argument to a method parameter; false when it does not fit.
template <class A>
bool FromHookArg(const HookArg& h, A& out) {
  if constexpr (std::is_same_v<A, bool>) {
    if (auto* v = std::get_if<bool>(&h.value)) return out = *v, true;
    return false;
  } else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) {
    // Takes the int alternative and nothing else: an authored 3.5 does not fit an int parameter,
    // while the float branch below does accept an authored 3.
    if (auto* v = std::get_if<int>(&h.value)) return out = static_cast<A>(*v), true;
    return false;
  } else if constexpr (std::is_floating_point_v<A>) {
    if (auto* v = std::get_if<float>(&h.value)) return out = static_cast<A>(*v), true;
    if (auto* v = std::get_if<int>(&h.value)) return out = static_cast<A>(*v), true;
    return false;
  } else if constexpr (std::is_same_v<A, std::string>) {
    if (auto* v = std::get_if<std::string>(&h.value)) return out = *v, true;
    return false;
  } else {
    // Object arguments travel as Ref<Object>; any other alternative in the variant is a mismatch,
    // not a null.
    auto* r = std::get_if<Ref<Object>>(&h.value);
    if (!r) return false;
    Object* o = r->get();
    using P = typename Pointee<A>::type;
    static_assert(std::is_base_of_v<Object, P>, "method arguments are bool, int, float, string or engine objects");
    P* p = nullptr;
    // A null reference fits every object parameter and is passed on as null, so the called method
    // has to cope with it.
    if (!o) {
      out = A(nullptr);
      return true;
    }
    // A component handed to a GameObject parameter stands for the object it sits on.
    if constexpr (std::is_same_v<P, GameObject>) {
      p = dynamic_cast<GameObject*>(o);
      if (!p)
        if (auto* c = dynamic_cast<Component*>(o)) p = c->gameObject();
    } else if constexpr (std::is_base_of_v<Component, P>) {
      // The reverse case: a GameObject stands for its P component. A component of another type is
      // not followed to its siblings, so it fails below.
      p = dynamic_cast<P*>(o);
      if (!p)
        if (auto* g = dynamic_cast<GameObject*>(o)) p = g->GetComponent<P>();
    } else {
      p = dynamic_cast<P*>(o);
    }
    if (!p) return false;
    out = A(p);
    return true;
  }
}

// Runs the same conversion as InvokeMethod on a throwaway argument, so the answer here cannot
// drift from what a call would do. A null object is accepted.
template <class A>
bool AcceptsObject(Object* o) {
  HookArg h;
  h.value = Ref<Object>(o);
  A a{};
  return FromHookArg(h, a) && (o == nullptr || a != nullptr);
}

// Each pair of Self and M gets its own plain function with one shared signature, which is what
// lets MethodInfo hold it. The method's return value is dropped; the bool tells whether the call
// was made.
template <class Self, auto M>
bool InvokeMethod(void* self, const HookArg& arg) {
  using T = MethodTraits<decltype(M)>;
  // self must be the address of a Self. A cast from void* adjusts nothing, so a base pointer has
  // to be converted before it is erased.
  Self* s = static_cast<Self*>(self);
  // Without a parameter the authored argument is ignored, whatever it holds.
  if constexpr (T::arity == 0) {
    (s->*M)();
    return true;
  } else {
    using A = std::tuple_element_t<0, typename T::Args>;
    A a{};
    // A mismatch returns before the method is called, so the object is left untouched.
    if (!FromHookArg(arg, a)) return false;
    (s->*M)(a);
    return true;
  }
}
}  // namespace detail

/// Collects fields and methods of one type inside a PEL_REGISTER_* block.
template <class Self>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// A data member (public, or the registering file is a friend).
  template <auto M>
  TypeBuilder& Field(const char* name) {
    using F = typename detail::MemberTraits<decltype(M)>::Field;
    FieldInfo f;
    f.name = name;
    // F and M are template arguments, so the lambda needs no captures. It writes straight into the
    // member, and obj must point to a Self.
    f.read = [](void* obj, const nlohmann::json& j, ReadContext& ctx) {
      return detail::ReadValue<F>(j, static_cast<Self*>(obj)->*M, ctx);
    };
    f.copy = [](const void* src, void* dst, CopyContext& ctx) {
      detail::CopyValue<F>(static_cast<const Self*>(src)->*M, static_cast<Self*>(dst)->*M, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A value read through a getter and written through a setter.
  template <auto Get, auto Set>
  TypeBuilder& Property(const char* name) {
    using V = std::remove_cvref_t<decltype((std::declval<const Self&>().*Get)())>;
    FieldInfo f;
    f.name = name;
    // The value starts as the getter's current result, and the setter runs after a successful
    // read, so a failed one never reaches the object.
    f.read = [](void* obj, const nlohmann::json& j, ReadContext& ctx) {
      Self* s = static_cast<Self*>(obj);
      V v = (s->*Get)();
      if (!detail::ReadValue<V>(j, v, ctx)) return false;
      (s->*Set)(v);
      return true;
    };
    // References are remapped in the local out before the setter sees it, so the setter on dst is
    // given the final value, and any work it does runs on the copy too.
    f.copy = [](const void* src, void* dst, CopyContext& ctx) {
      V v = (static_cast<const Self*>(src)->*Get)();
      V out = v;
      detail::CopyValue<V>(v, out, ctx);
      (static_cast<Self*>(dst)->*Set)(out);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A record that also reads from a value other than a JSON object: F(self, json, ctx) fills the
  /// record or fails with an error (a bare number standing for a constant, say).
  template <auto F>
  TypeBuilder& Shorthand() {
    // There is one slot per type; a second Shorthand call replaces the first.
    info_.readShorthand = [](void* obj, const nlohmann::json& j, ReadContext& ctx) {
      return F(*static_cast<Self*>(obj), j, ctx);
    };
    return *this;
  }

  /// A method authored calls may invoke: no parameter, or one bool, int, enum, float, string,
  /// GameObject*/Ref<GameObject> or component pointer/Ref.
  template <auto M>
  TypeBuilder& Method(const char* name) {
    using T = detail::MethodTraits<decltype(M)>;
    static_assert(T::arity <= 1, "invokable methods take at most one argument");
    MethodInfo m;
    m.name = name;
    if constexpr (T::arity == 1) {
      using A = std::tuple_element_t<0, typename T::Args>;
      m.arg = detail::ArgKindOf<A>();
      // accepts is set for object parameters alone; for other kinds arg says which value fits.
      if constexpr (detail::ArgKindOf<A>() == ArgKind::Object) m.accepts = &detail::AcceptsObject<A>;
    }
    m.invoke = &detail::InvokeMethod<Self, M>;
    info_.methods.push_back(std::move(m));
    return *this;
  }

  /// Inherits the fields and methods of a registered base type.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, Self>);
    // There is a single base slot, so a later Base call overrides an earlier one.
    info_.baseType = typeid(B);
    // Going through Self* first lets the compiler shift the pointer when B is not at the start of
    // Self. Casting void* directly to B* would skip that shift.
    info_.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<Self*>(p)); };
    return *this;
  }

 private:
  TypeInfo& info_;
};

namespace detail {
std::string ShortTypeName(const char* written);

template <class T, void (*Body)(TypeBuilder<T>&)>
struct TypeRegistrar {
  // Fills in what follows from T itself, then passes Body to the registry as a callback instead of
  // running it here. The macros construct registrars during static initialization, whose order
  // across source files is not fixed, so nothing here may count on another type being registered
  // already.
  TypeRegistrar(TypeKind kind, const char* written, const char* explicitName) {
    auto info = std::make_unique<TypeInfo>();
    // A null explicitName means the name is derived from the type as spelled in the macro.
    info->name = explicitName ? std::string(explicitName) : ShortTypeName(written);
    info->kind = kind;
    info->type = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
      info->isTransform = std::is_base_of_v<Transform, T>;
      if constexpr (!std::is_abstract_v<T>)
        info->createComponent = []() -> Component* { return new T(); };
      // castComponent is a checked test that gives null for a component of another type.
      // componentToSelf is unchecked, so use it once the type is known; its result is the T
      // address that the field and method functions cast back from void*.
      info->castComponent = [](Component* c) -> Component* { return dynamic_cast<T*>(c); };
      info->componentToSelf = [](Component* c) -> void* { return static_cast<T*>(c); };
    } else if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      // The shared_ptr<void> still destroys a T, because make_shared fixed the deleter before the
      // type was erased.
      if (kind == TypeKind::Asset) info->createAsset = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
    if constexpr (!std::is_base_of_v<Component, T>) {
      // Hooks are found by shape, without a base class. The OnLoaded without parameters wins if
      // both forms exist, and its result must convert to std::string.
      if constexpr (requires(T& t) { { t.OnLoaded() } -> std::convertible_to<std::string>; })
        info->loadedAsset = [](void* p, const std::string&) -> std::string { return static_cast<T*>(p)->OnLoaded(); };
      else if constexpr (requires(T& t, const std::string& root) { { t.OnLoaded(root) } -> std::convertible_to<std::string>; })
        info->loadedAsset = [](void* p, const std::string& root) -> std::string { return static_cast<T*>(p)->OnLoaded(root); };
      // OnEnable and OnDisable are detected separately, so a type may have just one of them.
      if constexpr (requires(T& t) { t.OnEnable(); })
        info->enableAsset = [](void* p) { static_cast<T*>(p)->OnEnable(); };
      if constexpr (requires(T& t) { t.OnDisable(); })
        info->disableAsset = [](void* p) { static_cast<T*>(p)->OnDisable(); };
    }
    Registry::Add(std::move(info), [](TypeInfo& ti) {
      TypeBuilder<T> b(ti);
      Body(b);
    });
  }
};

template <class E>
class EnumBuilder {
 public:
  explicit EnumBuilder(EnumInfo& info) : info_(info) {}
  // Values are widened to long long, the type ReadEnum hands back, and kept in the order they are
  // added.
  EnumBuilder& Value(E v, const char* name) {
    info_.values.emplace_back(name, static_cast<long long>(v));
    return *this;
  }

 private:
  EnumInfo& info_;
};

template <class E, void (*Body)(EnumBuilder<E>&)>
struct EnumRegistrar {
  explicit EnumRegistrar(const char* written) {
    auto info = std::make_unique<EnumInfo>();
    info->name = ShortTypeName(written);
    Registry::AddEnum(typeid(E), std::move(info), [](EnumInfo& ei) {
      EnumBuilder<E> b(ei);
      Body(b);
    });
  }
};
}  // namespace detail

}  // namespace pel

// The extra level makes arguments such as __LINE__ expand before ## pastes them; pasting directly
// would join the unexpanded name.
#define PEL_DETAIL_CAT2(a, b) a##b
#define PEL_DETAIL_CAT(a, b) PEL_DETAIL_CAT2(a, b)
// The braces written after the macro become the definition of ID::Body, and the static registrar
// runs at start-up. Self is usable inside the block, as in &Self::speed. The unnamed namespace
// keeps ID private to its source file. A type containing a comma would split into two macro
// arguments, so give it an alias first.
#define PEL_DETAIL_REGISTER(T, KIND, EXPLICIT, ID)                                                  \
  namespace {                                                                                       \
  struct ID {                                                                                       \
    using Self = T;                                                                                 \
    static void Body(::pel::TypeBuilder<T>& pel_t);                                                 \
    static inline ::pel::detail::TypeRegistrar<T, &ID::Body> registrar{::pel::TypeKind::KIND, #T, EXPLICIT}; \
  };                                                                                                \
  }                                                                                                 \
  void ID::Body([[maybe_unused]] ::pel::TypeBuilder<T>& pel_t)
// Works as PEL_DETAIL_REGISTER does, with pel_e as the builder and no explicit name.
#define PEL_DETAIL_REGISTER_ENUM(E, ID)                                             \
  namespace {                                                                       \
  struct ID {                                                                       \
    using Self = E;                                                                 \
    static void Body(::pel::detail::EnumBuilder<E>& pel_e);                         \
    static inline ::pel::detail::EnumRegistrar<E, &ID::Body> registrar{#E};         \
  };                                                                                \
  }                                                                                 \
  void ID::Body([[maybe_unused]] ::pel::detail::EnumBuilder<E>& pel_e)
