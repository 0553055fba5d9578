// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of the rows of a source seen so far (the 64-bit hash of a folded author and title),
// each with the row of the source it came from, for finding the rows that repeat an earlier one.
// They lie in 64 open-addressed tables of 12 bytes a slot, at most nine tenths full: 100 000 rows
// take about 1.5 MB, and a table that fills grows alone, so the set never holds itself twice
// while it grows.

#include <array>
#include <cstdint>
#include <vector>

namespace intake {

// The keys of the rows a catalogue holds (the same 64-bit hashes), sorted and packed: the top 12
// bits of a key choose its bucket and its low 48 bits are kept in 6 bytes, so that a key is known
// by 60 of its bits, and 200 000 rows take 1.2 MB (1.6 MB while they are read).
class CatalogueKeys {
 public:
  CatalogueKeys() = default;
  ~CatalogueKeys();
  CatalogueKeys(const CatalogueKeys&) = delete;
  CatalogueKeys& operator=(const CatalogueKeys&) = delete;

  // Room for `count` keys, then each key, then seal() once.
  void reserve(std::size_t count);
  void add(std::uint64_t key);
  void seal();
  bool contains(std::uint64_t key) const;

 private:
  static constexpr int kBucketBits = 12;
  unsigned char* bytes_ = nullptr;  // 8 bytes a key while they are added, 6 once sealed
  std::size_t count_ = 0;
  std::size_t room_ = 0;
  std::vector<std::uint32_t> starts_;  // where each bucket begins, and where the last ends
};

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
