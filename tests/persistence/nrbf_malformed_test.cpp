// Malformed and hostile streams: every one is a clean decoding failure naming what was wrong
// and where.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <regex>

#include "persistence/game_files.h"
#include "persistence/nrbf_reader.h"
#include "persistence/nrbf_writer.h"
#include "persistence/sample_records.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Damages valid streams, or builds wrong ones, and checks that decoding fails with a byte offset
// and the expected reason. Find and Put32 patch an encoded save at a byte pattern, while
// CustomRoot writes a stream around a made-up root class for faults a patch cannot easily produce.
// The results go through ExpectCleanFailure, apart from the cut-short test, which checks each
// prefix itself. The patterns depend on the ids and values of the sample save, so a change to that
// sample or to the writer's numbering can break them.
size_t Find(const Bytes& b, const Bytes& pattern) {
  auto it = std::search(b.begin(), b.end(), pattern.begin(), pattern.end());
  EXPECT_NE(it, b.end()) << "pattern not in the file";
  return it - b.begin();
}

// Overwrites four bytes in place, so later records keep their offsets. The copy uses the host's
// byte order, which matches the stream on little-endian machines; at + 4 must not pass the end.
void Put32(Bytes& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }

void ExpectCleanFailure(const pel::Result<SaveGame>& r, const std::string& fragment) {
  // Fatal because error() is read below. It leaves only this helper, so the calling test goes on
  // to its next case.
  ASSERT_FALSE(r.ok()) << "decoded although " << fragment;
  EXPECT_TRUE(std::regex_search(r.error(), std::regex("^byte [0-9]+: "))) << r.error();
  EXPECT_NE(r.error().find(fragment), std::string::npos) << r.error();
}

TEST(NrbfMalformed, EveryCutShortFileFails) {
  const Bytes files[] = {EncodeSaveGame(sample::FilledSaveGame()), EncodeStats(sample::FilledStats(true, 3)),
                         EncodeSettingsData(sample::FilledSettings())};
  for (const Bytes& full : files) {
    // The uncut file must decode, or the failures below would prove nothing about the cut.
    ASSERT_TRUE(DecodeGameFile(full).ok());
    // Starts at 0, the empty input, and stops one byte short of the full file.
    for (size_t n = 0; n < full.size(); ++n) {
      auto r = DecodeGameFile(std::span(full.data(), n));
      ASSERT_FALSE(r.ok()) << "cut at " << n;
      EXPECT_TRUE(std::regex_search(r.error(), std::regex("^byte [0-9]+: "))) << r.error();
      // Skips the five characters of "byte " and reads the number after them.
      size_t at = std::stoul(r.error().substr(5));
      // An offset equal to n is allowed, since it means the reader ran out exactly at the cut.
      EXPECT_LE(at, n) << r.error();
    }
  }
}

// A small stream with a root class of our choosing, for member-level faults.
Bytes CustomRoot(const NrbfClassInfo& info, NrbfWriter::WriteFn values) {
  static constexpr std::string_view kLibs[] = {NrbfNames::kGameLibrary};
  NrbfWriter w(kLibs);
  // Finish passes its callback a single pointer, so both arguments travel in one struct. The
  // lambda may not capture, as it has to convert to a plain function pointer.
  struct Ctx {
    const NrbfClassInfo* info;
    NrbfWriter::WriteFn values;
  } ctx{&info, values};
  return w.Finish(&ctx, [](NrbfWriter& w, int32_t id, const void* p) {
    auto* c = static_cast<const Ctx*>(p);
    w.BeginClass(*c->info, id);
    // The callback must write exactly the values that info declares, in order. It gets a null data
    // pointer, so it can use only constants and statics.
    c->values(w, id, nullptr);
  });
}

// One row of the table: a label for the failure trace, a function that builds the bytes when the
// row runs, and a fragment the error must contain.
struct Case {
  const char* what;
  std::function<Bytes()> make;
  const char* message;
};

