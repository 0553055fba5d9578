// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/sorted_items.h"

#include <algorithm>

namespace print {

// Both buffers must hold at least `fields` fields, since the walk relies on the length bytes
// alone. The first field that differs decides; a length byte limits a field to 255 bytes.
int CompareKeys(const CzechCollation& collation, const char* left, const char* right, int fields) {
  for (int k = 0; k < fields; ++k) {
    const int l = uchar(*left++);
    const int r = uchar(*right++);
    const int c = collation.compareFields(QByteArrayView(left, l), QByteArrayView(right, r));
    if (c != 0) return c;
    left += l;
    right += r;
  }
  return 0;
}

// `run` must be above 0, or the first loop would not advance. 70000 items with the default run
// give runs that begin at 0, 32768 and 65536.
void SortByKeys(std::vector<std::uint32_t>& items, const KeyOf& keyOf, int fields,
                const CzechCollation& collation, size_t run) {
  // Each run sorted with its keys.
  std::vector<std::uint32_t> runs;  // where each run begins in `items`
  QByteArray keys;
  QByteArray one;
  std::vector<std::uint32_t> keyAt;
  std::vector<std::uint32_t> order;
  for (size_t begin = 0; begin < items.size(); begin += run) {
    const size_t end = std::min(items.size(), begin + run);
    runs.push_back(std::uint32_t(begin));
    keys.clear();
    keyAt.clear();
    for (size_t i = begin; i < end; ++i) {
      // Offsets are kept, not pointers, because `keys` may move in memory as it grows.
      keyAt.push_back(std::uint32_t(keys.size()));
      // `one` is used again for each item, so keyOf must replace what the buffer holds, not append
      // to it.
      keyOf(items[i], one);
      keys += one;
    }
    order.resize(end - begin);
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      return CompareKeys(collation, keys.constData() + keyAt[a], keys.constData() + keyAt[b],
                         fields) < 0;
    });
    // The sorted positions become items in `order` first; writing straight into `items` would
    // overwrite some that are still to be read.
    for (std::uint32_t& i : order) i = items[begin + i];
    std::copy(order.begin(), order.end(), items.begin() + std::ptrdiff_t(begin));
  }
  if (runs.size() < 2) return;

  // The runs merged: the smallest first item goes next, of equal ones that of the earlier run.
  struct Head {
    size_t next;
    size_t end;
    QByteArray keys;
  };
  std::vector<Head> heads;
  for (size_t r = 0; r < runs.size(); ++r) {
    Head head{runs[r], r + 1 < runs.size() ? runs[r + 1] : items.size(), {}};
    keyOf(items[head.next], head.keys);
    heads.push_back(std::move(head));
  }
  // A heap of the runs by their first items: the top is the one that goes next.
  const auto later = [&](size_t a, size_t b) {
    const int c =
        CompareKeys(collation, heads[a].keys.constData(), heads[b].keys.constData(), fields);
    return c != 0 ? c > 0 : a > b;
  };
  std::vector<size_t> heap(heads.size());
  for (size_t r = 0; r < heap.size(); ++r) heap[r] = r;
  std::make_heap(heap.begin(), heap.end(), later);
  std::vector<std::uint32_t> merged;
  merged.reserve(items.size());
  while (!heap.empty()) {
    // The top run is taken out of the heap before its keys change, as a changed key inside would
    // break the heap's order; push_heap then puts it back by its new first item.
    std::pop_heap(heap.begin(), heap.end(), later);
    Head& best = heads[heap.back()];
    merged.push_back(items[best.next++]);
    if (best.next < best.end) {
      keyOf(items[best.next], best.keys);
      std::push_heap(heap.begin(), heap.end(), later);
    } else {
      // A run that is used up leaves the heap for good.
      heap.pop_back();
    }
  }
  items = std::move(merged);
}

}  // namespace print
