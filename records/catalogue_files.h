// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record files of every catalogue in one data folder, each bound for the object's life to one
// file name, one record length and one record type. A run of the program makes one and hands it
// to its windows; each window uses the file of its own catalogue, so a file is open once.

#include "records/data_folder.h"
#include "records/record_file.h"
#include "records/record_types.h"

namespace records {

class CatalogueFiles {
 public:
  explicit CatalogueFiles(DataFolder folder);
  CatalogueFiles(const CatalogueFiles&) = delete;
  CatalogueFiles& operator=(const CatalogueFiles&) = delete;

  const DataFolder& folder() const { return folder_; }
  RecordFileOf<BookPage>& bookSection(int section);      // 1: "kniho1.dat", 2..5: "KnihoN.dat"
  RecordFileOf<VideoPage>& video() { return video_; }    // "Video.dat"
  RecordFileOf<AudioRecord>& audio() { return audio_; }  // "Audio.dat"
  RecordFileOf<CdRecord>& cds() { return cds_; }         // "CD.dat"
  RecordFileOf<DiskPage>& disks() { return disks_; }     // "Disk.dat"
  RecordFileOf<LoanRecord>& loans() { return loans_; }   // "Pujc.dat"
  RecordFileOf<NotesPage>& notes() { return notes_; }    // "zapis.dat"

 private:
  DataFolder folder_;
  RecordFileOf<BookPage> books_[5];
  RecordFileOf<VideoPage> video_;
  RecordFileOf<AudioRecord> audio_;
  RecordFileOf<CdRecord> cds_;
  RecordFileOf<DiskPage> disks_;
  RecordFileOf<LoanRecord> loans_;
  RecordFileOf<NotesPage> notes_;
};

}  // namespace records
