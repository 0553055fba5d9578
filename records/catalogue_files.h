// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record-file instances of the program, each bound for the whole run to one file name, one
// record length and one record type.

#include "records/record_file.h"
#include "records/record_types.h"

namespace records {

RecordFileOf<BookPage>& BookSectionFile(int section);  // 1: "kniho1.dat", 2..5: "KnihoN.dat"
RecordFileOf<VideoPage>& VideoFile();                  // "Video.dat"
RecordFileOf<AudioRecord>& AudioFile();                // "Audio.dat"
RecordFileOf<CdRecord>& CdFile();                      // "CD.dat"
RecordFileOf<DiskPage>& DiskFile();                    // "Disk.dat"
RecordFileOf<LoanRecord>& LoanFile();                  // "Pujc.dat"
RecordFileOf<NotesPage>& NotesFile();                  // "zapis.dat"

}  // namespace records
