// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records of the catalogue files, one record per screen page, each laid out as its
// catalogue's description (catalogue_schema.h) says; the enums name its fields for the code.

#include "records/fixed_record.h"

namespace records {

struct BookRow {  // 72 bytes
  enum Column { OrderNumber, Location, Year, Author, Title };
  static constexpr const CatalogueSchema& kSchema = kBookSections;
};
using BookPage = RowPage<BookRow>;  // 720 bytes

struct VideoRow {  // 72 bytes
  enum Column { CassetteNumber, RecordingNumber, Year, Title, Genre };
  static constexpr const CatalogueSchema& kSchema = kVideoCassettes;
};
using VideoPage = RowPage<VideoRow>;  // 720 bytes

struct DiskRow {  // 106 bytes
  enum Column { Number, Name, Contents };
  static constexpr const CatalogueSchema& kSchema = kDiskettes;
};
using DiskPage = RowPage<DiskRow>;  // 1060 bytes

// One audio cassette: author, title, tracks 1..10 (side A) and 11..20 (side B). 724 bytes.
class AudioRecord : public FixedRecord {
 public:
  enum Field { Author = 0, Title = 1 };
  static constexpr int kTracks = 20;
  AudioRecord() : FixedRecord(kAudioCassettes) {}
};

// One CD: title, type of recording, tracks 1..20. 764 bytes.
class CdRecord : public FixedRecord {
 public:
  enum Field { Title = 0, RecordingType = 1 };
  static constexpr int kTracks = 20;
  CdRecord() : FixedRecord(kCds) {}
};

// One loan: lending place, date of borrowing, return date, borrowed titles 1..20. 750 bytes.
class LoanRecord : public FixedRecord {
 public:
  enum Field { Place = 0, BorrowedOn = 1, ReturnBy = 2 };
  static constexpr int kTitles = 20;
  LoanRecord() : FixedRecord(kLoans) {}
  static int titleField(int title) { return 2 + title; }
};

// One notes page: 2200 characters, a line break stored as CR LF. 2200 bytes.
class NotesPage : public FixedRecord {
 public:
  enum Field { Text = 0 };
  NotesPage() : FixedRecord(kNotes) {}
};

// The counts the code relies on agree with the description.
static_assert(FieldCount(kAudioCassettes) == 2 + AudioRecord::kTracks);
static_assert(FieldCount(kCds) == 2 + CdRecord::kTracks);
static_assert(FieldCount(kLoans) == 3 + LoanRecord::kTitles);
static_assert(FieldCount(kBookSections) == 50 && BookRow::Title + 1 == BookPage::kColumns);
static_assert(VideoRow::Genre + 1 == VideoPage::kColumns &&
              DiskRow::Contents + 1 == DiskPage::kColumns);

}  // namespace records
