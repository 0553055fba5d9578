// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a book section file: every whole record reads back as stored, writing it back
// unchanged leaves the file byte for byte as it was, and every field without a zero byte is
// stored again exactly as a box shows it.
#include "fuzz/fuzz_folder.h"
#include "records/codepage.h"
#include "records/record_file.h"
#include "records/record_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::Require;
  fuzzing::PlaceFile("kniho1.dat", data, size);
  const QByteArray stored = fuzzing::FileBytes("kniho1.dat");
  records::RecordFileOf<records::BookPage> file(fuzzing::DataFolderOfRun(),
                                                QStringLiteral("kniho1.dat"));
  Require(file.OpenRecordFile().ok(), "the file opens");
  const int length = file.recordLength();
  const int count = file.RecordCount();
  Require(std::abs(qint64(count) * length - stored.size()) <= length / 2, "count is the nearest");

  QByteArray all;
  Require(file.readRecords(1, count, all).ok(), "the records read at once");
  Require(all == stored.leftJustified(qsizetype(count) * length, '\0', true),
          "a scan reads the stored bytes, zero behind the end");

  records::BookPage page;
  for (int n = 1; n <= count && qint64(n) * length <= stored.size(); ++n) {
    Require(file.GetRecord(n, page).ok(), "a record reads");
    Require(page.bytes() == stored.mid(qsizetype(n - 1) * length, length), "record as stored");
    for (int k = 0; k < page.fieldCount(); ++k) {
      const QByteArrayView bytes = page.fieldBytes(k);
      if (bytes.contains('\0')) continue;
      Require(records::FixedField(page.shownField(k, false), page.fieldWidth(k)) == bytes,
              "a field is stored again as it was read");
    }
    Require(file.PutRecord(n, page).ok(), "a record writes");
  }
  file.CloseRecordFile();
  Require(fuzzing::FileBytes("kniho1.dat") == stored, "writing back what was read changes nothing");
  return 0;
}
