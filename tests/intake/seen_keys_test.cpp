// SPDX-License-Identifier: GPL-3.0-or-later
// The source's keys seen so far: every key found again with the row it first came from, also
// across the growing of its tables, and none that was never added; and the catalogue's keys,
// packed, found again and no other.
#include "tools/intake/seen_keys.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(SeenKeys, FindsEveryKeyWithItsFirstRowAcrossGrowingAndNoOther) {
  std::mt19937_64 random(20270103);
  std::vector<std::uint64_t> keys(100000);
  for (std::uint64_t& key : keys) key = random();
  // Keys that differ only in the bits that choose a table or only in those that choose a slot.
  keys[0] = 0;
  keys[1] = 1;  // where 0 goes, as 0 marks an empty slot
  keys[2] = std::uint64_t(5) << 58;
  keys[3] = (std::uint64_t(5) << 58) | 1;
  intake::SeenKeys seen;
  for (size_t i = 1; i < keys.size(); ++i)
    ASSERT_EQ(seen.firstLineOrAdd(keys[i], int(i) + 1), 0) << i;
  for (size_t i = 1; i < keys.size(); ++i)
    ASSERT_EQ(seen.firstLineOrAdd(keys[i], 999999), int(i) + 1) << i;
  EXPECT_EQ(seen.firstLineOrAdd(keys[0], 7), 2) << "0 is kept as 1";
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(seen.firstLineOrAdd(random(), 5), 0);
}

TEST(CatalogueKeys, FindsEveryKeyAddedAndNoOther) {
  std::mt19937_64 random(20270104);
  std::vector<std::uint64_t> keys(50000);
  for (std::uint64_t& key : keys) key = random();
  // Keys alike in all but the bits that choose a bucket, or all but the lowest.
  keys[0] = 0;
  keys[1] = ~std::uint64_t(0);
  keys[2] = std::uint64_t(0x123) << 52 | 42;
  const std::uint64_t others[] = {std::uint64_t(0x124) << 52 | 42, std::uint64_t(0x123) << 52 | 43,
                                  1, ~std::uint64_t(0) - 1};
  intake::CatalogueKeys catalogue;
  catalogue.reserve(1000);  // fewer than are added: the room grows
  for (const std::uint64_t key : keys) catalogue.add(key);
  catalogue.seal();
  for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(catalogue.contains(keys[i])) << i;
  for (const std::uint64_t key : others) EXPECT_FALSE(catalogue.contains(key)) << key;
  for (int i = 0; i < 1000; ++i) ASSERT_FALSE(catalogue.contains(random()));
  intake::CatalogueKeys empty;
  empty.seal();
  EXPECT_FALSE(empty.contains(0));
}

}  // namespace
