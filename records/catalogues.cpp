// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/catalogues.h"

#include <algorithm>

#include "records/catalogue_files.h"
#include "records/read_only_file.h"
#include "records/section_names_file.h"

namespace records {

namespace {

template <typename Record>
CatalogueInfo Catalogue(const CatalogueSchema& schema, RecordFileOf<Record>& file, QString name,
                        int section = 0) {
  CatalogueInfo info;
  info.kind = schema.kind;
  info.section = section;
  info.fileName = file.fileName();
  info.name = std::move(name);
  info.window = WindowOf(schema, section);
  info.recordLength = file.recordLength();
  info.fields = FieldsOf(schema);
  return info;
}

QString NameOf(const CatalogueSchema& schema) {
  return QString::fromUtf8(schema.name);
}

}  // namespace

SectionNames ReadSectionNames() {
  SectionNames names;
  ReadOnlyFile file;
  if (!file.open(QStringLiteral("obor.dat")).ok() || !file.isOpen()) return names;
  for (int section = 1; section <= SectionNamesFile::kSections; ++section) {
    QByteArray record(SectionNamesFile::kRecordLength, '\0');
    const std::int64_t offset = std::int64_t(section - 1) * SectionNamesFile::kRecordLength;
    if (offset >= file.size()) break;
    if (!file.readAt(offset, record.size(), record.data()).ok()) break;
    names[size_t(section - 1)] = SectionNamesFile::NameInRecord(QByteArrayView(record).first(
        std::min<std::int64_t>(file.size() - offset, SectionNamesFile::kRecordLength)));
  }
  return names;
}

std::vector<CatalogueInfo> AllCatalogues(const SectionNames& sectionNames) {
  std::vector<CatalogueInfo> all;
  for (int section = 1; section <= 5; ++section) {
    QString name = sectionNames[size_t(section - 1)].trimmed();
    if (name.isEmpty()) name = WindowOf(kBookSections, section);
    all.push_back(Catalogue(kBookSections, BookSectionFile(section), name, section));
  }
  all.push_back(Catalogue(kVideoCassettes, VideoFile(), NameOf(kVideoCassettes)));
  all.push_back(Catalogue(kAudioCassettes, AudioFile(), NameOf(kAudioCassettes)));
  all.push_back(Catalogue(kCds, CdFile(), NameOf(kCds)));
  all.push_back(Catalogue(kDiskettes, DiskFile(), NameOf(kDiskettes)));
  all.push_back(Catalogue(kNotes, NotesFile(), NameOf(kNotes)));
  all.push_back(Catalogue(kLoans, LoanFile(), NameOf(kLoans)));
  return all;
}

}  // namespace records
