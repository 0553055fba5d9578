// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of the rows of a source seen so far (the 64-bit hash of a folded author and title),
// each with the row of the source it came from, for finding the rows that repeat an earlier one.
// They lie in 64 open-addressed tables of 12 bytes a slot, at most four fifths full: 100 000 rows
// take about 1.6 MB, and a table that fills grows alone, so the set never holds itself twice
// while it grows.

#include <array>
#include <cstdint>
#include <vector>

namespace intake {

class SeenKeys {
 public:
  // The row that gave `hash` first, or 0 when none did; then `hash` is kept as of `line`.
  int firstLineOrAdd(std::uint64_t hash, int line);

 private:
  struct Table {
    std::vector<std::uint64_t> hashes;  // 0: an empty slot
    std::vector<std::int32_t> lines;
    std::size_t count = 0;
  };
  static std::size_t SlotOf(std::uint64_t hash, std::size_t slots);
  static void Grow(Table& table);

  std::array<Table, 64> tables_;
};

}  // namespace intake
