// Encoding of records into streams and decoding of parsed streams into records, driven by
// the member lists of nrbf_records.h.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "persistence/nrbf_graph.h"
#include "persistence/nrbf_records.h"
#include "persistence/nrbf_writer.h"
#include "platform/core/result.h"

namespace nrbf_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class F>
NrbfMemberType MemberTypeOf() {
  using BT = NrbfBinaryType;
  if constexpr (std::is_same_v<F, bool>) {
    return {BT::Primitive, NrbfPrimitive::Boolean, {}, {}};
  } else if constexpr (std::is_same_v<F, int>) {
    return {BT::Primitive, NrbfPrimitive::Int32, {}, {}};
  } else if constexpr (std::is_same_v<F, float>) {
    return {BT::Primitive, NrbfPrimitive::Single, {}, {}};
  } else if constexpr (std::is_same_v<F, std::vector<int>>) {
    return {BT::SystemClass, NrbfPrimitive::None, NrbfNames::kIntList, {}};
  } else if constexpr (std::is_same_v<F, std::vector<SeriTransform>>) {
    return {BT::SystemClass, NrbfPrimitive::None, NrbfNames::kTransformList, {}};
  } else if constexpr (std::is_same_v<F, std::optional<std::string>>) {
    return {BT::String, NrbfPrimitive::None, {}, {}};
  } else if constexpr (IsOptional<F>::value) {
    return MemberTypeOf<typename F::value_type>();
  } else {
    return {BT::Class, NrbfPrimitive::None, NrbfRecord<F>::kName, NrbfRecord<F>::kLibrary};
  }
}

struct SchemaCollector {
  NrbfClassInfo& info;
  template <class F>
  void operator()(std::string_view name, const F&) {
    info.memberNames.push_back(name);
    info.memberTypes.push_back(MemberTypeOf<F>());
  }
};

template <class T>
const NrbfClassInfo& ClassInfoOf() {
  static const NrbfClassInfo info = [] {
    NrbfClassInfo i;
    i.name = NrbfRecord<T>::kName;
    i.library = NrbfRecord<T>::kLibrary;
    const T sample{};
    SchemaCollector c{i};
    NrbfRecord<T>::Visit(sample, c);
    return i;
  }();
  return info;
}

const NrbfClassInfo& IntListInfo();
const NrbfClassInfo& TransformListInfo();
void WriteIntList(NrbfWriter& w, int32_t id, const void* list);
void WriteTransformList(NrbfWriter& w, int32_t id, const void* list);

template <class T>
void WriteRecord(NrbfWriter& w, int32_t id, const void* object);

struct EncodeVisitor {
  NrbfWriter& w;
  void operator()(std::string_view, const bool& v) { w.Boolean(v); }
  void operator()(std::string_view, const int& v) { w.Int32(v); }
  void operator()(std::string_view, const float& v) { w.Single(v); }
  void operator()(std::string_view, const std::vector<int>& v) { w.Reference(&v, &WriteIntList); }
  void operator()(std::string_view, const std::vector<SeriTransform>& v) { w.Reference(&v, &WriteTransformList); }
  void operator()(std::string_view, const std::optional<std::string>& v) {
    if (v)
      w.String(*v);
    else
      w.Null();
  }
  template <class T>
  void operator()(std::string_view, const std::optional<T>& v) {
    if (v)
      Record(*v);
    else
      w.Null();
  }
  template <IsNrbfRecord T>
  void operator()(std::string_view, const T& v) {
    Record(v);
  }
  template <class T>
  void Record(const T& v) {
    if constexpr (NrbfRecord<T>::kInline)
      w.Inline(&v, &WriteRecord<T>);
    else
      w.Reference(&v, &WriteRecord<T>);
  }
};

template <class T>
void WriteRecord(NrbfWriter& w, int32_t id, const void* object) {
  w.BeginClass(ClassInfoOf<T>(), id);
  EncodeVisitor v{w};
  NrbfRecord<T>::Visit(*static_cast<const T*>(object), v);
}

/// Names a member in messages: "member iScore of SaveGame".
struct Where {
  std::string_view member;
  std::string_view owner;
};

