// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One search over every catalogue at once: the files are looked at in large blocks on a pool of
// threads, where they lie in the system's cache (mapped, ReadOnlyFile::lookAt; read into memory
// where a file cannot be mapped), and the folded search text is looked for in each (FoldedScan);
// only a place where it occurs is mapped back to its record and field, and counts when the
// field's box, as it shows the field, holds the whole text there. The files are only read, never
// created or written.

#include <QByteArray>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "records/catalogues.h"
#include "records/file_status.h"
#include "records/folded_scan.h"
#include "records/read_only_file.h"
#include "records/text_match.h"

namespace records {

// One box that holds the search text, in eight bytes, so that a list of many hits takes little
// memory: its text is read again when it is shown (HitTexts).
struct SearchHit {
  std::uint16_t page = 0;      // record number, from 1 (a new page behind the last: 32 768)
  std::uint16_t offset = 0;    // where the found text begins in the field
  std::uint8_t catalogue = 0;  // index into the catalogues searched
  std::uint8_t field = 0;      // field number in the record
};

// A page that a screen shows changed and has not written yet: it is searched instead of what
// the file holds for that page (or behind the file's last page, for a new page).
struct ShownPage {
  int catalogue = 0;
  int page = 0;
  QByteArray record;  // the record as the screen would write it
};

struct SearchSummary {
  std::vector<FileStatus> unreadable;  // NotRead, in the order of the catalogues
  qint64 records = 0;                  // in all the files that could be read
  qint64 hits = 0;                     // every box that holds the text, also beyond the rows
  int cataloguesWithHits = 0;
  bool cancelled = false;
};

class CatalogueSearch {
 public:
  // The hits arrive in the order of the catalogues, page by page, field by field, a few blocks
  // at a time; calls come from the pool's threads, one at a time, and stop once cancelled.
  using RowsReady = std::function<void(std::vector<SearchHit>&& rows)>;
  // Called once, from a pool thread, after the last rows (also after a cancel).
  using Finished = std::function<void(const SearchSummary& summary)>;

  // Opens the files at once (only for reading). `threads` 0 takes every core. A search text
  // that is empty, or holds a character that no field can show, finds nothing.
  CatalogueSearch(std::vector<CatalogueInfo> catalogues, QStringView text,
                  std::vector<ShownPage> shownPages = {}, int threads = 0);
  ~CatalogueSearch();  // cancels and waits for the pool
  CatalogueSearch(const CatalogueSearch&) = delete;
  CatalogueSearch& operator=(const CatalogueSearch&) = delete;

  // At most this many rows are handed on; further hits are only counted. 0: no limit.
  void setRowLimit(qint64 rows) { rowLimit_ = rows; }
  void start(RowsReady rows, Finished finished);
  void cancel() { cancelled_ = true; }
  void wait() { pool_.waitForDone(); }

  const std::vector<CatalogueInfo>& catalogues() const { return catalogues_; }
  const std::vector<ShownPage>& shownPages() const { return shownPages_; }
  // How many bytes of a field the found text takes.
  int foundLength() const { return int(matcher_.foldedNeedle().size()); }

 private:
  // A run of records of one catalogue, read from its file or, for a new page, from memory.
  struct Block {
    int catalogue;
    int first;  // record number
    int count;
    const ShownPage* newPage;  // set for a new page behind the file's last one
    bool inPlace;              // within one span of a mapped file (ReadOnlyFile::lookAt)
  };
  struct Scratch;
  // The hits of a block: every one counted; kept as rows only while the list can take them.
  struct Found {
    std::vector<SearchHit> rows;
    qint64 count = 0;
  };

  // Divides the `records` of catalogue `c` into blocks.
  void plan(int c, int records);
  void work();
  void searchBlock(const Block& block, Scratch& scratch, Found& found);
  void scanRecords(const Block& block, const char* raw, qsizetype bytes, Found& found) const;
  void publish(size_t block, Found&& found);
  void noteUnreadable(int catalogue, const FileStatus& status);

  std::vector<CatalogueInfo> catalogues_;
  std::vector<std::unique_ptr<ReadOnlyFile>> files_;
  std::vector<ShownPage> shownPages_;
  TextMatcher matcher_;
  FoldedScan scan_;
  std::vector<Block> blocks_;
  qint64 records_ = 0;

  RowsReady rows_;
  Finished finished_;
  std::atomic<bool> cancelled_{false};
  std::atomic<size_t> nextBlock_{0};
  std::atomic<int> working_{0};
  // Set once the rows handed on reach the limit: the blocks not handed on yet only count.
  std::atomic<bool> listFull_{false};

  std::mutex mutex_;  // guards what follows
  std::vector<Found> done_;
  std::vector<char> isDone_;
  size_t published_ = 0;
  qint64 rowLimit_ = 0;
  qint64 hits_ = 0;
  std::vector<char> found_;         // per catalogue, whether it has a hit
  std::vector<FileStatus> errors_;  // per catalogue, ok when readable

  QThreadPool pool_;
};

}  // namespace records
