// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Items put in the order of their keys with little memory: runs of items are sorted with their
// keys, then the runs are merged, holding the keys of only one run or of each run's first item
// at a time. Equal keys keep the items' order.

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <vector>

#include "print/czech_collation.h"

namespace print {

// An item's keys as one buffer: each key field's length in a byte, then its bytes.
using KeyOf = std::function<void(std::uint32_t item, QByteArray& keys)>;

// Compares two such buffers of `fields` key fields in Czech order.
int CompareKeys(const CzechCollation& collation, const char* left, const char* right, int fields);

void SortByKeys(std::vector<std::uint32_t>& items, const KeyOf& keyOf, int fields,
                const CzechCollation& collation, size_t run = 32768);

}  // namespace print
