// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/catalogues.h"

#include <algorithm>
#include <initializer_list>

#include "records/catalogue_files.h"
#include "records/read_only_file.h"
#include "records/section_names_file.h"

namespace records {

namespace {

// Offsets and widths from the record type; names, rows and trimming from `describe`.
template <typename Record, typename Describe>
std::vector<FieldInfo> FieldsOf(Describe describe) {
  const Record record;
  std::vector<FieldInfo> fields;
  for (int k = 0; k < record.fieldCount(); ++k) {
    FieldInfo field = describe(k);
    field.offset = record.fieldOffset(k);
    field.width = record.fieldWidth(k);
    fields.push_back(std::move(field));
  }
  return fields;
}

// A page of rows: the column names and which columns are shown without their trailing blanks.
template <typename Page>
std::vector<FieldInfo> GridOf(std::initializer_list<const char*> columns,
                              std::initializer_list<int> trimmed) {
  const std::vector<const char*> names(columns);
  return FieldsOf<Page>([&](int k) {
    const int column = k % Page::kColumns;
    FieldInfo field;
    field.column = QString::fromUtf8(names[size_t(column)]);
    field.row = k / Page::kColumns + 1;
    for (const int t : trimmed) field.trimEnd = field.trimEnd || t == column;
    return field;
  });
}

// Leading fields of their own, then numbered lines shown without their trailing blanks; each
// line is named by `lineColumn` and numbered by `lineRow` (from line 1).
template <typename Record, typename LineColumn, typename LineRow>
std::vector<FieldInfo> ListOf(std::initializer_list<const char*> leading, LineColumn lineColumn,
                              LineRow lineRow) {
  const std::vector<const char*> names(leading);
  const int lead = int(names.size());
  return FieldsOf<Record>([&](int k) {
    FieldInfo field;
    if (k < lead) {
      field.column = QString::fromUtf8(names[size_t(k)]);
    } else {
      field.column = lineColumn(k - lead + 1);
      field.row = lineRow(k - lead + 1);
      field.trimEnd = true;
    }
    return field;
  });
}

template <typename Record>
CatalogueInfo Catalogue(CatalogueKind kind, RecordFileOf<Record>& file, QString name,
                        std::vector<FieldInfo> fields) {
  CatalogueInfo info;
  info.kind = kind;
  info.fileName = file.fileName();
  info.name = std::move(name);
  info.recordLength = file.recordLength();
  info.fields = std::move(fields);
  return info;
}

QString Fixed(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace

SectionNames ReadSectionNames() {
  SectionNames names;
  ReadOnlyFile file;
  if (file.open(QStringLiteral("obor.dat")) != 0 || !file.isOpen()) return names;
  for (int section = 1; section <= SectionNamesFile::kSections; ++section) {
    QByteArray record(SectionNamesFile::kRecordLength, '\0');
    const std::int64_t offset = std::int64_t(section - 1) * SectionNamesFile::kRecordLength;
    if (offset >= file.size()) break;
    if (file.readAt(offset, record.size(), record.data()) != 0) break;
    names[size_t(section - 1)] = SectionNamesFile::NameInRecord(QByteArrayView(record).first(
        std::min<std::int64_t>(file.size() - offset, SectionNamesFile::kRecordLength)));
  }
  return names;
}

std::vector<CatalogueInfo> AllCatalogues(const SectionNames& sectionNames) {
  std::vector<CatalogueInfo> all;
  const auto bookFields =
      GridOf<BookPage>({"Pořadové číslo", "Umístění", "Rok vydání", "Autor", "Titul"}, {3, 4});
  for (int section = 1; section <= 5; ++section) {
    QString name = sectionNames[size_t(section - 1)].trimmed();
    if (name.isEmpty()) name = QStringLiteral("Obor%1").arg(section);
    CatalogueInfo book =
        Catalogue(CatalogueKind::BookSection, BookSectionFile(section), name, bookFields);
    book.section = section;
    all.push_back(std::move(book));
  }
  all.push_back(
      Catalogue(CatalogueKind::Video, VideoFile(), Fixed("Videokazety"),
                GridOf<VideoPage>(
                    {"Číslo kazety", "Číslo záznamu", "Rok", "Název", "Žánr, poznámky"}, {3, 4})));
  all.push_back(
      Catalogue(CatalogueKind::Audio, AudioFile(), Fixed("Audiokazety"),
                ListOf<AudioRecord>(
                    {"Autor", "Název"},
                    [](int track) { return Fixed(track <= 10 ? "Strana A" : "Strana B"); },
                    [](int track) { return (track - 1) % 10 + 1; })));
  all.push_back(Catalogue(CatalogueKind::Cd, CdFile(), Fixed("CD"),
                          ListOf<CdRecord>(
                              {"Název", "Typ záznamu"}, [](int) { return Fixed("Skladba"); },
                              [](int t) { return t; })));
  all.push_back(Catalogue(CatalogueKind::Disk, DiskFile(), Fixed("Diskety"),
                          GridOf<DiskPage>({"Číslo diskety", "Název", "Obsah"}, {1, 2})));
  all.push_back(
      Catalogue(CatalogueKind::Notes, NotesFile(), Fixed("Poznámky"), FieldsOf<NotesPage>([](int) {
                  FieldInfo field;
                  field.column = Fixed("Text");
                  return field;
                })));
  all.push_back(
      Catalogue(CatalogueKind::Lending, LoanFile(), Fixed("Půjčovna"),
                ListOf<LoanRecord>(
                    {"Název půjčovny", "Datum vypůjčky", "Termín vrácení"},
                    [](int) { return Fixed("Vypůjčený titul"); }, [](int t) { return t; })));
  return all;
}

}  // namespace records
