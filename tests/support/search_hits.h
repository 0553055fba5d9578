// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A search over every catalogue run to its end at once, for tests and benchmarks that look at
// all its hits together.

#include <iterator>
#include <vector>

#include "records/catalogue_search.h"

namespace testing_support {

// Starts the search, waits for its end and gives every hit in the order they arrived; the
// summary of the search goes to `summary` when it is given.
inline std::vector<records::SearchHit> AllHits(records::CatalogueSearch& search,
                                               records::SearchSummary* summary = nullptr) {
  std::vector<records::SearchHit> all;
  search.start(
      [&all](std::vector<records::SearchHit>&& rows) {
        all.insert(all.end(), std::make_move_iterator(rows.begin()),
                   std::make_move_iterator(rows.end()));
      },
      [summary](const records::SearchSummary& result) {
        if (summary) *summary = result;
      });
  search.wait();
  return all;
}

}  // namespace testing_support
