// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/intake/seen_keys.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace intake {

namespace {

constexpr std::uint64_t kLow48 = (std::uint64_t(1) << 48) - 1;

std::uint64_t Packed(const unsigned char* at) {
  std::uint64_t key = 0;
  std::memcpy(&key, at, 6);  // little-endian: the low 48 bits
  return key;
}

}  // namespace

CatalogueKeys::~CatalogueKeys() {
  std::free(bytes_);
}

void CatalogueKeys::reserve(std::size_t count) {
  std::free(bytes_);
  room_ = std::max<std::size_t>(count, 1);
  bytes_ = static_cast<unsigned char*>(std::malloc(room_ * 8));
  if (bytes_ == nullptr) throw std::bad_alloc();
  count_ = 0;
}

void CatalogueKeys::add(std::uint64_t key) {
  if (count_ == room_) {
    room_ *= 2;
    void* grown = std::realloc(bytes_, room_ * 8);
    if (grown == nullptr) throw std::bad_alloc();
    bytes_ = static_cast<unsigned char*>(grown);
  }
  // The four bits between the bucket's and the kept ones are not kept, nor sorted by.
  const std::uint64_t kept = key & ~(std::uint64_t(0xF) << 48);
  std::memcpy(bytes_ + count_ * 8, &kept, 8);
  ++count_;
}

void CatalogueKeys::seal() {
  auto* keys = reinterpret_cast<std::uint64_t*>(bytes_);
  if (keys != nullptr) std::sort(keys, keys + count_);
  starts_.assign((std::size_t(1) << kBucketBits) + 1, 0);
  for (std::size_t i = 0; i < count_; ++i) ++starts_[(keys[i] >> (64 - kBucketBits)) + 1];
  for (std::size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
  // Packed in place: the 6 bytes of key i go where no key still to be packed lies.
  for (std::size_t i = 0; i < count_; ++i) {
    const std::uint64_t low = keys[i] & kLow48;
    std::memcpy(bytes_ + i * 6, &low, 6);
  }
  if (count_ > 0)
    if (void* shrunk = std::realloc(bytes_, count_ * 6); shrunk != nullptr)
      bytes_ = static_cast<unsigned char*>(shrunk);
}

bool CatalogueKeys::contains(std::uint64_t key) const {
  if (count_ == 0) return false;
  const std::size_t bucket = std::size_t(key >> (64 - kBucketBits));
  std::size_t low = starts_[bucket], high = starts_[bucket + 1];
  const std::uint64_t wanted = key & kLow48;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    const std::uint64_t at = Packed(bytes_ + middle * 6);
    if (at == wanted) return true;
    if (at < wanted)
      low = middle + 1;
    else
      high = middle;
  }
  return false;
}

std::size_t SeenKeys::SlotOf(std::uint64_t hash, std::size_t slots) {
  // The bits below the six that chose the table, scaled to the table's size.
  return std::size_t((unsigned __int128)(hash << 6) * slots >> 64);
}

void SeenKeys::Grow(Table& table) {
  // Three quarters full after growing, grown again at nine tenths: a table is on the average
  // about four fifths full, and its probes stay short at 64-bit keys.
  const std::size_t slots = std::max<std::size_t>(16, (table.count + 1) * 4 / 3);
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
  if (10 * (table.count + 1) > 9 * table.hashes.size()) Grow(table);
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
