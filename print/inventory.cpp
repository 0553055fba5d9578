// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/inventory.h"

#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <climits>

#include "print/catalogue_pages.h"
#include "print/czech_collation.h"
#include "print/item_blocks.h"
#include "print/sheet_layout.h"
#include "print/sorted_items.h"
#include "records/codepage.h"
#include "records/file_status.h"
#include "records/record_types.h"

namespace print {

namespace {

using L = SheetLayout;

// An item as one number: (record - 1) × items per record + its row, so that a full section's
// list takes 4 bytes a row.
using Item = std::uint32_t;

// "1 položka", "3 položky", "12 položek".
QString ItemsText(qint64 n) {
  // Czech has three plural forms: one for 1, one for 2 to 4, and one for the rest, 0 included, so
  // 0 and 22 both take the last ("22 položek").
  const QString number = QLocale(QLocale::Czech).toString(n);
  if (n == 1) return number + QStringLiteral(" položka");
  if (n >= 2 && n <= 4) return number + QStringLiteral(" položky");
  return number + QStringLiteral(" položek");
}

// Blanks at either end are no part of a key.
QByteArrayView KeyBytes(QByteArrayView bytes) {
  while (!bytes.isEmpty() && (bytes.front() == ' ')) bytes = bytes.sliced(1);
  while (!bytes.isEmpty() && (bytes.back() == ' ')) bytes.chop(1);
  // A field of blanks alone comes out empty. Only the space is stripped; zero bytes stay in the
  // key.
  return bytes;
}

}  // namespace

QString CzechDate(records::Date date) {
  return QStringLiteral("%1. %2. %3")
      .arg(unsigned(date.day()))
      .arg(unsigned(date.month()))
      .arg(int(date.year()));
}

QString SheetsText(int sheets) {
  if (sheets == 1) return QStringLiteral("1 strana");
  if (sheets >= 2 && sheets <= 4) return QStringLiteral("%1 strany").arg(sheets);
  return QStringLiteral("%1 stran").arg(QLocale(QLocale::Czech).toString(sheets));
}

// One printed catalogue. The constructor fills `items` and puts them in order; lay() later reads
// their text again through `pages`, since the items are only numbers. A status that is not ok goes
// with an empty `items`.
struct Inventory::Section {
  records::CatalogueInfo info;
  OrderChoice order{};
  std::unique_ptr<CataloguePages> pages{};
  std::unique_ptr<ItemBlocks> blocks{};
  std::vector<Item> items{};
  records::FileStatus status{};
};

// Places blocks down the sheets; with a painter it paints them too, else it only counts.
class Inventory::Pager {
  static constexpr double kSharedGap = 10;
  // Height in points that must be left above the body's bottom, measured before the shared gap is
  // added.
  static constexpr double kSharedRoom = 60;

 public:
  // The counting pass gives neither painter nor device, and its `total` can be 0 because footers
  // are only built when painting.
  Pager(const SheetLayout& layout, const QString& date, QPainter* painter,
        QPagedPaintDevice* device, int total, const std::function<bool(int)>* sheetDone)
      : layout_(layout),
        date_(date),
        painter_(painter),
        device_(device),
        total_(total),
        sheetDone_(sheetDone),
        text_(device != nullptr ? device->logicalDpiX() / 72.0 : 1) {}

  int sheets() const { return sheet_; }
  bool stopped() const { return stopped_; }

  // A catalogue begins on a sheet of its own, headed by its name; one with nothing to list
  // (`mayShare`) follows the one before on its sheet when there is room.
  void beginSection(const QString& name, bool mayShare) {
    // Cleared first, or the new sheet would begin with the column headings of the catalogue
    // before.
    headings_ = nullptr;
    // The first catalogue finds no open sheet, so it always starts one. A catalogue that shares
    // leaves `name_` as it is: the sheet's header keeps naming the catalogue that opened it.
    if (mayShare && open_ && y_ + kSharedRoom <= L::kBodyBottom) {
      y_ += kSharedGap;
      return;
    }
    endSheet();
    name_ = name;
    newSheet();
  }
  // Column headings that every further sheet of the catalogue begins with; nullptr for none.
  void beginRepeating(const PrintBlock* headings) { headings_ = headings; }