TEST(NrbfMalformed, TableOfBrokenFilesFailsCleanly) {
  const Bytes good = EncodeSaveGame(sample::FilledSaveGame());
  // Returns a builder that patches its own copy, so no row sees the damage of another.
  auto patched = [good](std::function<void(Bytes&)> patch) {
    return [good, patch] {
      Bytes b = good;
      patch(b);
      return b;
    };
  };
  // The int array of liIStructIds {101, 102, 103}: its length sits before the type code 8.
  auto structIdsLength = [](const Bytes& b) { return Find(b, {3, 0, 0, 0, 8, 101, 0, 0, 0}); };
  // Static, so that the lambdas in the table can name these descriptions without capturing them.
  static const NrbfClassInfo floatScore{"SaveGame", NrbfNames::kGameLibrary, {"iScore"},
                                        {{NrbfBinaryType::Primitive, NrbfPrimitive::Single, {}, {}}}};
  static const NrbfClassInfo intList{"SaveGame", NrbfNames::kGameLibrary, {"liIStructIds"},
                                     {{NrbfBinaryType::Primitive, NrbfPrimitive::Int32, {}, {}}}};
  static const NrbfClassInfo stringStats{"SaveGame", NrbfNames::kGameLibrary, {"statsMatch"},
                                         {{NrbfBinaryType::String, NrbfPrimitive::None, {}, {}}}};
  static const NrbfClassInfo deep{"SaveGame", NrbfNames::kGameLibrary, {"statsMatch"},
                                  {{NrbfBinaryType::Class, NrbfPrimitive::None, "SaveGame", NrbfNames::kGameLibrary}}};
  // Fixed offsets used below: the header fills bytes 0 to 16 with the major version at 9, the
  // library record starts at 17, its name length is at 22 and its text at 23. Lengths are
  // seven-bit groups, lowest first: ff ff ff ff 07 gives 2147483647, while 80 80 80 80 10 gives
  // 4294967296, too big for an int32.
  const Case cases[] = {
      {"empty input", [] { return Bytes{}; }, "stream ends inside header"},
      {"not a header", patched([](Bytes& b) { b[0] = 1; }), "not a serialization header"},
      {"unknown version", patched([](Bytes& b) { Put32(b, 9, 2); }), "unsupported stream version 2.0"},
      {"bad record type", patched([](Bytes& b) { b[17] = 99; }), "unexpected record type 99"},
      {"record type not allowed at top level", patched([](Bytes& b) { b[17] = 9; }), "unexpected record type 9"},
      {"huge string length", patched([](Bytes& b) { b[22] = 0xff, b[23] = 0xff, b[24] = 0xff, b[25] = 0xff, b[26] = 0x07; }),
       "library name of 2147483647 bytes but only"},
      {"overlong string length", patched([](Bytes& b) { b[22] = 0x80, b[23] = 0x80, b[24] = 0x80, b[25] = 0x80, b[26] = 0x10; }),
       "bad length of library name"},
      {"invalid UTF-8", patched([](Bytes& b) { b[23] = 0xc0; }), "invalid UTF-8 in library name"},
      {"negative array length", patched([&](Bytes& b) { Put32(b, structIdsLength(b), -1); }), "negative array length -1"},
      {"huge array length", patched([&](Bytes& b) { Put32(b, structIdsLength(b), 0x7fffffff); }),
       "array of 2147483647 Int32 values but only"},
      {"negative member count", patched([](Bytes& b) { Put32(b, Find(b, {8, 'S', 'a', 'v', 'e', 'G', 'a', 'm', 'e'}) + 9, -5); }),
       "negative member count -5"},
      {"huge member count", patched([](Bytes& b) { Put32(b, Find(b, {8, 'S', 'a', 'v', 'e', 'G', 'a', 'm', 'e'}) + 9, 1 << 30); }),
       "members but only"},
      {"reference to a missing object", patched([](Bytes& b) { Put32(b, Find(b, {9, 4, 0, 0, 0}) + 1, 999); }),
       "member liIStructIds of SaveGame refers to missing object 999"},
      {"reference back to the root", patched([](Bytes& b) { Put32(b, Find(b, {9, 24, 0, 0, 0}) + 1, 1); }),
       "member statsMatch of SaveGame: expected class Stats, found class SaveGame"},
      {"list larger than its array",
       patched([&](Bytes& b) {
         // _size of liIStructIds follows its _items reference in the first list record.
         size_t list = Find(b, {9, 25, 0, 0, 0, 3, 0, 0, 0});
         // Five bytes on, past the reference's type byte and four id bytes, lies _size; it goes
         // from 3 to 4 while the array still has 3 slots.
         Put32(b, list + 5, 4);
       }),
       "has _size 4 but its array holds 3"},
      {"trailing garbage", patched([](Bytes& b) { b.push_back(0); }), "1 bytes after the end of the stream"},
      {"no end record", patched([](Bytes& b) { b.pop_back(); }), "stream ends inside record list"},
      {"wrong root class", [] { return EncodeStats(Stats(true)); }, "root is class Stats, expected class SaveGame"},
      {"wrong member type: Single for Int32",
       [] { return CustomRoot(floatScore, [](NrbfWriter& w, int32_t, const void*) { w.Single(1.5f); }); },
       "member iScore of SaveGame: expected Int32, found Single"},
      {"wrong member type: Int32 for a list",
       [] { return CustomRoot(intList, [](NrbfWriter& w, int32_t, const void*) { w.Int32(7); }); },
       "member liIStructIds of SaveGame: expected an object, found Int32"},
      {"wrong member type: string for a record",
       [] { return CustomRoot(stringStats, [](NrbfWriter& w, int32_t, const void*) { w.String("x"); }); },
       "member statsMatch of SaveGame: expected class Stats, found a string"},
      {"nesting without end",
       [] {
         return CustomRoot(deep, [](NrbfWriter& w, int32_t, const void*) {
           // Nested records in place, each of the root's own class, far deeper than allowed.
           for (int i = 0; i < 200; ++i) {
             // Each record becomes the one member value of the record before it. Ids 100 to 299
             // are distinct, so depth is what fails.
             w.BeginClass(deep, 100 + i);
           }
           // Gives the innermost record its member value, leaving the nesting complete.
           w.Null();
         });
       },
       "records nested deeper than 64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectCleanFailure(DecodeSaveGame(c.make()), c.message);
  }
}

TEST(NrbfMalformed, CountsThatWouldAllocateWithoutBoundFail) {
  // A null run the size of the largest array costs five bytes; it must not be taken at its word.
  Bytes b = EncodeSaveGame(SaveGame());
  // Extra records must come before the end record, so it is removed here and the byte 11 closes
  // the new tail.
  b.pop_back();  // end record
  // Array record with id 0x2710 = 10000, one dimension, length 0x7fffffff and object elements,
  // then a null run (type 14) of the same length and the end record: 21 bytes in all.
  Bytes array = {7, 0x10, 0x27, 0, 0, 0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 2, 14, 0xff, 0xff, 0xff, 0x7f, 11};
  b.insert(b.end(), array.begin(), array.end());
  ExpectCleanFailure(DecodeSaveGame(b), "arrays of more than 2097152 slots in all");

  // A list as long as a null run: a million empty transforms from a few hundred bytes.
  static const NrbfClassInfo placeables{"SaveGame", NrbfNames::kGameLibrary, {"liSeriTransOfPlaceables"},
                                        {{NrbfBinaryType::SystemClass, NrbfPrimitive::None, NrbfNames::kTransformList, {}}}};
  Bytes nulls = CustomRoot(placeables, [](NrbfWriter& w, int32_t, const void*) {
    w.Reference(nullptr, [](NrbfWriter& w, int32_t id, const void*) {
      static const NrbfClassInfo list{NrbfNames::kTransformList, {}, {"_items", "_size"},
                                      {{NrbfBinaryType::Class, NrbfPrimitive::None, "SeriTransform[]", NrbfNames::kGameLibrary},
                                       {NrbfBinaryType::Primitive, NrbfPrimitive::Int32, {}, {}}}};
      w.BeginClass(list, id);
      w.Reference(nullptr, [](NrbfWriter& w, int32_t id, const void*) {
        // One million slots stay below the limit of 2097152 tested above, so a different check has
        // to refuse this file.
        w.BeginClassArray(id, "SeriTransform", NrbfNames::kGameLibrary, 1000000);
        w.NullRun(1000000);
      });
      // _size equals the array length, so the check for a list larger than its array does not fire
      // first.
      w.Int32(1000000);
    });
  });
  // Keeps the premise true: the file must be tiny for its million elements to be out of
  // proportion.
  ASSERT_LT(nulls.size(), 1000u);
  ExpectCleanFailure(DecodeSaveGame(nulls), "the file would build more than it holds");

  // More objects than allowed, each a tiny string record.
  Bytes many = EncodeSaveGame(SaveGame());
  many.pop_back();
  // The <= adds one record more than the limit, so these records exceed it without counting the
  // save's own objects.
  for (uint32_t i = 0; i <= NrbfReader::kMaxObjects; ++i) {
    int32_t id = 100000 + static_cast<int32_t>(i);
    // A string record: type 6, the id in little-endian order, and length 0. Counting ids up from
    // 100000 keeps them distinct from each other.
    uint8_t rec[6] = {6, uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24), 0};
    many.insert(many.end(), rec, rec + 6);
  }
  many.push_back(11);
  ExpectCleanFailure(DecodeSaveGame(many), "more than 1048576 objects");
}

TEST(NrbfMalformed, DuplicateIdsAndUnknownMetadataFail) {
  Bytes b = EncodeSaveGame(SaveGame());
  b.pop_back();
  Bytes dup = b;
  // Both string records carry id 0x40 = 64, the number in the message.
  for (int k = 0; k < 2; ++k) dup.insert(dup.end(), {6, 0x40, 0, 0, 0, 0});
  dup.push_back(11);
  ExpectCleanFailure(DecodeSaveGame(dup), "object id 64 defined twice");
  Bytes meta = b;
  // Record type 1 borrows the member list of an earlier class record by id. Nothing defines 0x77 =
  // 119, so object 65 has no layout.
  meta.insert(meta.end(), {1, 0x41, 0, 0, 0, 0x77, 0, 0, 0, 11});
  ExpectCleanFailure(DecodeSaveGame(meta), "unknown class metadata 119");
}

}  // namespace
