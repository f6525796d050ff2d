// Inventory<T>: a counter over two parallel lists, items and their counts.
#pragma once
#include <cstddef>
#include <vector>

template <class T>
class Inventory {
 public:
  /// Items, in the order they were first counted.
  std::vector<T> liT;
  /// The count of the item at the same index.
  std::vector<int> liIAmount;

  /// Adds to the item's count; an item not yet counted is appended with amount.
  void Add(const T& t, int amount) {
    if (int i = IndexOf(t); i >= 0) {
      liIAmount[i] += amount;
      return;
    }
    liT.push_back(t);
    liIAmount.push_back(amount);
  }

  /// The item's count, 0 when absent.
  int IGet(const T& t) const {
    int i = IndexOf(t);
    return i >= 0 ? liIAmount[i] : 0;
  }

  /// Overwrites the item's count, or appends it with amount.
  void Set(const T& t, int amount) {
    if (int i = IndexOf(t); i >= 0) {
      liIAmount[i] = amount;
      return;
    }
    liT.push_back(t);
    liIAmount.push_back(amount);
  }

  void Clear() {
    liT.clear();
    liIAmount.clear();
  }

 private:
  // Linear from the front: the lists stay in the order saves store them, and they are short.
  // A count list shorter than the item list (a damaged load) reads as absent past its end.
  int IndexOf(const T& t) const {
    size_t n = liT.size() < liIAmount.size() ? liT.size() : liIAmount.size();
    for (size_t i = 0; i < n; ++i)
      if (liT[i] == t) return static_cast<int>(i);
    return -1;
  }
};
