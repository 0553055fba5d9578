// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as obor.dat: each name, written back as it was read, reads back the same, and the
// stored length and characters of a name that the record holds whole are kept byte for byte.
#include "fuzz/fuzz_folder.h"
#include "records/section_names_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::Require;
  using records::SectionNamesFile;
  fuzzing::PlaceFile("obor.dat", data, size);
  const QByteArray stored = fuzzing::FileBytes("obor.dat");
  SectionNamesFile names(fuzzing::DataFolderOfRun());
  Require(names.open().ok(), "the file opens");
  for (int k = 1; k <= SectionNamesFile::kSections; ++k) {
    QString name;
    Require(names.readName(k, name).ok(), "a name reads");
    Require(names.writeName(k, name).ok(), "a name writes");
    QString again;
    Require(names.readName(k, again).ok() && again == name, "a name reads back as written");

    const QByteArray record = stored.mid(qsizetype(k - 1) * SectionNamesFile::kRecordLength,
                                         SectionNamesFile::kRecordLength);
    const int length = record.size() < 2 ? 0 : quint8(record[0]) | quint8(record[1]) << 8;
    if (length <= SectionNamesFile::kMaxNameLength && record.size() >= 2 + length) {
      const QByteArray written =
          fuzzing::FileBytes("obor.dat")
              .mid(qsizetype(k - 1) * SectionNamesFile::kRecordLength, 2 + length);
      Require(written == record.left(2 + length), "a whole name is kept byte for byte");
    }
  }
  return 0;
}
