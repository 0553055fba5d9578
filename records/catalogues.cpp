// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/catalogues.h"

#include <algorithm>

#include "records/catalogue_files.h"
#include "records/read_only_file.h"
#include "records/section_names_file.h"

namespace records {

namespace {

// An empty `fields` stands for the schema's own list, worked out here; a caller that already has
// the list passes it in, as the book sections do.
CatalogueInfo Catalogue(const CatalogueSchema& schema, const RecordFile& file, QString name,
                        int section = 0, std::vector<FieldInfo> fields = {}) {
  return {.folder = file.folder(),
          .kind = schema.kind,
          .section = section,
          .fileName = file.fileName(),
          .name = std::move(name),
          .recordLength = file.recordLength(),
          .fields = fields.empty() ? FieldsOf(schema) : std::move(fields)};
}

QString NameOf(const CatalogueSchema& schema) {
  return QString::fromUtf8(schema.name);
}

// A book section's name, else "Obor" and its number.
QString SectionName(const QString& name, int section) {
  // A name made only of blanks counts as no name, so section 3 with such a record becomes "Obor3".
  const QString trimmed = name.trimmed();
  return trimmed.isEmpty() ? NameOf(kBookSections) + QString::number(section) : trimmed;
}

}  // namespace

// Names stay empty from the first record that cannot be had; those read before it are kept.
SectionNames ReadSectionNames(const DataFolder& folder) {
  SectionNames names;
  ReadOnlyFile file(folder);
  // Both are asked, since reading needs an open file and not just a call that reported no error.
  if (!file.open(QStringLiteral("obor.dat")).ok() || !file.isOpen()) return names;
  for (int section = 1; section <= SectionNamesFile::kSections; ++section) {
    // A fresh zero-filled record for each section, so that no bytes of the section before can show
    // up in a shorter one.
    QByteArray record(SectionNamesFile::kRecordLength, '\0');
    const std::int64_t offset = std::int64_t(section - 1) * SectionNamesFile::kRecordLength;
    if (offset >= file.size()) break;
    if (!file.readAt(offset, record.size(), record.data()).ok()) break;
    // A last record cut short by the file's end passes on only the bytes the file holds. The check
    // of `offset` above keeps this length over zero.
    names[size_t(section - 1)] = SectionNamesFile::NameInRecord(QByteArrayView(record).first(
        std::min<std::int64_t>(file.size() - offset, SectionNamesFile::kRecordLength)));
  }
  return names;
}

std::vector<CatalogueInfo> AllCatalogues(CatalogueFiles& files, const SectionNames& sectionNames) {
  std::vector<CatalogueInfo> all;
  // The five sections share one list of fields (copies of it share its texts).
  const std::vector<FieldInfo> bookFields = FieldsOf(kBookSections);
  for (int section = 1; section <= 5; ++section) {
    // Sections count from 1 but the array from 0: section 5 takes `sectionNames[4]`.
    all.push_back(Catalogue(kBookSections, files.bookSection(section),
                            SectionName(sectionNames[size_t(section - 1)], section), section,
                            bookFields));
  }
  all.push_back(Catalogue(kVideoCassettes, files.video(), NameOf(kVideoCassettes)));
  all.push_back(Catalogue(kAudioCassettes, files.audio(), NameOf(kAudioCassettes)));
  all.push_back(Catalogue(kCds, files.cds(), NameOf(kCds)));
  all.push_back(Catalogue(kDiskettes, files.disks(), NameOf(kDiskettes)));
  all.push_back(Catalogue(kNotes, files.notes(), NameOf(kNotes)));
  all.push_back(Catalogue(kLoans, files.loans(), NameOf(kLoans)));
  return all;
}

// The place of a file in its schema's list gives the section number: the third book file has n = 2
// and yields "Obor3". The name must match exactly, upper and lower case included.
QString CatalogueNameOf(const QString& fileName) {
  for (const CatalogueSchema* schema : kAllCatalogues) {
    for (size_t n = 0; n < schema->files.size(); ++n) {
      if (QString::fromUtf8(schema->files[n]) != fileName) continue;
      return schema->kind == CatalogueKind::BookSection ? SectionName({}, int(n) + 1)
                                                        : NameOf(*schema);
    }
  }
  return {};
}

}  // namespace records
