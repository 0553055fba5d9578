// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/page_undo.h"

#include "records/catalogue_schema.h"
#include "records/fixed_record.h"

namespace records {

namespace {

// The record of the catalogue that `fileName` keeps, holding `bytes` (blank when there are none).
std::optional<FixedRecord> RecordOf(const QString& fileName, QByteArrayView bytes) {
  const CatalogueSchema* schema = SchemaOfFile(fileName);
  // No schema for the name means no record can be laid out; both callers test for this before
  // using the result.
  if (schema == nullptr) return std::nullopt;
  FixedRecord record(*schema);
  if (!bytes.isEmpty()) record.setBytes(bytes);
  return record;
}

// A field's text as a list shows it: on one line, and not longer than a list's column takes.
QString FieldText(const FixedRecord& record, int k) {
  QString text = record.shownField(k, true).simplified();
  // 59 characters and the ellipsis make 60, so a text of exactly 60 stays whole and one of 61
  // loses its last two.
  if (text.size() > 60) text = text.left(59) + QChar(0x2026);
  return text;
}

}  // namespace

std::optional<PageChange> FindPageChange(const DataFolder& folder, qint64 id) {
  // The whole history is read and parsed for each call, and what it passed over is dropped here.
  for (PageChange& change : ReadPageHistory(folder).changes)
    if (change.id == id) return std::move(change);
  return std::nullopt;
}

UndoOutcome UndoPageChange(RecordFile& file, const PageChange& change, const QString& writer,
                           bool evenIfChangedSince) {
  UndoOutcome outcome;
  std::optional<FixedRecord> record = RecordOf(change.fileName, {});
  // Checked before the file is touched: bytes of another length would not fit this catalogue's
  // records. An empty `before` passes, as it marks a page that the write added.
  if (!record || record->length() != file.recordLength() ||
      (!change.before.isEmpty() && change.before.size() != record->length())) {
    outcome.status = FileStatus::Failure(FileStatus::Problem::NotOpen, change.fileName, EINVAL);
    return outcome;
  }
  if (!file.isOpen() || file.isReadOnly()) {
    outcome.status = file.OpenRecordFile();
    if (!outcome.status.ok()) return outcome;
  }
  // A page past the end leaves `outcome.now` empty, so it counts as changed since unless `after`
  // is empty too.
  if (change.page <= file.RecordCount()) {
    outcome.status = file.GetRecord(change.page, *record);
    if (!outcome.status.ok()) return outcome;
    outcome.now = record->bytes();
  }
  // Undoing the same change twice stops here, since the page then equals `before`, not `after`.
  if (outcome.now != change.after && !evenIfChangedSince) {
    outcome.result = UndoOutcome::Result::ChangedSince;
    return outcome;
  }
  record = RecordOf(change.fileName, change.before);
  // An added page is not taken out of the file; a cleared record is written in its place.
  if (change.before.isEmpty()) record->clear();
  const QString formerWriter = file.writer();
  file.setWriter(writer);
  outcome.status = file.PutRecord(change.page, *record);
  // Put back before the status is looked at, so a failed write also leaves the file with its
  // former writer.
  file.setWriter(formerWriter);
  outcome.result = outcome.status.ok() ? UndoOutcome::Result::Undone : UndoOutcome::Result::Failed;
  return outcome;
}

ChangeTexts TextsOfChange(const PageChange& change) {
  const std::optional<FixedRecord> before = RecordOf(change.fileName, change.before);
  const std::optional<FixedRecord> after = RecordOf(change.fileName, change.after);
  if (!before || !after) return {};
  QStringList was, is;
  // Both lists grow together, blanks included, so `was.size()` counts differing fields even where
  // the old text was empty.
  for (int k = 0; k < after->fieldCount() && was.size() < 3; ++k) {
    const QString old = FieldText(*before, k);
    const QString now = FieldText(*after, k);
    if (old == now) continue;
    const QString name = after->fieldName(k);
    was << (old.isEmpty() ? QString() : name + QStringLiteral(": ") + old);
    is << (now.isEmpty() ? QString() : name + QStringLiteral(": ") + now);
  }
  // The bytes may differ where the shortened texts do not, for example behind the 59th character
  // of a long field; the first field with text then names the record on both sides.
  if (was.isEmpty()) {
    for (int k = 0; k < after->fieldCount(); ++k)
      if (const QString text = FieldText(*after, k); !text.isEmpty()) {
        const QString shown = after->fieldName(k) + QStringLiteral(": ") + text;
        return {shown, shown};
      }
    return {};
  }
  // The blanks served only the count; left in, they would join as stray separators.
  was.removeAll(QString());
  is.removeAll(QString());
  return {was.join(QStringLiteral(" | ")), is.join(QStringLiteral(" | "))};
}

}  // namespace records
