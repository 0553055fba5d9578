// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The orders an inventory lists a catalogue in: as the file holds it, or by one of its text
// columns in Czech alphabetical order.

#include <QString>
#include <vector>

#include "records/catalogues.h"

namespace print {

enum class Order { AsWritten, ByAuthorAndTitle, ByTitle, ByAuthor, ByNumber, ByReturnDate };

struct OrderChoice {
  Order order = Order::AsWritten;
  // The fields of an item (a row of a page, or a whole record) that decide its place, most
  // significant first; none keeps the file's order.
  std::vector<int> keyFields;
  bool byDate = false;  // the key is a return date, read as the lending register reads it
};

// The orders a catalogue can be listed in, the file's own order first.
std::vector<OrderChoice> OrdersOf(records::CatalogueKind kind);
// "jak jsou zapsány", "podle autora a názvu" …
QString OrderCaption(Order order);
// The word that names the order on the command line: "zapis", "autor", "nazev" …
QString OrderKeyword(Order order);

}  // namespace print
