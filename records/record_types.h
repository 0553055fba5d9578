// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records of the catalogue files, one record per screen page.

#include "records/fixed_record.h"

namespace records {

struct BookRow {  // 72 bytes
  enum Column { OrderNumber, Location, Year, Author, Title };
  static constexpr std::array<int, 5> kWidths{4, 8, 6, 24, 30};
  static constexpr std::array<const char*, 5> kNames{"Pořadové číslo", "Umístění", "Rok vydání",
                                                     "Autor", "Název knihy"};
};
using BookPage = RowPage<BookRow>;  // 720 bytes

struct VideoRow {  // 72 bytes
  enum Column { CassetteNumber, RecordingNumber, Year, Title, Genre };
  static constexpr std::array<int, 5> kWidths{4, 4, 6, 28, 30};
  static constexpr std::array<const char*, 5> kNames{"Číslo kazety", "Číslo záznamu", "Rok",
                                                     "Název nahrávky", "Žánr, poznámky"};
};
using VideoPage = RowPage<VideoRow>;  // 720 bytes

struct DiskRow {  // 106 bytes
  enum Column { Number, Name, Contents };
  static constexpr std::array<int, 3> kWidths{4, 32, 70};
  static constexpr std::array<const char*, 3> kNames{"Číslo", "Název", "Obsah"};
};
using DiskPage = RowPage<DiskRow>;  // 1060 bytes

// One audio cassette: author, title, tracks 1..10 (side A) and 11..20 (side B). 724 bytes.
class AudioRecord : public FixedRecord {
 public:
  enum Field { Author = 0, Title = 1 };
  static constexpr int kTracks = 20;
  AudioRecord();
  QString fieldName(int k) const override;
  static int trackField(int track) { return 1 + track; }  // track 1..20
};

// One CD: title, type of recording, tracks 1..20. 764 bytes.
class CdRecord : public FixedRecord {
 public:
  enum Field { Title = 0, RecordingType = 1 };
  static constexpr int kTracks = 20;
  CdRecord();
  QString fieldName(int k) const override;
  static int trackField(int track) { return 1 + track; }
};

// One loan: lending place, date of borrowing, return date, borrowed titles 1..20. 750 bytes.
class LoanRecord : public FixedRecord {
 public:
  enum Field { Place = 0, BorrowedOn = 1, ReturnBy = 2 };
  static constexpr int kTitles = 20;
  LoanRecord();
  QString fieldName(int k) const override;
  static int titleField(int title) { return 2 + title; }
};

// One notes page: 2200 characters, a line break stored as CR LF. 2200 bytes.
class NotesPage : public FixedRecord {
 public:
  enum Field { Text = 0 };
  NotesPage();
  QString fieldName(int k) const override;
};

}  // namespace records
