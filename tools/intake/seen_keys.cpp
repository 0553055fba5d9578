// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/intake/seen_keys.h"

namespace intake {

std::size_t SeenKeys::SlotOf(std::uint64_t hash, std::size_t slots) {
  // The bits below the six that chose the table, scaled to the table's size.
  return std::size_t((unsigned __int128)(hash << 6) * slots >> 64);
}

void SeenKeys::Grow(Table& table) {
  const std::size_t slots = table.hashes.empty() ? 16 : table.hashes.size() * 3 / 2;
  Table grown;
  grown.hashes.assign(slots, 0);
  grown.lines.assign(slots, 0);
  grown.count = table.count;
  for (std::size_t i = 0; i < table.hashes.size(); ++i) {
    if (table.hashes[i] == 0) continue;
    std::size_t slot = SlotOf(table.hashes[i], slots);
    while (grown.hashes[slot] != 0) slot = slot + 1 == slots ? 0 : slot + 1;
    grown.hashes[slot] = table.hashes[i];
    grown.lines[slot] = table.lines[i];
  }
  table = std::move(grown);
}

int SeenKeys::firstLineOrAdd(std::uint64_t hash, int line) {
  if (hash == 0) hash = 1;  // 0 marks an empty slot
  Table& table = tables_[hash >> 58];
  if (5 * (table.count + 1) > 4 * table.hashes.size()) Grow(table);
  const std::size_t slots = table.hashes.size();
  for (std::size_t slot = SlotOf(hash, slots);; slot = slot + 1 == slots ? 0 : slot + 1) {
    if (table.hashes[slot] == hash) return table.lines[slot];
    if (table.hashes[slot] == 0) {
      table.hashes[slot] = hash;
      table.lines[slot] = line;
      ++table.count;
      return 0;
    }
  }
}

}  // namespace intake