  void place(const PrintBlock& block) {
    if (stopped_) return;
    const double height = block.height();
    if (block.keepTogether) {
      // A block taller than a whole body stays on an empty sheet and runs past its bottom; moving
      // it on would only leave a blank sheet behind.
      if (y_ + height > L::kBodyBottom && !sheetEmpty()) newSheet();
      put(block);
      return;
    }
    // A block that may split is checked line by line, so a new sheet can begin before any of its
    // lines. Its ruleBelow is not drawn on this path.
    for (size_t i = 0; i < block.lines.size(); ++i) {
      if (y_ + block.lines[i].height > L::kBodyBottom && !sheetEmpty()) newSheet();
      putLine(block.lines[i]);
    }
    y_ += block.gapAfter;
  }

  void finish() { endSheet(); }

 private:
  // `bodyTop_` lies below the repeated headings, so a sheet that holds nothing but those still
  // counts as empty.
  bool sheetEmpty() const { return y_ <= bodyTop_; }

  void put(const PrintBlock& block) {
    for (const PrintLine& line : block.lines) putLine(line);
    // The rule is drawn inside the gap and adds no height of its own, so both passes come to the
    // same y.
    if (block.ruleBelow && painter_ != nullptr) rule(y_ + 1);
    y_ += block.gapAfter;
  }

  // `y_` is the top of the line, and each run's baseline lies its own font's ascent below it. The
  // height is added with or without a painter; if the passes differed here, the total in the
  // footers would be wrong.
  void putLine(const PrintLine& line) {
    if (painter_ != nullptr)
      for (const TextRun& run : line.runs)
        text_.add(*run.font, run.x, y_ + run.font->ascent(), run.text);
    y_ += line.height;
  }

  void rule(double y) {
    painter_->setPen(QPen(QColor(0x60, 0x60, 0x60), 0.4));
    painter_->drawLine(QLineF(L::kLeft, y, L::kRight, y));
  }

  void newSheet() {
    endSheet();
    if (stopped_) return;
    // The painter already stands on the device's first page, so a page is asked for only from the
    // second sheet on. The sheet before must be painted by then, which is why endSheet() comes
    // first.
    if (sheet_ > 0 && painter_ != nullptr && !device_->newPage()) {
      stopped_ = true;
      return;
    }
    ++sheet_;
    open_ = true;
    y_ = L::kBodyTop;
    if (painter_ != nullptr) {
      const SheetFont& small = layout_.small;
      text_.add(small, L::kLeft, L::kHeaderBaseline, name_);
      text_.add(small, L::kRight - small.width(date_), L::kHeaderBaseline, date_);
      // `sheet_` is already raised for this sheet, and `total_` is the result of the counting
      // pass.
      const QString footer = QStringLiteral("Strana %1 z %2").arg(sheet_).arg(total_);
      text_.add(small, (L::kLeft + L::kRight - small.width(footer)) / 2, L::kFooterBaseline,
                footer);
      rule(L::kHeaderRule);
    }
    // These go in with put(), not place(), which could call newSheet() again.
    if (headings_ != nullptr) put(*headings_);
    bodyTop_ = y_;
  }

  void endSheet() {
    if (!open_) return;
    // Closed before anything else, so a second call does nothing: beginSection() ends the sheet
    // and newSheet() ends it again.
    open_ = false;
    if (painter_ == nullptr) return;
    text_.paint(*painter_);
    // paint() passes an empty function by default, and calling one would throw, so both the
    // pointer and the function are tested.
    if (sheetDone_ != nullptr && *sheetDone_ && !(*sheetDone_)(sheet_)) stopped_ = true;
  }

