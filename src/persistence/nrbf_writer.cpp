// NrbfWriter: record encodings of the object-graph stream.
#include "persistence/nrbf_writer.h"

#include <bit>
#include <cstring>

#include "platform/core/assert.h"

// Builds the stream in one growing byte buffer, with a single counter handing out the ids.
// Construction writes the header and libraries, then Finish writes the root and works through the
// queue. Each WriteFn calls back into the writer, normally BeginClass or an array header first and
// then the values in member order, and its references add more work to the queue. Finish moves the
// buffer out, so a writer serves for one stream.
NrbfWriter::NrbfWriter(std::span<const std::string_view> libraries) {
  out_.reserve(4096);
  PutRecord(NrbfRecordType::SerializedStreamHeader);
  Put32(1);                            // root id
  Put32(static_cast<uint32_t>(-1));    // header id
  Put32(1);                            // major version
  Put32(0);                            // minor version
  for (std::string_view name : libraries) {
    // The counter starts at 2, so two libraries take 2 and 3 and the first object after them gets
    // 4.
    int32_t id = nextId_++;
    libraries_.emplace_back(name, id);
    PutRecord(NrbfRecordType::BinaryLibrary);
    Int32(id);
    PutString(name);
  }
}

std::vector<uint8_t> NrbfWriter::Finish(const void* root, WriteFn write) {
  write(*this, 1, root);
  // The queue grows while it is walked: records reference objects met for the first time.
  for (size_t i = 0; i < queue_.size(); ++i) {
    // Copied, not referenced: the call below may append to queue_ and move its elements in memory.
    Pending p = queue_[i];
    p.write(*this, p.id, p.object);
  }
  PutRecord(NrbfRecordType::MessageEnd);
  return std::move(out_);
}

int32_t NrbfWriter::LibraryId(std::string_view name) const {
  for (const auto& [n, id] : libraries_)
    if (n == name) return id;
  PEL_ASSERT(false, "class refers to a library the stream does not declare");
  return 0;
}

void NrbfWriter::BeginClass(const NrbfClassInfo& info, int32_t objectId) {
  const int32_t* known = nullptr;
  for (const auto& [name, id] : metadataIds_)
    if (name.size() == info.name.size() && (name.data() == info.name.data() || name == info.name)) {
      // The pointer into metadataIds_ stays valid because the list grows only when no match was
      // found.
      known = &id;
      break;
    }
  if (known) {
    PutRecord(NrbfRecordType::ClassWithId);
    Int32(objectId);
    Int32(*known);
    return;
  }
  metadataIds_.emplace_back(info.name, objectId);
  bool system = info.library.empty();
  PutRecord(system ? NrbfRecordType::SystemClassWithMembersAndTypes : NrbfRecordType::ClassWithMembersAndTypes);
  Int32(objectId);
  PutString(info.name);
  Int32(static_cast<int32_t>(info.memberNames.size()));
  for (std::string_view m : info.memberNames) PutString(m);
  for (const NrbfMemberType& t : info.memberTypes) Put8(static_cast<uint8_t>(t.type));
  // A second pass, since all type codes come before any details. For an int member followed by a
  // class member the bytes are both codes, then the Int32 code, then the class name and library
  // id.
  for (const NrbfMemberType& t : info.memberTypes) {
    switch (t.type) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        Put8(static_cast<uint8_t>(t.primitive));
        break;
      case NrbfBinaryType::SystemClass:
        PutString(t.className);
        break;
      case NrbfBinaryType::Class:
        PutString(t.className);
        Int32(LibraryId(t.library));
        break;
      default:
        break;
    }
  }
  if (!system) Int32(LibraryId(info.library));
}

void NrbfWriter::Single(float v) { Put32(std::bit_cast<uint32_t>(v)); }

