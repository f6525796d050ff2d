// NrbfWriter: writes one object-graph stream record by record, numbering objects and
// queueing every newly referenced object so it follows as a record of its own.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/nrbf_format.h"

/// How one member is typed in a class record.
struct NrbfMemberType {
  NrbfBinaryType type = NrbfBinaryType::Primitive;
  NrbfPrimitive primitive = NrbfPrimitive::None;  ///< Primitive and PrimitiveArray
  std::string_view className;                     ///< SystemClass and Class
  std::string_view library;                       ///< Class: the library's name
};

/// A class as its first record describes it. Views must outlive the writer.
struct NrbfClassInfo {
  std::string_view name;
  std::string_view library;  ///< empty for system classes (no library id)
  std::vector<std::string_view> memberNames;
  std::vector<NrbfMemberType> memberTypes;
};

class NrbfWriter {
 public:
  /// Writes the object record of `object` under `objectId` (class record, then member values).
  using WriteFn = void (*)(NrbfWriter& writer, int32_t objectId, const void* object);

  /// Starts the stream: the header, then one library record per name, in order. The root
  /// takes id 1 and the libraries the ids after it.
  explicit NrbfWriter(std::span<const std::string_view> libraries);

  /// Writes the root record, then every queued object in queue order, then the end record.
  std::vector<uint8_t> Finish(const void* root, WriteFn write);

  /// The class record for an object: the full record the first time a class name is seen,
  /// a ClassWithId pointing at it afterwards. Member values follow.
  void BeginClass(const NrbfClassInfo& info, int32_t objectId);

  // Member values.
  void Int32(int32_t v) { Put32(static_cast<uint32_t>(v)); }
  void Boolean(bool v) { Put8(v ? 1 : 0); }
  void Single(float v);
  void Null() { Put8(static_cast<uint8_t>(NrbfRecordType::ObjectNull)); }
  /// Numbers the object, queues it and writes a reference to it.
  void Reference(const void* object, WriteFn write);
  /// As Reference, but one id per key for the whole stream (shared records such as empty arrays).
  /// A repeated reference still uses up a number unless it repeats the previous lookup, as the
  /// standard .NET writer counts, so our files match its byte for byte.
  void ReferenceShared(const void* key, WriteFn write);
  /// Writes the object right here as a nested record with a negative id (value types).
  void Inline(const void* object, WriteFn write);
  /// A string object written in place.
  void String(std::string_view text);

  // Array records (written by the WriteFn of a queued array).
  /// Int32 values; slots from values.size() up to length are written as 0.
  void ArrayInt32(int32_t objectId, std::span<const int32_t> values, size_t length);
  /// Header of a one-dimensional array of a game class; `length` entries must follow
  /// (Reference per element, NullRun for empty slots).
  void BeginClassArray(int32_t objectId, std::string_view elementClass, std::string_view library, size_t length);
  /// `count` empty slots in the shortest form.
  void NullRun(size_t count);

 private:
  struct Pending {
    int32_t id;
    const void* object;
    WriteFn write;
  };

  void Put8(uint8_t v) { out_.push_back(v); }
  void Put32(uint32_t v);
  void PutString(std::string_view s);
  void PutRecord(NrbfRecordType t) { Put8(static_cast<uint8_t>(t)); }
  int32_t LibraryId(std::string_view name) const;

  std::vector<uint8_t> out_;
  int32_t nextId_ = 2;  // 1 is the root
  std::vector<std::pair<std::string_view, int32_t>> libraries_;
  /// Class name to the id of its first record. A stream holds a handful of classes and tens of
  /// thousands of records; a short list that compares the name's address first beats hashing it.
  std::vector<std::pair<std::string_view, int32_t>> metadataIds_;
  std::vector<std::pair<const void*, int32_t>> shared_;
  const void* lastLookup_ = nullptr;
  std::vector<Pending> queue_;
};
