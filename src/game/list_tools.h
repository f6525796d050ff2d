// ListTools: list helpers that draw from the engine's global random generator.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/random.h"

class ListTools {
 public:
  /// Shuffles in place; one draw per position from the back, so a stored generator state
  /// reproduces the order.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    int32_t n = static_cast<int32_t>(list.size());
    while (n > 1) {
      int32_t k = pel::Random::Range(0, n);
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }
};
