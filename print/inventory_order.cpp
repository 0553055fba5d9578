// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/inventory_order.h"

#include "records/record_types.h"

namespace print {

using records::CatalogueKind;

// Lists the orders each kind of catalogue can be printed in, and gives every order its Czech
// caption and its command-line word. OrdersOf begins with the file's own order, which has no key
// fields, and adds the sorted ones by kind; Notes add none. The keyword "autor" stands for two
// orders, which works only because no kind offers both, so a new order must not repeat a keyword
// within one kind.
std::vector<OrderChoice> OrdersOf(CatalogueKind kind) {
  std::vector<OrderChoice> orders{{Order::AsWritten, {}, false}};
  switch (kind) {
    case CatalogueKind::BookSection:
      orders.push_back(
          {Order::ByAuthorAndTitle, {records::BookRow::Author, records::BookRow::Title}, false});
      orders.push_back({Order::ByTitle, {records::BookRow::Title}, false});
      break;
    case CatalogueKind::Video:
      orders.push_back({Order::ByTitle, {records::VideoRow::Title}, false});
      break;
    case CatalogueKind::Audio:
      orders.push_back({Order::ByAuthor, {records::AudioRecord::Author}, false});
      break;
    case CatalogueKind::Cd:
      orders.push_back({Order::ByTitle, {records::CdRecord::Title}, false});
      break;
    case CatalogueKind::Disk:
      orders.push_back({Order::ByNumber, {records::DiskRow::Number}, false});
      break;
    case CatalogueKind::Lending:
      // The one order with byDate set: compared as plain text, "24. 12." would stand before "3.
      // 1.".
      orders.push_back({Order::ByReturnDate, {records::LoanRecord::ReturnBy}, true});
      break;
    case CatalogueKind::Notes:
      break;
  }
  return orders;
}

QString OrderCaption(Order order) {
  switch (order) {
    case Order::AsWritten:
      return QStringLiteral("jak jsou zapsány");
    case Order::ByAuthorAndTitle:
      return QStringLiteral("podle autora a názvu");
    case Order::ByTitle:
      return QStringLiteral("podle názvu");
    case Order::ByAuthor:
      return QStringLiteral("podle autora");
    case Order::ByNumber:
      return QStringLiteral("podle čísla");
    case Order::ByReturnDate:
      return QStringLiteral("podle termínu vrácení");
  }
  // Reached only by a value outside the enum, as each named order returns above.
  return {};
}

// The keywords must stay in small letters, because ChooseByWords lowers the typed word before
// comparing.
QString OrderKeyword(Order order) {
  switch (order) {
    case Order::AsWritten:
      return QStringLiteral("zapis");
    case Order::ByAuthorAndTitle:
      return QStringLiteral("autor");
    case Order::ByTitle:
      return QStringLiteral("nazev");
    case Order::ByAuthor:
      return QStringLiteral("autor");
    case Order::ByNumber:
      return QStringLiteral("cislo");
    case Order::ByReturnDate:
      return QStringLiteral("termin");
  }
  return {};
}

}  // namespace print
