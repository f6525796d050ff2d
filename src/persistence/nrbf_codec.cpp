// The list encodings and the non-template parts of the record decoder.
#include "persistence/nrbf_codec.h"

namespace nrbf_detail {

namespace {

using BT = NrbfBinaryType;

// Writes int and SeriTransform lists as objects holding an array, a size and a version, and checks
// parsed values as it turns them back into fields. A list writer emits its class header, refers to
// the array through a key and a callback that writes it, and then adds the two numbers. On the way
// back, the Field overloads test the kind of a value, Deref and ClassObject follow references, and
// List checks a list before its elements are read. The decoder's methods share one error text, set
// by Fail, and one budget, drawn down by Spend.
NrbfClassInfo ListInfo(std::string_view name, NrbfMemberType items) {
  NrbfClassInfo i;
  i.name = name;
  i.memberNames = {"_items", "_size", "_version"};
  i.memberTypes = {items, {BT::Primitive, NrbfPrimitive::Int32, {}, {}}, {BT::Primitive, NrbfPrimitive::Int32, {}, {}}};
  return i;
}

// Keys of the zero-length arrays that every empty list of one kind shares.
const char kEmptyIntArray = 0;
const char kEmptyTransformArray = 0;

void WriteIntArray(NrbfWriter& w, int32_t id, const void* list) {
  const auto& v = *static_cast<const std::vector<int>*>(list);
  w.ArrayInt32(id, v, v.capacity());
}

void WriteEmptyIntArray(NrbfWriter& w, int32_t id, const void*) { w.ArrayInt32(id, {}, 0); }

void WriteTransformArray(NrbfWriter& w, int32_t id, const void* list) {
  const auto& v = *static_cast<const std::vector<SeriTransform>*>(list);
  w.BeginClassArray(id, NrbfRecord<SeriTransform>::kName, NrbfNames::kGameLibrary, v.capacity());
  // The writer gets the address of the element, not a copy, so the vector must stay unchanged
  // while the writer can still call back.
  for (const SeriTransform& t : v) w.Reference(&t, &WriteRecord<SeriTransform>);
  // The array was announced with the capacity as its length, so the slots behind the last element
  // must be filled: 5 elements with room for 8 need a run of 3 nulls.
  w.NullRun(v.capacity() - v.size());
}

void WriteEmptyTransformArray(NrbfWriter& w, int32_t id, const void*) {
  w.BeginClassArray(id, NrbfRecord<SeriTransform>::kName, NrbfNames::kGameLibrary, 0);
}

// Lists keep no modification counter of their own; one per element added is what a list
// filled by appends would carry.
int32_t VersionOf(size_t size) { return static_cast<int32_t>(size); }

}  // namespace

// The member order from ListInfo is also the order in which WriteIntList writes the values and in
// which List indexes its member map, so the three must change together.
const NrbfClassInfo& IntListInfo() {
  static const NrbfClassInfo info =
      ListInfo(NrbfNames::kIntList, {BT::PrimitiveArray, NrbfPrimitive::Int32, {}, {}});
  return info;
}

const NrbfClassInfo& TransformListInfo() {
  static const NrbfClassInfo info =
      ListInfo(NrbfNames::kTransformList, {BT::Class, NrbfPrimitive::None, "SeriTransform[]", NrbfNames::kGameLibrary});
  return info;
}

void WriteIntList(NrbfWriter& w, int32_t id, const void* list) {
  const auto& v = *static_cast<const std::vector<int>*>(list);
  w.BeginClass(IntListInfo(), id);
  if (v.empty())
    w.ReferenceShared(&kEmptyIntArray, &WriteEmptyIntArray);
  else
    w.Reference(list, &WriteIntArray);
  w.Int32(static_cast<int32_t>(v.size()));
  w.Int32(VersionOf(v.size()));
}

void WriteTransformList(NrbfWriter& w, int32_t id, const void* list) {
  const auto& v = *static_cast<const std::vector<SeriTransform>*>(list);
  w.BeginClass(TransformListInfo(), id);
  if (v.empty())
    w.ReferenceShared(&kEmptyTransformArray, &WriteEmptyTransformArray);
  else
    w.Reference(list, &WriteTransformArray);
  w.Int32(static_cast<int32_t>(v.size()));
  w.Int32(VersionOf(v.size()));
}

// Keeps the first message only, so a later failure that follows from it cannot hide the cause. It
// returns false so that callers can fail and return in one statement.
bool Decoder::Fail(uint32_t offset, const std::string& what) {
  if (error_.empty()) error_ = "byte " + std::to_string(offset) + ": " + what;
  return false;
}

// Charges n units before the caller builds anything, which bounds the memory taken by a small file
// whose many lists share one large array. A refused charge leaves budget_ as it was.
bool Decoder::Spend(uint32_t offset, size_t n) {
  if (n > budget_) return Fail(offset, "the file would build more than it holds (shared arrays or long null runs)");
  budget_ -= n;
  return true;
}

std::string Decoder::Found(const NrbfValue& v) const {
  switch (v.kind) {
    case NrbfValue::Kind::Null:
      return "null";
    case NrbfValue::Kind::Primitive:
      return NrbfPrimitiveName(v.primitive);
    default: {
      const NrbfObject* o = g_.Find(v.i32);
      return o ? g_.KindName(*o) : "a reference to missing object " + std::to_string(v.i32);
    }
  }
}

static std::string Name(const Where& at) {
  return "member " + std::string(at.member) + " of " + std::string(at.owner);
}

bool Decoder::Field(const NrbfValue& v, bool& f, const Where& at) {
  if (v.kind != NrbfValue::Kind::Primitive || v.primitive != NrbfPrimitive::Boolean)
    return Fail(v.offset, Name(at) + ": expected Boolean, found " + Found(v));
  f = v.i32 != 0;
  return true;
}

bool Decoder::Field(const NrbfValue& v, int& f, const Where& at) {
  if (v.kind != NrbfValue::Kind::Primitive || v.primitive != NrbfPrimitive::Int32)
    return Fail(v.offset, Name(at) + ": expected Int32, found " + Found(v));
  f = v.i32;
  return true;
}

bool Decoder::Field(const NrbfValue& v, float& f, const Where& at) {
  if (v.kind != NrbfValue::Kind::Primitive || v.primitive != NrbfPrimitive::Single)
    return Fail(v.offset, Name(at) + ": expected Single, found " + Found(v));
  f = v.f32;
  return true;
}

// A null result means that the error is already set, so callers just return. A null value is an
// error here; fields that may be null test for it before they call.
const NrbfObject* Decoder::Deref(const NrbfValue& v, const Where& at) {
  if (v.kind != NrbfValue::Kind::Reference) {
    Fail(v.offset, Name(at) + ": expected an object, found " + Found(v));
    return nullptr;
  }
  const NrbfObject* o = g_.Find(v.i32);
  if (!o) Fail(v.offset, Name(at) + " refers to missing object " + std::to_string(v.i32));
  return o;
}

const NrbfObject* Decoder::ClassObject(const NrbfValue& v, std::string_view name, const Where& at) {
  const NrbfObject* o = Deref(v, at);
  if (!o) return nullptr;
  if (o->kind != NrbfObject::Kind::Class || g_.ClassOf(*o).name != name) {
    Fail(v.offset, Name(at) + ": expected class " + std::string(name) + ", found " + g_.KindName(*o));
    return nullptr;
  }
  return o;
}

bool Decoder::Field(const NrbfValue& v, std::optional<std::string>& f, const Where& at) {
  if (v.kind == NrbfValue::Kind::Null) {
    f.reset();
    return true;
  }
  const NrbfObject* o = Deref(v, at);
  if (!o) return false;
  if (o->kind != NrbfObject::Kind::String)
    return Fail(v.offset, Name(at) + ": expected a string, found " + g_.KindName(*o));
  // The cost grows with length: a count of 640 costs 1 + 10 = 11 units, so many references to one
  // long string also use up the budget.
  if (!Spend(v.offset, 1 + o->count / 64)) return false;
  f.emplace(g_.StringOf(*o));
  return true;
}

// Maps each member of info to its index in the file's class by name, with -1 for one the file
// lacks; a class with _size, _items gives {1, 0, -1}. The map is stored in the class and built
// again only when its length does not fit info, so later objects of that class skip the search.
const std::vector<int32_t>& Decoder::MemberMap(const NrbfClass& c, const NrbfClassInfo& info) {
  if (c.fieldMembers.size() != info.memberNames.size()) {
    c.fieldMembers.assign(info.memberNames.size(), -1);
    for (size_t f = 0; f < info.memberNames.size(); ++f)
      for (size_t m = 0; m < c.memberNames.size(); ++m)
        if (c.memberNames[m] == info.memberNames[f]) {
          c.fieldMembers[f] = static_cast<int32_t>(m);
          break;
        }
  }
  return c.fieldMembers;
}

// Checks a list without copying its elements. On success items is the backing array, or null if
// there is none, and size lies between 0 and the array's length; a class without a _size member
// counts as size 0.
bool Decoder::List(const NrbfValue& v, std::string_view listName, NrbfObject::Kind arrayKind, const Where& at,
                   const NrbfObject*& items, int32_t& size) {
  items = nullptr;
  size = 0;
  const NrbfObject* list = ClassObject(v, listName, at);
  if (!list) return false;
  const NrbfClass& c = g_.ClassOf(*list);
  const std::vector<int32_t>& m = MemberMap(c, arrayKind == NrbfObject::Kind::PrimitiveArray ? IntListInfo() : TransformListInfo());
  std::string owner = std::string(at.member) + " (" + std::string(listName.substr(0, listName.find('`'))) + ")";
  if (m[1] >= 0) {
    const NrbfValue& s = g_.values[list->first + m[1]];
    if (!Field(s, size, Where{"_size", owner})) return false;
    if (size < 0) return Fail(s.offset, "list " + std::string(at.member) + " has negative _size " + std::to_string(size));
  }
  uint32_t length = 0;
  if (m[0] >= 0) {
    const NrbfValue& a = g_.values[list->first + m[0]];
    if (a.kind != NrbfValue::Kind::Null) {
      items = Deref(a, Where{"_items", owner});
      if (!items) return false;
      bool right = items->kind == arrayKind &&
                   (arrayKind != NrbfObject::Kind::PrimitiveArray || items->elementType == NrbfPrimitive::Int32);
      if (!right)
        return Fail(a.offset, "list " + std::string(at.member) + ": _items is not an array of " +
                                  (arrayKind == NrbfObject::Kind::PrimitiveArray ? "Int32" : "objects"));
      length = items->length;
    }
  }
  // size is not negative here, so the cast keeps its value. A null or absent _items leaves length
  // at 0 and passes only with a size of 0.
  if (uint32_t(size) > length)
    return Fail(list->offset, "list " + std::string(at.member) + " has _size " + std::to_string(size) +
                                  " but its array holds " + std::to_string(length));
  // The extra 1 makes an empty list cost something too.
  return Spend(list->offset, uint32_t(size) + 1);
}

bool Decoder::Field(const NrbfValue& v, std::vector<int>& f, const Where& at) {
  f.clear();
  if (v.kind == NrbfValue::Kind::Null) return true;
  const NrbfObject* items;
  int32_t size;
  if (!List(v, NrbfNames::kIntList, NrbfObject::Kind::PrimitiveArray, at, items, size)) return false;
  // items may be null when size is 0, so it is read only behind this test.
  if (size > 0) f.assign(g_.ints.begin() + items->first, g_.ints.begin() + items->first + size);
  return true;
}

bool Decoder::Field(const NrbfValue& v, std::vector<SeriTransform>& f, const Where& at) {
  f.clear();
  if (v.kind == NrbfValue::Kind::Null) return true;
  const NrbfObject* items;
  int32_t size;
  if (!List(v, NrbfNames::kTransformList, NrbfObject::Kind::ObjectArray, at, items, size)) return false;
  // List has already held size against the array's length and charged it to the budget, so this
  // allocation is bounded.
  f.resize(size);
  std::string owner = std::string(at.member) + "._items";
  for (int32_t i = 0; i < size; ++i)
    if (!Field(g_.values[items->first + i], f[i], Where{"element", owner})) return false;
  return true;
}

}  // namespace nrbf_detail
