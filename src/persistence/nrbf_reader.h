// NrbfReader: parses an untrusted object-graph stream into an NrbfGraph, checking every
// length against what is left and bounding nesting, objects and array slots.
#pragma once
#include <cstdint>
#include <span>

#include "persistence/nrbf_graph.h"
#include "platform/core/result.h"

class NrbfReader {
 public:
  static constexpr int kMaxDepth = 64;
  static constexpr uint32_t kMaxObjects = 1u << 20;
  static constexpr uint32_t kMaxSlots = 1u << 21;  ///< object-array slots, null runs included

  /// The whole stream, from its header to its end record with nothing after it. Errors name
  /// what was wrong and the byte offset.
  static pel::Result<NrbfGraph> Parse(std::span<const uint8_t> bytes);
};
