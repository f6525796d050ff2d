// NrbfReader: record parsing of the object-graph stream.
#include "persistence/nrbf_reader.h"

#include <bit>
#include <cstring>
#include <string>
#include <algorithm>
#include <unordered_set>

namespace {

using RT = NrbfRecordType;
using BT = NrbfBinaryType;
using PT = NrbfPrimitive;

// Recursive-descent parser that fills one NrbfGraph in a single forward pass. Run reads the header
// and then calls TopRecord until the end record. A class or array record registers its object,
// reserves its range in g_.values and then reads its contents through ValueRecord, which may
// recurse into further records. Methods return false once error_ is set, and callers must stop at
// once, because pos_ and the graph are then only partly advanced.
class Parser {
 public:
  // Keeps a view of the bytes and a reference to the graph, so both must outlive the parser.
  Parser(std::span<const uint8_t> bytes, NrbfGraph& g) : b_(bytes), g_(g) {}

  // Call once, on an empty graph; on false, error() holds the reason.
  bool Run();
  const std::string& error() const { return error_; }

 private:
  // pos_ never passes b_.size(), because each advance follows a length check, so this subtraction
  // cannot wrap.
  size_t Left() const { return b_.size() - pos_; }
  // Keeps only the first message and returns false, so a caller can fail and return in one
  // statement. `at` is the byte offset the message points to, often the start of the field rather
  // than the current position.
  bool Fail(size_t at, const std::string& what) {
    if (error_.empty()) error_ = "byte " + std::to_string(at) + ": " + what;
    return false;
  }
  bool Need(size_t n, const char* what) {
    // Comparing with what is left, instead of adding n to pos_, rules out overflow for a huge n.
    if (n <= Left()) [[likely]]
      return true;
    return EndsInside(what);
  }
  // Kept out of line so the string building does not bloat the many places where Need is inlined.
  [[gnu::noinline]] bool EndsInside(const char* what) { return Fail(pos_, std::string("stream ends inside ") + what); }
  bool U8(uint8_t& v, const char* what) {
    if (!Need(1, what)) return false;
    v = b_[pos_++];
    return true;
  }
  bool I32(int32_t& v, const char* what) {
    if (!Need(4, what)) return false;
    // Assembles little-endian bytes one at a time, so host byte order and alignment do not matter:
    // 2C 01 00 00 gives 300. The casts to uint32_t keep the top byte from being shifted into the
    // sign bit of an int.
    uint32_t u = uint32_t(b_[pos_]) | uint32_t(b_[pos_ + 1]) << 8 | uint32_t(b_[pos_ + 2]) << 16 |
                 uint32_t(b_[pos_ + 3]) << 24;
    pos_ += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  // Reads a length or count that must not be negative; zero is accepted. The offset is saved first
  // so the message points at the number itself.
  bool Count(int32_t& v, const char* what) {
    size_t at = pos_;
    if (!I32(v, what)) return false;
    if (v < 0) return Fail(at, std::string("negative ") + what + " " + std::to_string(v));
    return true;
  }
  // The returned view points into the input bytes, so it must be copied if it is to outlive them.
  bool StringBytes(std::string_view& out, const char* what);
  bool String(std::string& out, const char* what) {
    std::string_view v;
    if (!StringBytes(v, what)) return false;
    out.assign(v);
    return true;
  }
  bool PrimitiveCode(PT& p);
  bool Primitive(PT p, NrbfValue& v);
  // Adds the object to the graph under its id. Callers do this before reading nested records, so
  // an object's index follows the order in which records start, not end.
  bool RegisterObject(NrbfObject o, uint32_t& index);

  bool TopRecord(bool& end);
  bool Library();
  /// Any record that stands for a value: member value or array slot. `nulls` receives the
  /// length of a null run (0 when the record is not one); runs are only allowed in arrays.
  bool ValueRecord(NrbfValue& v, int depth, bool inArray, uint32_t& nulls);
  bool ClassRecord(RT t, int depth, int32_t& id);
  bool ClassTypeInfo(std::string& name, int32_t& libraryId);
  /// The extra type information that follows a binary type code; `primitive` is set for
  /// primitive members and elements, the rest is read and dropped.
  bool AdditionalTypeInfo(BT type, PT& primitive, const char* what);
  bool MemberValues(uint32_t classIndex, uint32_t first, int depth);
  bool StringRecord(int32_t& id);
  bool ArraySingle(RT t, int depth, int32_t& id);
  bool BinaryArray(int depth, int32_t& id);
  bool PrimitiveArray(int32_t id, size_t at, uint32_t length, PT element);
  bool ObjectSlots(int32_t id, size_t at, uint32_t length, int depth);

  std::span<const uint8_t> b_;
  // Offset of the next unread byte.
  size_t pos_ = 0;
  NrbfGraph& g_;
  std::string error_;
  std::unordered_map<int32_t, uint32_t> metadata_;  // object id of a class record -> class index
  // Slots claimed so far by all object arrays together; never more than kMaxSlots.
  uint32_t slots_ = 0;
};

// Reads a length prefix of seven bits per byte, low bits first, then checks the text. AC 02 means
// 0x2C + (2 << 7) = 300 bytes.
bool Parser::StringBytes(std::string_view& out, const char* what) {
  size_t at = pos_;
  uint32_t len = 0;
  for (int i = 0;; ++i) {
    uint8_t c;
    if (!U8(c, what)) return false;
    // The fifth byte may add only three bits, which keeps the length below 2^31. The mask also
    // covers the continuation bit, so the loop ends here at the latest.
    if (i == 4 && (c & 0xf8)) return Fail(at, std::string("bad length of ") + what);
    len |= uint32_t(c & 0x7f) << (7 * i);
    if (!(c & 0x80)) break;
  }
  // Must come before the view is built, since the checks below read all len bytes.
  if (len > Left())
    return Fail(at, std::string(what) + " of " + std::to_string(len) + " bytes but only " +
                        std::to_string(Left()) + " left");
  out = std::string_view(reinterpret_cast<const char*>(b_.data() + pos_), len);
  // Strings are UTF-8; anything else is a broken file.
  for (size_t i = 0; i < len;) {
    uint8_t c = uint8_t(out[i]);
    // Sequence length from the lead byte's high bits; 0 marks a byte that cannot start a
    // character, such as a stray continuation byte.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > len) return Fail(pos_ + i, std::string("invalid UTF-8 in ") + what);
    // Strips the length marker from the lead byte. For C3 A9, n is 2, so C3 & 1F = 3, and the next
    // byte gives 3 << 6 | 29 hex = E9 hex.
    uint32_t cp = n == 1 ? c : c & (0x7f >> n);
    for (size_t k = 1; k < n; ++k) {
      uint8_t d = uint8_t(out[i + k]);
      if ((d & 0xc0) != 0x80) return Fail(pos_ + i, std::string("invalid UTF-8 in ") + what);
      cp = cp << 6 | (d & 0x3f);
    }
    // Smallest code point that needs each sequence length. C0 80 decodes to 0, below the two-byte
    // minimum of 80 hex, so it is rejected as an overlong form.
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The surrogate range and values above 10FFFF are not characters in UTF-8, even when their
    // bytes are well formed.
    if (cp < kMin[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
      return Fail(pos_ + i, std::string("invalid UTF-8 in ") + what);
    i += n;
  }
  // pos_ stays at the start of the text until here, which is why the messages above can report
  // pos_ + i.
  pos_ += len;
  return true;
}

bool Parser::PrimitiveCode(PT& p) {
  size_t at = pos_;
  uint8_t c;
  if (!U8(c, "primitive type")) return false;
  p = static_cast<PT>(c);
  // 4 is unused, Null and String are not values of their own here.
  if (c < 1 || c > 16 || c == 4) return Fail(at, "bad primitive type " + std::to_string(c));
  return true;
}

bool Parser::Primitive(PT p, NrbfValue& v) {
  v.kind = NrbfValue::Kind::Primitive;
  v.primitive = p;
  v.offset = static_cast<uint32_t>(pos_);
  switch (p) {
    case PT::Boolean: {
      uint8_t c;
      if (!U8(c, "Boolean value")) return false;
      // Any non-zero byte counts as true, and is normalised to 1.
      v.i32 = c != 0;
      return true;
    }
    case PT::Int32:
      return I32(v.i32, "Int32 value");
    case PT::Single: {
      int32_t raw;
      if (!I32(raw, "Single value")) return false;
      v.f32 = std::bit_cast<float>(raw);
      return true;
    }
    case PT::Byte:
    case PT::SByte:
      return Need(1, "Byte value") && (pos_ += 1, true);
    case PT::Int16:
    case PT::UInt16:
      return Need(2, "Int16 value") && (pos_ += 2, true);
    case PT::UInt32:
      return Need(4, "UInt32 value") && (pos_ += 4, true);
    case PT::Double:
    case PT::Int64:
    case PT::UInt64:
    case PT::TimeSpan:
    case PT::DateTime:
      return Need(8, "8-byte value") && (pos_ += 8, true);
    // The lead byte tells how many bytes follow: 0 for ASCII, up to 3 otherwise. Here n == 4 is
    // the marker for an invalid lead byte, not a length.
    case PT::Char: {
      uint8_t c;
      if (!U8(c, "Char value")) return false;
      size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
      if (n == 4) return Fail(pos_ - 1, "invalid UTF-8 in Char value");
      return Need(n, "Char value") && (pos_ += n, true);
    }
    // A Decimal is stored as length-prefixed text, so it has no fixed size and goes through the
    // string reader.
    case PT::Decimal: {
      std::string_view s;
      return StringBytes(s, "Decimal value");
    }
    default:
      return Fail(pos_, "bad primitive type " + std::to_string(int(p)));
  }
}

bool Parser::RegisterObject(NrbfObject o, uint32_t& index) {
  if (g_.objects.size() >= NrbfReader::kMaxObjects)
    return Fail(o.offset, "more than " + std::to_string(NrbfReader::kMaxObjects) + " objects");
  index = static_cast<uint32_t>(g_.objects.size());
  // AddId runs before push_back, so index is the position the object is about to take.
  if (!g_.AddId(o.id, index))
    return Fail(o.offset, "object id " + std::to_string(o.id) + " defined twice");
  g_.objects.push_back(o);
  return true;
}

bool Parser::Run() {
  uint8_t t;
  if (!U8(t, "header")) return false;
  if (t != uint8_t(RT::SerializedStreamHeader)) return Fail(0, "not a serialization header (record type " + std::to_string(t) + ")");
  int32_t headerId, major, minor;
  if (!I32(g_.rootId, "header") || !I32(headerId, "header") || !I32(major, "header") || !I32(minor, "header"))
    return false;
  // Offset 9 is where the major version starts: one byte of record type, then two four-byte ids.
  if (major != 1 || minor != 0)
    return Fail(9, "unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
  for (bool end = false; !end;)
    if (!TopRecord(end)) return false;
  // The end record must be the last byte of the input.
  if (Left() != 0) return Fail(pos_, std::to_string(Left()) + " bytes after the end of the stream");
  // Looked up only after the whole stream is read, since the root may be any record in it.
  // Decoder::Root dereferences the result without a null test and relies on this check.
  const NrbfObject* root = g_.Root();
  if (!root) return Fail(1, "root object " + std::to_string(g_.rootId) + " is missing");
  return true;
}

// Handles one record outside any object. Ids are dropped here because the objects are already
// registered in the graph. Nulls and references fall to the default case, since they stand for a
// value and there is no slot to hold one.
bool Parser::TopRecord(bool& end) {
  size_t at = pos_;
  uint8_t c;
  if (!U8(c, "record list (no end record)")) return false;
  int32_t id;
  switch (static_cast<RT>(c)) {
    case RT::MessageEnd:
      end = true;
      return true;
    case RT::BinaryLibrary:
      return Library();
    case RT::ClassWithId:
    case RT::ClassWithMembersAndTypes:
    case RT::SystemClassWithMembersAndTypes:
      return ClassRecord(static_cast<RT>(c), 0, id);
    case RT::BinaryObjectString:
      return StringRecord(id);
    case RT::ArraySinglePrimitive:
    case RT::ArraySingleObject:
    case RT::ArraySingleString:
      return ArraySingle(static_cast<RT>(c), 0, id);
    case RT::BinaryArray:
      return BinaryArray(0, id);
    // Without member types there is no way to tell how the values that follow are laid out, so
    // parsing cannot go on.
    case RT::ClassWithMembers:
    case RT::SystemClassWithMembers:
      return Fail(at, "class record without member types (record type " + std::to_string(c) + ") is not supported");
    default:
      return Fail(at, "unexpected record type " + std::to_string(c));
  }
}

bool Parser::Library() {
  // The record type byte has already been consumed, so the record starts one byte back. The other
  // record methods do the same.
  size_t at = pos_ - 1;
  int32_t id;
  std::string name;
  if (!I32(id, "library record") || !String(name, "library name")) return false;
  for (const auto& [existing, n] : g_.libraries)
    if (existing == id) return Fail(at, "library id " + std::to_string(id) + " defined twice");
  // The cap also bounds the linear searches through the libraries, here and in ClassRecord.
  if (g_.libraries.size() >= 1024) return Fail(at, "too many libraries");
  g_.libraries.emplace_back(id, std::move(name));
  return true;
}

bool Parser::ClassTypeInfo(std::string& name, int32_t& libraryId) {
  return String(name, "class name") && I32(libraryId, "library id");
}

// Reads a class object, either with its own class description or, for ClassWithId, reusing that of
// an earlier record. If record 5 described the class, a later record with id 9 and metadata id 5
// gets the same classIndex.
bool Parser::ClassRecord(RT t, int depth, int32_t& id) {
  size_t at = pos_ - 1;
  // Nested values come back here through MemberValues and ValueRecord, so this limit bounds the
  // call stack.
  if (depth > NrbfReader::kMaxDepth) return Fail(at, "records nested deeper than " + std::to_string(NrbfReader::kMaxDepth));
  uint32_t classIndex;
  if (t == RT::ClassWithId) {
    int32_t metadataId;
    if (!I32(id, "class record") || !I32(metadataId, "class record")) return false;
    // Only records that carried a description are in metadata_; the id of another ClassWithId
    // record is not accepted here.
    auto it = metadata_.find(metadataId);
    if (it == metadata_.end())
      return Fail(at, "class record refers to unknown class metadata " + std::to_string(metadataId));
    classIndex = it->second;
  } else {
    NrbfClass cls;
    int32_t count;
    if (!I32(id, "class record") || !String(cls.name, "class name") || !Count(count, "member count")) return false;
    // Each member name takes at least one byte.
    if (size_t(count) > Left())
      return Fail(at, std::to_string(count) + " members but only " + std::to_string(Left()) + " bytes left");
    cls.memberNames.resize(count);
    // The views point into cls.memberNames, which was sized beforehand and must not be resized
    // while this set is in use.
    std::unordered_set<std::string_view> seen;
    for (auto& m : cls.memberNames) {
      size_t mat = pos_;
      if (!String(m, "member name")) return false;
      if (!seen.insert(m).second) return Fail(mat, "member " + m + " of " + cls.name + " appears twice");
    }
    cls.memberTypes.resize(count);
    cls.memberPrimitives.assign(count, PT::None);
    for (auto& mt : cls.memberTypes) {
      size_t tat = pos_;
      uint8_t c;
      if (!U8(c, "member types")) return false;
      if (c > 7) return Fail(tat, "bad member type " + std::to_string(c));
      mt = static_cast<BT>(c);
    }
    // A second loop is needed because the stream holds all type codes first and the extra
    // information after them. Members int, string, int give three codes, then two primitive codes,
    // as the string adds none.
    for (int32_t i = 0; i < count; ++i)
      if (!AdditionalTypeInfo(cls.memberTypes[i], cls.memberPrimitives[i], "member class name")) return false;
    // System classes have no library id in the stream and keep 0.
    if (t == RT::ClassWithMembersAndTypes) {
      size_t lat = pos_;
      if (!I32(cls.libraryId, "library id")) return false;
      bool known = false;
      for (const auto& [lid, n] : g_.libraries) known |= lid == cls.libraryId;
      if (!known) return Fail(lat, "class " + cls.name + " refers to unknown library " + std::to_string(cls.libraryId));
    }
    classIndex = static_cast<uint32_t>(g_.classes.size());
    g_.classes.push_back(std::move(cls));
    // Entered before the members are read, so a member can already be a ClassWithId of this same
    // class, as in a linked list.
    if (!metadata_.emplace(id, classIndex).second)
      return Fail(at, "class metadata id " + std::to_string(id) + " defined twice");
  }
  const NrbfClass& cls = g_.classes[classIndex];
  uint32_t count = static_cast<uint32_t>(cls.memberNames.size());
  // Each member takes at least one byte, so this bounds the resize below. It matters for
  // ClassWithId, where a short record can name a class with many members.
  if (count > Left()) return Fail(at, "class " + cls.name + " has more members than bytes left");
  NrbfObject o;
  o.kind = NrbfObject::Kind::Class;
  o.id = id;
  o.offset = static_cast<uint32_t>(at);
  o.classIndex = classIndex;
  o.first = static_cast<uint32_t>(g_.values.size());
  o.count = count;
  uint32_t index;
  if (!RegisterObject(o, index)) return false;
  // Reserves the object's whole range before any member is read. Nested records then append after
  // it, and the members stay contiguous from o.first.
  g_.values.resize(g_.values.size() + count);
  return MemberValues(classIndex, o.first, depth);
}

bool Parser::MemberValues(uint32_t classIndex, uint32_t first, int depth) {
  // This reference survives nested records adding classes because classes is a deque.
  const NrbfClass& c = g_.classes[classIndex];
  size_t count = c.memberNames.size();
  for (size_t i = 0; i < count; ++i) {
    NrbfValue v;
    // Primitive members are stored bare, with no record type byte; all others come as a full
    // record.
    if (c.memberTypes[i] == BT::Primitive) {
      if (!Primitive(c.memberPrimitives[i], v)) return false;
    } else {
      uint32_t nulls;
      if (!ValueRecord(v, depth + 1, false, nulls)) return false;
    }
    g_.values[first + i] = v;  // by index: nested records may have grown the vector
  }
  return true;
}

// Reads one record and reduces it to a null, a primitive or a reference. A nested object is parsed
// completely, and v then holds a reference to its id, just as if the stream had pointed to it.
bool Parser::ValueRecord(NrbfValue& v, int depth, bool inArray, uint32_t& nulls) {
  nulls = 0;
  for (;;) {
    size_t at = pos_;
    uint8_t c;
    if (!U8(c, inArray ? "array entries" : "member values")) return false;
    v.offset = static_cast<uint32_t>(at);
    int32_t id;
    switch (static_cast<RT>(c)) {
      case RT::BinaryLibrary:
        if (!Library()) return false;
        continue;  // a library record may come right before the record that needs it
      case RT::ObjectNull:
        v.kind = NrbfValue::Kind::Null;
        nulls = 1;
        return true;
      case RT::ObjectNullMultiple256:
      case RT::ObjectNullMultiple: {
        if (!inArray) return Fail(at, "null run outside an array");
        if (static_cast<RT>(c) == RT::ObjectNullMultiple256) {
          uint8_t n;
          if (!U8(n, "null run")) return false;
          nulls = n;
        } else {
          int32_t n;
          if (!Count(n, "null run length")) return false;
          nulls = static_cast<uint32_t>(n);
        }
        v.kind = NrbfValue::Kind::Null;
        return true;
      }
      case RT::MemberReference:
        // The id is not looked up, so a reference may come before the object it names.
        if (!I32(id, "reference")) return false;
        v.kind = NrbfValue::Kind::Reference;
        v.i32 = id;
        return true;
      case RT::MemberPrimitiveTyped: {
        PT p;
        if (!PrimitiveCode(p) || !Primitive(p, v)) return false;
        // Primitive set the offset to the value's own bytes; put it back to the start of the
        // record, as for the other cases.
        v.offset = static_cast<uint32_t>(at);
        return true;
      }
      case RT::BinaryObjectString:
        if (!StringRecord(id)) return false;
        break;
      case RT::ClassWithId:
      case RT::ClassWithMembersAndTypes:
      case RT::SystemClassWithMembersAndTypes:
        if (!ClassRecord(static_cast<RT>(c), depth, id)) return false;
        break;
      case RT::ArraySinglePrimitive:
      case RT::ArraySingleObject:
      case RT::ArraySingleString:
        if (!ArraySingle(static_cast<RT>(c), depth, id)) return false;
        break;
      case RT::BinaryArray:
        if (!BinaryArray(depth, id)) return false;
        break;
      default:
        return Fail(at, "unexpected record type " + std::to_string(c) + (inArray ? " in an array" : " as a member value"));
    }
    v.kind = NrbfValue::Kind::Reference;
    v.i32 = id;
    return true;
  }
}

bool Parser::StringRecord(int32_t& id) {
  size_t at = pos_ - 1;
  // s views the input, not g_.chars, so appending it below cannot invalidate it.
  std::string_view s;
  if (!I32(id, "string record") || !StringBytes(s, "string")) return false;
  NrbfObject o;
  o.kind = NrbfObject::Kind::String;
  o.id = id;
  o.offset = static_cast<uint32_t>(at);
  o.first = static_cast<uint32_t>(g_.chars.size());
  o.count = static_cast<uint32_t>(s.size());
  uint32_t index;
  if (!RegisterObject(o, index)) return false;
  g_.chars.append(s);
  return true;
}

bool Parser::ArraySingle(RT t, int depth, int32_t& id) {
  size_t at = pos_ - 1;
  if (depth > NrbfReader::kMaxDepth) return Fail(at, "records nested deeper than " + std::to_string(NrbfReader::kMaxDepth));
  int32_t length;
  if (!I32(id, "array record") || !Count(length, "array length")) return false;
  if (t == RT::ArraySinglePrimitive) {
    PT p;
    if (!PrimitiveCode(p)) return false;
    return PrimitiveArray(id, at, static_cast<uint32_t>(length), p);
  }
  // Object and string arrays are read alike, and both become an ObjectArray.
  return ObjectSlots(id, at, static_cast<uint32_t>(length), depth);
}

// Reads the general array form. All dimensions are flattened into one run of slots, so a 2 by 3
// array becomes six, and neither rank nor lower bounds are kept.
bool Parser::BinaryArray(int depth, int32_t& id) {
  size_t at = pos_ - 1;
  if (depth > NrbfReader::kMaxDepth) return Fail(at, "records nested deeper than " + std::to_string(NrbfReader::kMaxDepth));
  uint8_t kind;
  int32_t rank;
  if (!I32(id, "array record") || !U8(kind, "array record")) return false;
  // The kind byte follows the record type and the four-byte id, hence at + 5; the rank starts one
  // byte later.
  if (kind > 5) return Fail(at + 5, "bad array kind " + std::to_string(kind));
  if (!Count(rank, "array rank")) return false;
  if (rank < 1 || rank > 32) return Fail(at + 6, "bad array rank " + std::to_string(rank));
  uint64_t total = 1;
  for (int32_t r = 0; r < rank; ++r) {
    int32_t n;
    if (!Count(n, "array length")) return false;
    total *= uint64_t(n);
    // Checked after every factor: both sides are below 2^31, so the 64-bit product cannot
    // overflow, and the total later fits its cast to uint32_t.
    if (total > 0x7fffffff) return Fail(pos_ - 4, "array of more than 2^31 slots");
  }
  // Kinds from 3 up carry one lower bound per dimension, which must be read to reach the element
  // type.
  bool offsets = kind >= 3;
  for (int32_t r = 0; offsets && r < rank; ++r) {
    int32_t lowerBound;
    if (!I32(lowerBound, "array lower bounds")) return false;
  }
  size_t tat = pos_;
  uint8_t c;
  if (!U8(c, "array element type")) return false;
  if (c > 7) return Fail(tat, "bad array element type " + std::to_string(c));
  BT element = static_cast<BT>(c);
  PT primitive = PT::None;
  if (!AdditionalTypeInfo(element, primitive, "element class name")) return false;
  if (element == BT::Primitive) return PrimitiveArray(id, at, static_cast<uint32_t>(total), primitive);
  return ObjectSlots(id, at, static_cast<uint32_t>(total), depth);
}

bool Parser::AdditionalTypeInfo(BT type, PT& primitive, const char* what) {
  std::string ignored;
  int32_t lib;
  PT unused;
  switch (type) {
    case BT::Primitive: return PrimitiveCode(primitive);
    case BT::PrimitiveArray: return PrimitiveCode(unused);
    case BT::SystemClass: return String(ignored, what);
    case BT::Class: return ClassTypeInfo(ignored, lib);
    // The remaining type codes have nothing after them.
    default: return true;
  }
}

// Int32 elements are copied to g_.ints. For other types only the object and its length are kept,
// with count left at 0, so that references to the array still find an object.
bool Parser::PrimitiveArray(int32_t id, size_t at, uint32_t length, PT element) {
  NrbfObject o;
  o.kind = NrbfObject::Kind::PrimitiveArray;
  o.elementType = element;
  o.id = id;
  o.offset = static_cast<uint32_t>(at);
  o.length = length;
  uint32_t index;
  if (element == PT::Int32) {
    // Checked before the resize, in 64 bits so the product cannot wrap. A false length therefore
    // cannot cause a large allocation.
    if (uint64_t(length) * 4 > Left())
      return Fail(at, "array of " + std::to_string(length) + " Int32 values but only " + std::to_string(Left()) + " bytes left");
    o.first = static_cast<uint32_t>(g_.ints.size());
    o.count = length;
    if (!RegisterObject(o, index)) return false;
    size_t base = g_.ints.size();
    g_.ints.resize(base + length);
    for (uint32_t i = 0; i < length; ++i, pos_ += 4)
      g_.ints[base + i] = static_cast<int32_t>(uint32_t(b_[pos_]) | uint32_t(b_[pos_ + 1]) << 8 |
                                               uint32_t(b_[pos_ + 2]) << 16 | uint32_t(b_[pos_ + 3]) << 24);
    return true;
  }
  // Other element types are kept only as far as skipping them.
  if (!RegisterObject(o, index)) return false;
  // Bytes per element, indexed by primitive type code; 0 means no fixed size. Of the codes
  // PrimitiveCode lets through, only Char and Decimal have 0.
  static const uint8_t kSize[19] = {0, 1, 1, 0, 0, 0, 8, 2, 4, 8, 1, 4, 8, 8, 2, 4, 8, 0, 0};
  uint8_t size = kSize[uint8_t(element)];
  if (size) {
    if (uint64_t(length) * size > Left())
      return Fail(at, "array of " + std::to_string(length) + " values but only " + std::to_string(Left()) + " bytes left");
    pos_ += size_t(length) * size;
    return true;
  }
  // Char and Decimal elements take at least one byte each, so a longer array cannot fit. They are
  // then read one by one to find the end.
  if (length > Left()) return Fail(at, "array of " + std::to_string(length) + " values but only " + std::to_string(Left()) + " bytes left");
  NrbfValue ignored;
  for (uint32_t i = 0; i < length; ++i)
    if (!Primitive(element, ignored)) return false;
  return true;
}

bool Parser::ObjectSlots(int32_t id, size_t at, uint32_t length, int depth) {
  // The bytes left cannot bound the length here, because one null run of a few bytes may fill
  // millions of slots. A total over all arrays does it instead. Subtracting from the limit avoids
  // overflow in the sum.
  if (length > NrbfReader::kMaxSlots - slots_)
    return Fail(at, "arrays of more than " + std::to_string(NrbfReader::kMaxSlots) + " slots in all");
  slots_ += length;
  NrbfObject o;
  o.kind = NrbfObject::Kind::ObjectArray;
  o.id = id;
  o.offset = static_cast<uint32_t>(at);
  o.length = length;
  o.count = length;
  o.first = static_cast<uint32_t>(g_.values.size());
  uint32_t index;
  if (!RegisterObject(o, index)) return false;
  // As with class members, the slots are reserved first so that nested records append behind them.
  g_.values.resize(g_.values.size() + length);
  for (uint32_t i = 0; i < length;) {
    NrbfValue v;
    uint32_t nulls;
    if (!ValueRecord(v, depth + 1, true, nulls)) return false;
    if (v.kind == NrbfValue::Kind::Null) {
      // A run must fill at least one slot and stay inside the array. With length 5 and i = 2, a
      // run of 3 fills slots 2 to 4, while a run of 4 fails.
      if (nulls == 0 || nulls > length - i)
        return Fail(v.offset, "null run of " + std::to_string(nulls) + " with " + std::to_string(length - i) + " slots left");
      for (uint32_t k = 0; k < nulls; ++k) {
        g_.values[o.first + i + k] = v;
      }
      i += nulls;
    } else {
      g_.values[o.first + i] = v;
      ++i;
    }
  }
  return true;
}

}  // namespace

// The graph copies names, strings and numbers out of the input, so it stays usable after bytes is
// gone. On failure the partly filled graph is dropped and only the message is returned.
pel::Result<NrbfGraph> NrbfReader::Parse(std::span<const uint8_t> bytes) {
  NrbfGraph g;
  g.streamBytes = bytes.size();
  // Guesses from typical files, so the big vectors rarely grow while parsing.
  g.objects.reserve(bytes.size() / 24);
  g.values.reserve(bytes.size() / 6);
  Parser p(bytes, g);
  if (!p.Run()) return pel::Result<NrbfGraph>::Fail(p.error());
  return g;
}

// Returns the object's index plus one, or 0 for an unknown id.
uint32_t NrbfGraph::IndexOf(int32_t id) const {
  // Negating in 64 bits gives the lowest int32 its magnitude, 2147483648, without signed overflow.
  uint32_t mag = id < 0 ? uint32_t(-int64_t(id)) : uint32_t(id);
  const std::vector<uint32_t>& table = id < 0 ? negative_ : positive_;
  // An empty table entry does not prove the id is unknown. Id 5000 goes to the map if it comes
  // first, when the limit is 4096, and the table may later grow past 5000; so the map is searched
  // as well.
  if (mag < table.size() && table[mag]) return table[mag];
  auto it = farIds_.find(id);
  return it == farIds_.end() ? 0 : it->second;
}

bool NrbfGraph::AddId(int32_t id, uint32_t index) {
  if (IndexOf(id)) return false;
  uint32_t mag = id < 0 ? uint32_t(-int64_t(id)) : uint32_t(id);
  std::vector<uint32_t>& table = id < 0 ? negative_ : positive_;
  // The limit grows with the number of objects, so one huge id cannot force a huge table. 100
  // objects allow magnitudes up to 4496.
  if (mag <= 4 * objects.size() + 4096) {
    // At least doubling keeps repeated growth cheap when ids arrive in rising order; new entries
    // are 0, meaning no object.
    if (mag >= table.size()) table.resize(std::max<size_t>(mag + 1, table.size() * 2), 0);
    table[mag] = index + 1;
  } else {
    farIds_.emplace(id, index + 1);
  }
  return true;
}

std::string NrbfGraph::KindName(const NrbfObject& o) const {
  switch (o.kind) {
    case NrbfObject::Kind::Class:
      return "class " + classes[o.classIndex].name;
    case NrbfObject::Kind::String:
      return "a string";
    default:
      return "an array";
  }
}

const char* NrbfPrimitiveName(NrbfPrimitive p) {
  static const char* kNames[19] = {"none",   "Boolean", "Byte",    "Char",     "?",      "Decimal", "Double",
                                   "Int16",  "Int32",   "Int64",   "SByte",    "Single", "TimeSpan", "DateTime",
                                   "UInt16", "UInt32",  "UInt64",  "Null",     "String"};
  uint8_t i = static_cast<uint8_t>(p);
  // Codes beyond the table give "?", so any byte cast to NrbfPrimitive can be named in a message.
  return i < 19 ? kNames[i] : "?";
}
