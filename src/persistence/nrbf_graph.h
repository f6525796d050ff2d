// NrbfGraph: a decoded object-graph stream, objects by id, before any game record is built.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persistence/nrbf_format.h"

/// One member value or array slot.
struct NrbfValue {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  NrbfPrimitive primitive = NrbfPrimitive::None;  ///< Primitive: its type
  union {
    int32_t i32;   ///< Int32, Boolean (0/1), reference id
    float f32;     ///< Single
  };
  uint32_t offset = 0;  ///< byte offset of the value in the stream
  NrbfValue() : i32(0) {}
};

/// A class as described by its first record.
struct NrbfClass {
  std::string name;
  int32_t libraryId = 0;  ///< 0 for system classes
  std::vector<std::string> memberNames;
  std::vector<NrbfBinaryType> memberTypes;
  std::vector<NrbfPrimitive> memberPrimitives;  ///< for Primitive members
  /// Decoders' cache: for field i of the record type this class was matched to, its member
  /// index, or -1 when the class lacks it.
  mutable std::vector<int32_t> fieldMembers;
};

struct NrbfObject {
  enum class Kind : uint8_t { Class, String, PrimitiveArray, ObjectArray };
  Kind kind = Kind::Class;
  NrbfPrimitive elementType = NrbfPrimitive::None;  ///< PrimitiveArray: element type
  int32_t id = 0;
  uint32_t offset = 0;      ///< byte offset of the record
  uint32_t classIndex = 0;  ///< Class: index into classes
  uint32_t first = 0;       ///< Class/ObjectArray: first value; PrimitiveArray (Int32): first int; String: first char
  uint32_t count = 0;       ///< members, slots, elements or bytes
  uint32_t length = 0;      ///< arrays: slot count (elements of non-Int32 arrays are not kept)
};

struct NrbfGraph {
  int32_t rootId = 0;
  size_t streamBytes = 0;
  std::vector<std::pair<int32_t, std::string>> libraries;
  std::deque<NrbfClass> classes;  // stable references while nested records add classes
  std::vector<NrbfObject> objects;
  std::vector<NrbfValue> values;
  std::vector<int32_t> ints;
  std::string chars;

  const NrbfObject* Find(int32_t id) const {
    uint32_t i = IndexOf(id);
    return i ? &objects[i - 1] : nullptr;
  }
  /// Records an object's id; false when the id is taken.
  bool AddId(int32_t id, uint32_t index);
  const NrbfObject* Root() const { return Find(rootId); }
  std::string_view StringOf(const NrbfObject& o) const { return std::string_view(chars).substr(o.first, o.count); }
  const NrbfClass& ClassOf(const NrbfObject& o) const { return classes[o.classIndex]; }
  /// Class name of a class object, "string" or "array" otherwise (for messages).
  std::string KindName(const NrbfObject& o) const;

 private:
  // Ids are usually small numbers of either sign, so most live in two direct tables (index + 1,
  // 0 for none); the tables only grow with the object count, far-off ids go to the map.
  uint32_t IndexOf(int32_t id) const;
  std::vector<uint32_t> positive_, negative_;
  std::unordered_map<int32_t, uint32_t> farIds_;
};