  const SheetLayout& layout_;
  QString date_;
  QPainter* painter_;
  QPagedPaintDevice* device_;
  int total_;
  const std::function<bool(int)>* sheetDone_;
  SheetText text_;
  QString name_;
  const PrintBlock* headings_ = nullptr;
  int sheet_ = 0;
  bool open_ = false;
  bool stopped_ = false;
  double y_ = 0;
  double bodyTop_ = 0;
};

Inventory::Inventory(InventoryRequest request)
    : request_(std::move(request)), layout_(std::make_unique<SheetLayout>()) {
  const CzechCollation collation;
  for (const InventoryChoice& choice : request_.chosen) {
    if (choice.catalogue < 0 || choice.catalogue >= int(request_.catalogues.size())) continue;
    auto section =
        std::make_unique<Section>(Section{.info = request_.catalogues[size_t(choice.catalogue)]});
    // An order that this kind of catalogue does not offer matches nothing and leaves the default,
    // the file's own order.
    for (const OrderChoice& order : OrdersOf(section->info.kind))
      if (order.order == choice.order) section->order = order;
    section->pages =
        std::make_unique<CataloguePages>(section->info, choice.catalogue, request_.shownPages);
    section->blocks = std::make_unique<ItemBlocks>(section->info, *layout_, request_.today);
    section->status = section->pages->status();

    const ItemBlocks& blocks = *section->blocks;
    const std::vector<int>& keys = section->order.keyFields;
    std::vector<std::int32_t> dayOf;  // a return date's day, INT_MAX for no date
    QByteArray record;
    for (int n = 1; n <= section->pages->count() && section->status.ok(); ++n) {
      section->status = section->pages->read(n, record);
      for (int row = 0; row < blocks.itemsPerRecord() && section->status.ok(); ++row) {
        if (!blocks.hasText(record, row)) continue;
        // With 20 items a record, row 5 of record 3 is 2 × 20 + 5 = 45; back again, 45 / 20 + 1 =
        // 3 and 45 % 20 = 5.
        section->items.push_back(Item(n - 1) * Item(blocks.itemsPerRecord()) + Item(row));
        if (keys.empty()) continue;
        if (section->order.byDate) {
          const auto date = records::ReturnDateOf(
              records::DecodeText(blocks.shown(record, records::LoanRecord::ReturnBy)).trimmed(),
              records::DecodeText(blocks.shown(record, records::LoanRecord::BorrowedOn)).trimmed(),
              request_.today);
          // Days since 1 January 1970: 24. 12. 2026 is 20811. INT_MAX puts items without a date
          // last. Each item adds exactly one entry, so `dayOf` runs parallel to `items`; this
          // needs a byDate order to have a key field, as items without keys are passed over above.
          dayOf.push_back(date ? std::chrono::sys_days(*date).time_since_epoch().count() : INT_MAX);
          continue;
        }
      }
    }
    if (!section->status.ok()) {
      // Items read before the failure are dropped too, so the catalogue prints its heading with
      // the error message and no partial list.
      section->items.clear();
      unreadable_.push_back(section->status);
    } else if (section->order.byDate) {
      // Equal dates keep the file's order.
      std::vector<std::uint32_t> order(section->items.size());
      // Positions are sorted rather than items, because `dayOf` is indexed by position. Days 5,
      // INT_MAX, 3 give the positions 2, 0, 1, which are then replaced by the items standing
      // there.
      for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
      std::stable_sort(order.begin(), order.end(),
                       [&](std::uint32_t a, std::uint32_t b) { return dayOf[a] < dayOf[b]; });
      for (std::uint32_t& i : order) i = section->items[i];
      section->items = std::move(order);
    } else if (!keys.empty()) {
      const Item perRecord = Item(blocks.itemsPerRecord());
      // Records count from 1, so 0 means none is loaded and the first key always reads its record,
      // whatever the loop above left in `record`.
      int loaded = 0;
      SortByKeys(
          section->items,
          [&](Item item, QByteArray& out) {
            const int n = int(item / perRecord) + 1;
            // Neighbouring calls for one record share a read. A failed read blanks the record, so
            // that no text of an earlier one is taken for this item's key.
            if (n != loaded && !section->pages->read(n, record).ok()) record.fill('\0');
            loaded = n;
            out.clear();
            for (const int k : keys) {
              const QByteArrayView key =
                  KeyBytes(blocks.shown(record, blocks.fieldOf(int(item % perRecord), k)));
              // Each key is written as a length byte and then its bytes, "Capek" as 5 and five
              // letters, so keys of different lengths can stand one after another. The cut at 255
              // keeps the length within its byte and equal to what follows.
              out.append(char(std::min<qsizetype>(key.size(), 255)));
              out.append(key.first(std::min<qsizetype>(key.size(), 255)));
            }
          },
          int(keys.size()), collation);
    }
    sections_.push_back(std::move(section));
  }
  // A dry run of the same lay() that paints, because the first footer already needs the number of
  // sheets.
  Pager counter(*layout_, CzechDate(request_.today), nullptr, nullptr, 0, nullptr);
  lay(counter);
  sheets_ = counter.sheets();
}

// Defined here because Section and SheetLayout are incomplete in the header, where their
// unique_ptrs could not be destroyed.
Inventory::~Inventory() = default;

qint64 Inventory::itemCount() const {
  qint64 n = 0;
  for (const auto& section : sections_) n += qint64(section->items.size());
  return n;
}

QString Inventory::title() const {
  return QStringLiteral("Inventář sbírek %1").arg(CzechDate(request_.today));
}

// Runs once to count and once for each painting. Whatever decides a position must come out the
// same each time, so nothing here may depend on whether the pager paints.
void Inventory::lay(Pager& pager) const {
  for (const auto& section : sections_) {
    const PrintBlock headings = section->blocks->columnHeadings();
    pager.beginSection(section->info.name, section->items.empty());

    PrintBlock heading;
    heading.lines.push_back(
        {{{L::kLeft, section->info.name, &layout_->title}}, layout_->title.lineHeight() + 2});
    heading.lines.push_back(
        {{{L::kLeft,
           QStringLiteral("%1 · %2 · pořadí: %3")
               .arg(CzechDate(request_.today), ItemsText(qint64(section->items.size())),
                    OrderCaption(section->order.order)),
           &layout_->body}},
         layout_->body.lineHeight()});
    if (!section->status.ok())
      heading.lines.push_back(
          {{{L::kLeft, section->status.message(), &layout_->bold}}, layout_->bold.lineHeight()});
    heading.gapAfter = 8;
    pager.place(heading);
    if (!headings.lines.empty() && !section->items.empty()) {
      // Placed before they are set to repeat: if this call starts a new sheet, headings already
      // set would be printed there twice.
      pager.place(headings);
      pager.beginRepeating(&headings);
    }

    QByteArray record;
    int loaded = 0;
    const Item perRecord = Item(section->blocks->itemsPerRecord());
    for (const Item item : section->items) {
      // No finish() is needed here: the pager closes its sheet before it sets the stop.
      if (pager.stopped()) return;
      const int n = int(item / perRecord) + 1;
      // In a sorted list neighbours often come from different records, so a record may be read
      // many times; only a run of items from the same one shares a read.
      if (n != loaded) {
        if (!section->pages->read(n, record).ok()) record.fill('\0');
        loaded = n;
      }
      pager.place(section->blocks->block(record, n, int(item % perRecord)));
    }
    // `headings` is gone at the end of this turn of the loop, and the pager holds a pointer to it.
    pager.beginRepeating(nullptr);
  }
  pager.finish();
}

bool Inventory::paint(QPainter& painter, QPagedPaintDevice& device,
                      const std::function<bool(int sheet)>& sheetDone) const {
  painter.save();
  // From here a unit is a point, 1/72 inch, as in the layout: at 720 dpi the scale is 10.
  painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
  Pager pager(*layout_, CzechDate(request_.today), &painter, &device, sheets_, &sheetDone);
  lay(pager);
  painter.restore();
  // False as well when `sheetDone` returns false for the last sheet, although every sheet is then
  // painted.
  return !pager.stopped();
}

}  // namespace print