// Does not look for earlier references: the same object passed twice gets two ids and two records.
// It must stay alive until Finish has written it.
void NrbfWriter::Reference(const void* object, WriteFn write) {
  lastLookup_ = object;
  int32_t id = nextId_++;
  queue_.push_back({id, object, write});
  PutRecord(NrbfRecordType::MemberReference);
  Int32(id);
}

void NrbfWriter::ReferenceShared(const void* key, WriteFn write) {
  for (const auto& [k, id] : shared_) {
    if (k == key) {
      // Suppose a key got id 10. Repeated at once, it writes 10 and uses no number; repeated after
      // a String that took 11, it still writes 10 but uses up 12.
      if (lastLookup_ != key) ++nextId_;
      lastLookup_ = key;
      PutRecord(NrbfRecordType::MemberReference);
      Int32(id);
      return;
    }
  }
  // Must come before Reference, which takes this same number and advances the counter.
  shared_.emplace_back(key, nextId_);
  Reference(key, write);
}

void NrbfWriter::Inline(const void* object, WriteFn write) {
  lastLookup_ = object;
  write(*this, -(nextId_++), object);
}

void NrbfWriter::String(std::string_view text) {
  lastLookup_ = text.data();
  PutRecord(NrbfRecordType::BinaryObjectString);
  Int32(nextId_++);
  PutString(text);
}

// Length must be at least values.size(). Three values with length 4 give 16 data bytes, the last
// four zero.
void NrbfWriter::ArrayInt32(int32_t objectId, std::span<const int32_t> values, size_t length) {
  PutRecord(NrbfRecordType::ArraySinglePrimitive);
  Int32(objectId);
  Int32(static_cast<int32_t>(length));
  Put8(static_cast<uint8_t>(NrbfPrimitive::Int32));
  size_t at = out_.size();
  out_.resize(at + length * 4, 0);
  if constexpr (std::endian::native == std::endian::little) {
    if (!values.empty()) std::memcpy(out_.data() + at, values.data(), values.size() * 4);
  } else {
    for (size_t i = 0; i < values.size(); ++i)
      for (int b = 0; b < 4; ++b) out_[at + i * 4 + b] = static_cast<uint8_t>(static_cast<uint32_t>(values[i]) >> (8 * b));
  }
}

void NrbfWriter::BeginClassArray(int32_t objectId, std::string_view elementClass, std::string_view library,
                                 size_t length) {
  PutRecord(NrbfRecordType::BinaryArray);
  Int32(objectId);
  Put8(static_cast<uint8_t>(NrbfArrayType::Single));
  Int32(1);  // rank
  Int32(static_cast<int32_t>(length));
  Put8(static_cast<uint8_t>(NrbfBinaryType::Class));
  PutString(elementClass);
  Int32(LibraryId(library));
}

// Zero writes nothing, 1 takes one byte, 200 takes two and 300 takes five.
void NrbfWriter::NullRun(size_t count) {
  while (count > 0) {
    if (count == 1) {
      Null();
      return;
    }
    if (count <= 255) {
      PutRecord(NrbfRecordType::ObjectNullMultiple256);
      Put8(static_cast<uint8_t>(count));
      return;
    }
    size_t n = count > 0x7fffffff ? 0x7fffffff : count;
    PutRecord(NrbfRecordType::ObjectNullMultiple);
    Int32(static_cast<int32_t>(n));
    count -= n;
  }
}

void NrbfWriter::Put32(uint32_t v) {
  uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                  static_cast<uint8_t>(v >> 24)};
  out_.insert(out_.end(), b, b + 4);
}

// The length in bytes goes first, seven bits at a time from the low end, with the top bit set
// while more follow. 300 becomes AC 02, and an empty string is a single 0 byte.
void NrbfWriter::PutString(std::string_view s) {
  size_t n = s.size();
  do {
    uint8_t b = n & 0x7f;
    n >>= 7;
    if (n) b |= 0x80;
    Put8(b);
  } while (n);
  out_.insert(out_.end(), s.begin(), s.end());
}
