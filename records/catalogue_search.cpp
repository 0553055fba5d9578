// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/catalogue_search.h"

#include <QThread>
#include <algorithm>
#include <cstring>

#include "records/fixed_record.h"
#include "records/record_file.h"

namespace records {

namespace {

// About 128 KB of whole records per block of a file that is read (one that cannot be mapped): the
// block stays in the core's second-level cache between the read and the scan, the first rows
// show at once and the work spreads evenly over the cores. A mapped file is looked at in its
// spans (ReadOnlyFile::kSpan, 2 MB): the fewer spans, the fewer times each core that runs the
// search is told to forget the pages given back.
constexpr qsizetype kBlockBytes = 1 << 17;

}  // namespace

// One worker's read buffer. It outlives the single block, so its storage is reused, and each
// worker has its own, so reading needs no lock.
struct CatalogueSearch::Scratch {
  std::vector<char> raw;
};

CatalogueSearch::CatalogueSearch(std::vector<CatalogueInfo> catalogues, QStringView text,
                                 std::vector<ShownPage> shownPages, int threads)
    : catalogues_(std::move(catalogues)),
      shownPages_(std::move(shownPages)),
      matcher_(text),
      scan_(matcher_),
      found_(catalogues_.size(), 0),
      errors_(catalogues_.size()) {
  pool_.setMaxThreadCount(threads > 0 ? threads : QThread::idealThreadCount());
  const qsizetype needle = qsizetype(matcher_.foldedNeedle().size());
  const bool findsAnything = !matcher_.isEmpty() && !matcher_.matchesNothing();

  for (size_t c = 0; c < catalogues_.size(); ++c) {
    const CatalogueInfo& catalogue = catalogues_[c];
    files_.push_back(std::make_unique<ReadOnlyFile>(catalogue.folder));
    if (const FileStatus opened = files_.back()->open(catalogue.fileName); !opened.ok()) {
      errors_[c] = opened;
      continue;
    }
    files_.back()->map();
    const int records = CountRecords(files_.back()->size(), catalogue.recordLength);
    records_ += records;
    const int widest =
        std::max_element(catalogue.fields.begin(), catalogue.fields.end(),
                         [](const FieldInfo& a, const FieldInfo& b) { return a.width < b.width; })
            ->width;
    if (!findsAnything || widest < needle) continue;

    plan(int(c), records);
    for (const ShownPage& shown : shownPages_)
      if (shown.catalogue == int(c) && shown.page == records + 1)
        blocks_.push_back({int(c), shown.page, 1, &shown, false});
  }
  done_.resize(blocks_.size());
  isDone_.assign(blocks_.size(), 0);
}

void CatalogueSearch::plan(int c, int records) {
  const ReadOnlyFile& file = *files_[size_t(c)];
  const int length = catalogues_[size_t(c)].recordLength;
  const int perBlock = int(std::max<qsizetype>(1, kBlockBytes / length));
  for (int first = 1, count; first <= records; first += count) {
    if (!file.isMapped()) {
      count = std::min(perBlock, records - first + 1);
      blocks_.push_back({c, first, count, nullptr, false});
      continue;
    }
    // A mapped file in its spans: the records that lie wholly in one are looked at in place, and
    // one that reaches into the next span or past the file's end is read.
    const std::int64_t begin = std::int64_t(first - 1) * length;
    const std::int64_t spanEnd =
        std::min(file.size(), (begin / ReadOnlyFile::kSpan + 1) * ReadOnlyFile::kSpan);
    const std::int64_t whole = std::max<std::int64_t>(0, spanEnd - begin) / length;
    count = int(std::clamp<std::int64_t>(whole, 1, records - first + 1));
    blocks_.push_back({c, first, count, nullptr, whole > 0});
  }
}

// The pool's tasks use this object, so they must have ended before its members go. A worker
// notices the cancel only between blocks.
CatalogueSearch::~CatalogueSearch() {
  cancel();
  pool_.waitForDone();
}

// The handlers and working_ are set before the first task starts, or a quick worker could count
// down to zero while others are still to come. One worker runs even without blocks, so that
// finished_ is still called. A row limit has to be set before this, as it is written without the
// lock.
void CatalogueSearch::start(RowsReady rows, Finished finished) {
  rows_ = std::move(rows);
  finished_ = std::move(finished);
  const int workers = std::max(1, std::min(pool_.maxThreadCount(), int(blocks_.size())));
  working_ = workers;
  for (int i = 0; i < workers; ++i) pool_.start([this] { work(); });
}

void CatalogueSearch::work() {
  Scratch scratch;
  // The atomic counter gives each block to one worker. A block taken but dropped by a cancel is
  // never published, so the hits of later blocks stay uncounted.
  for (size_t b = nextBlock_++; b < blocks_.size() && !cancelled_; b = nextBlock_++) {
    Found found;
    searchBlock(blocks_[b], scratch, found);
    publish(b, std::move(found));
  }
  // Only the worker that brings the count to zero goes on; by then the others have published their
  // blocks.
  if (--working_ > 0) return;

  SearchSummary summary;
  {
    const std::lock_guard lock(mutex_);
    for (size_t c = 0; c < catalogues_.size(); ++c)
      if (!errors_[c].ok()) summary.unreadable.push_back(errors_[c]);
    summary.hits = hits_;
    summary.cataloguesWithHits = int(std::count(found_.begin(), found_.end(), 1));
  }
  summary.records = records_;
  summary.cancelled = cancelled_;
  // Runs on a pool thread, so the handler must not wait for or destroy the search: the pool would
  // wait for its own task.
  if (finished_) finished_(summary);
}

void CatalogueSearch::searchBlock(const Block& block, Scratch& scratch, Found& found) {
  const CatalogueInfo& catalogue = catalogues_[size_t(block.catalogue)];
  const int length = catalogue.recordLength;
  const qsizetype bytes = qsizetype(block.count) * length;
  const ReadOnlyFile& file = *files_[size_t(block.catalogue)];
  const std::int64_t offset = std::int64_t(block.first - 1) * length;
  auto scan = [&](const char* raw) { scanRecords(block, raw, bytes, found); };

  // A page that a screen shows changed counts as the screen shows it: a block that holds one is
  // read into memory and searched with that page put in.
  const auto shownHere = [&](const ShownPage& shown) {
    return !block.newPage && shown.catalogue == block.catalogue && shown.page >= block.first &&
           shown.page < block.first + block.count;
  };
  if (block.inPlace && std::none_of(shownPages_.begin(), shownPages_.end(), shownHere)) {
    if (const FileStatus looked = file.lookAt(offset, bytes, length, scan); !looked.ok())
      noteUnreadable(block.catalogue, looked);
    return;
  }

  scratch.raw.resize(size_t(bytes));
  char* raw = scratch.raw.data();
  if (block.newPage) {
    std::memset(raw, ' ', size_t(bytes));
    std::memcpy(raw, block.newPage->record.constData(),
                size_t(std::min<qsizetype>(bytes, block.newPage->record.size())));
  } else {
    qsizetype got = 0;
    if (const FileStatus read = file.readAt(offset, bytes, raw, &got); !read.ok()) {
      noteUnreadable(block.catalogue, read);
      return;
    }
    // Shorter than when the search opened it (a last record only half there reads as zeros):
    // another program cut the file short, and what it still holds is searched.
    if (got < std::min<std::int64_t>(bytes, file.size() - offset))
      noteUnreadable(block.catalogue, file.cutShort(length));
  }
  for (const ShownPage& shown : shownPages_) {
    if (!shownHere(shown)) continue;
    char* at = raw + qsizetype(shown.page - block.first) * length;
    std::memset(at, ' ', size_t(length));
    std::memcpy(at, shown.record.constData(),
                size_t(std::min<qsizetype>(length, shown.record.size())));
  }
  scan(raw);
}

// Runs under the guard of a mapped file (ReadGuarded) and may be stopped at any byte of `raw`: it
// owns nothing that needs destroying and only adds to `found`.
void CatalogueSearch::scanRecords(const Block& block, const char* raw, qsizetype bytes,
                                  Found& found) const {
  const CatalogueInfo& catalogue = catalogues_[size_t(block.catalogue)];
  const int length = catalogue.recordLength;
  const qsizetype n = qsizetype(matcher_.foldedNeedle().size());
  const std::vector<FieldInfo>& fields = catalogue.fields;

  // Rows that the list would not show are only counted: blocks are handed on in order.
  const bool keepRows = !listFull_;
  qsizetype from = 0;
  for (qsizetype at; (at = scan_.find(raw, bytes, from)) >= 0;) {
    const qsizetype record = at / length;
    const int inRecord = int(at % length);
    const auto field = std::prev(
        std::upper_bound(fields.begin(), fields.end(), inRecord,
                         [](int offset, const FieldInfo& f) { return offset < f.offset; }));
    const char* start = raw + record * length + field->offset;
    const qsizetype shown = ShownBytes(QByteArrayView(start, field->width), field->trimEnd).size();
    const qsizetype inField = inRecord - field->offset;
    // Within the box's text, or not at all in this field: either way the next field is next, as
    // a box that holds the text gives one row however often it holds it.
    if (inField + n <= shown) {
      ++found.count;
      if (keepRows)
        found.rows.push_back({.page = std::uint16_t(block.first + record),
                              .offset = std::uint16_t(inField),
                              .catalogue = std::uint8_t(block.catalogue),
                              .field = std::uint8_t(field - fields.begin())});
    }
    from = record * length + field->offset + field->width;
  }
}

// Blocks finish in any order but are handed on in theirs: if block 2 is done before block 1, it
// waits in done_ until block 1 arrives, and that call hands on both. rows_ runs under the lock,
// which keeps its calls single and in order, but a slow handler holds up the other workers.
void CatalogueSearch::publish(size_t block, Found&& found) {
  const std::lock_guard lock(mutex_);
  done_[block] = std::move(found);
  isDone_[block] = 1;
  while (published_ < blocks_.size() && isDone_[published_]) {
    Found next = std::move(done_[published_]);
    if (next.count > 0) found_[size_t(blocks_[published_].catalogue)] = 1;
    ++published_;
    std::vector<SearchHit>& rows = next.rows;
    const qint64 handed = hits_;
    hits_ += next.count;
    if (rowLimit_ > 0) {
      // With a limit of 1000 and 990 hits before, a block of 25 keeps 10 rows while hits_ grows to
      // 1015. Once the limit is passed the difference is negative and is clamped to no rows.
      rows.resize(size_t(std::clamp<qint64>(rowLimit_ - handed, 0, qint64(rows.size()))));
      if (hits_ >= rowLimit_) listFull_ = true;
    }
    if (!rows.empty() && rows_ && !cancelled_) rows_(std::move(rows));
  }
}

void CatalogueSearch::noteUnreadable(int catalogue, const FileStatus& status) {
  const std::lock_guard lock(mutex_);
  // The first failure noted stays, so a catalogue appears once in the summary however many of its
  // blocks fail.
  if (errors_[size_t(catalogue)].ok()) errors_[size_t(catalogue)] = status;
}

}  // namespace records