/// Walks a parsed graph from its root, building records; the first problem ends the walk.
/// Missing members and null objects give fields their zero value.
class Decoder {
 public:
  // Every record and element built costs one; a file spends at least four bytes on each, so a
  // budget of the file's size is never reached by files that share nothing, while shared
  // arrays and long null runs cannot make the output much bigger than the input.
  explicit Decoder(const NrbfGraph& g) : g_(g), budget_(g.streamBytes + 4096) {}

  template <class T>
  bool Root(T& out) {
    const NrbfObject* root = g_.Root();
    std::string_view want = NrbfRecord<T>::kName;
    if (root->kind != NrbfObject::Kind::Class || g_.ClassOf(*root).name != want)
      return Fail(root->offset, "root is " + g_.KindName(*root) + ", expected class " + std::string(want));
    return Object(*root, out);
  }
  const std::string& error() const { return error_; }

  bool Field(const NrbfValue& v, bool& f, const Where& at);
  bool Field(const NrbfValue& v, int& f, const Where& at);
  bool Field(const NrbfValue& v, float& f, const Where& at);
  bool Field(const NrbfValue& v, std::vector<int>& f, const Where& at);
  bool Field(const NrbfValue& v, std::vector<SeriTransform>& f, const Where& at);
  bool Field(const NrbfValue& v, std::optional<std::string>& f, const Where& at);
  template <class T>
  bool Field(const NrbfValue& v, std::optional<T>& f, const Where& at) {
    if (v.kind == NrbfValue::Kind::Null) {
      f.reset();
      return true;
    }
    const NrbfObject* o = ClassObject(v, NrbfRecord<T>::kName, at);
    if (!o) return false;
    f = T{};
    return Object(*o, *f);
  }
  template <IsNrbfRecord T>
  bool Field(const NrbfValue& v, T& f, const Where& at) {
    if (v.kind == NrbfValue::Kind::Null) {
      Zero(f);
      return true;
    }
    const NrbfObject* o = ClassObject(v, NrbfRecord<T>::kName, at);
    return o && Object(*o, f);
  }

  /// Decodes a class object already known to carry T's class name.
  template <class T>
  bool Object(const NrbfObject& o, T& out) {
    if (!Spend(o.offset, 1)) return false;
    const NrbfClass& c = g_.ClassOf(o);
    const std::vector<int32_t>& members = MemberMap(c, ClassInfoOf<T>());
    bool ok = true;
    size_t i = 0;
    auto visit = [&](std::string_view name, auto& field) {
      int32_t m = members[i++];
      if (!ok) return;
      if (m < 0)
        Zero(field);
      else
        ok = Field(g_.values[o.first + m], field, Where{name, c.name});
    };
    NrbfRecord<T>::Visit(out, visit);
    return ok;
  }

  template <class F>
  static void Zero(F& f) {
    if constexpr (IsNrbfRecord<F>) {
      auto zero = [](std::string_view, auto& field) { Zero(field); };
      NrbfRecord<F>::Visit(f, zero);
    } else if constexpr (std::is_arithmetic_v<F>) {
      f = F{};
    } else if constexpr (IsOptional<F>::value) {
      f.reset();
    } else {
      f.clear();
    }
  }

 private:
  bool Fail(uint32_t offset, const std::string& what);
  /// Charged per record and list element built, so shared records cannot multiply the work.
  bool Spend(uint32_t offset, size_t n);
  std::string Found(const NrbfValue& v) const;
  const NrbfObject* Deref(const NrbfValue& v, const Where& at);
  const NrbfObject* ClassObject(const NrbfValue& v, std::string_view name, const Where& at);
  const std::vector<int32_t>& MemberMap(const NrbfClass& c, const NrbfClassInfo& info);
  /// A list object: its element array (or null) and _size, checked against each other.
  bool List(const NrbfValue& v, std::string_view listName, NrbfObject::Kind arrayKind, const Where& at,
            const NrbfObject*& items, int32_t& size);

  const NrbfGraph& g_;
  size_t budget_;
  std::string error_;
};

template <class T>
std::vector<uint8_t> Encode(const T& root, std::span<const std::string_view> libraries) {
  NrbfWriter w(libraries);
  return w.Finish(&root, &WriteRecord<T>);
}

template <class T>
pel::Result<T> Decode(const NrbfGraph& g) {
  T out{};
  Decoder d(g);
  if (!d.Root(out)) return pel::Result<T>::Fail(d.error());
  return out;
}

}  // namespace nrbf_detail
