// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/intake/intake.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "records/codepage.h"
#include "records/file_calls.h"
#include "records/fixed_record.h"
#include "records/new_file.h"
#include "records/record_run.h"
#include "records/text_match.h"
#include "tools/csv/csv_rows.h"
#include "tools/intake/seen_keys.h"

namespace intake {

namespace {

using records::CatalogueKind;
using records::CatalogueSchema;

// Records written to a catalogue at once.
constexpr int kBatch = 256;

records::RecordFile& FileOf(records::CatalogueFiles& files, const Target& target) {
  switch (target.schema->kind) {
    case CatalogueKind::BookSection:
      return files.bookSection(target.section);
    case CatalogueKind::Video:
      return files.video();
    case CatalogueKind::Audio:
      return files.audio();
    case CatalogueKind::Cd:
      return files.cds();
    case CatalogueKind::Disk:
      return files.disks();
    case CatalogueKind::Notes:
      return files.notes();
    case CatalogueKind::Lending:
      return files.loans();
  }
  return files.bookSection(1);
}

// Music on a cassette, on a CD, or neither said.
const CatalogueSchema* MusicBy(const QString& medium, const CatalogueSchema* otherwise) {
  const QString folded = FoldName(medium);
  const QStringList words = folded.split(u' ', Qt::SkipEmptyParts);
  if (folded.contains(QLatin1String("cass")) || folded.contains(QLatin1String("kazet")) ||
      words.contains(QLatin1String("mc")))
    return &records::kAudioCassettes;
  if (words.contains(QLatin1String("cd")) || folded.contains(QLatin1String("compact disc")))
    return &records::kCds;
  return otherwise;
}

// The character the code page holds nearest to one it cannot: the letter without its
// diacritics, else "?".
QChar Nearest(QChar c) {
  const QString parts = QString(c).normalized(QString::NormalizationForm_D);
  if (!parts.isEmpty() && records::ByteOfCharacter(parts[0]) >= 0 && parts[0] != c) return parts[0];
  return u'?';
}

bool Encodable(QStringView text) {
  for (const QChar c : text)
    if (records::ByteOfCharacter(c) < 0) return false;
  return true;
}

QString Replaced(QStringView text) {
  QString out;
  for (const QChar c : text) out += records::ByteOfCharacter(c) >= 0 ? c : Nearest(c);
  return out;
}

// Authors joined: "Čapek K., Čapek J."; a name that holds a comma itself (a sort form, "Čapek,
// Karel") is kept as written, the names then joined by semicolons.
QString Joined(const QStringList& names) {
  const bool commas = std::any_of(names.begin(), names.end(),
                                  [](const QString& name) { return name.contains(u','); });
  return names.join(commas ? QStringLiteral("; ") : QStringLiteral(", "));
}

// The folded key of an author and a title, as the search compares texts.
QByteArray KeyOf(QStringView author, QStringView title) {
  static const records::TextMatcher plain(u"a");
  const QByteArray bytes = records::EncodeText(author.trimmed().toString().simplified()) + '\x1f' +
                           records::EncodeText(title.trimmed().toString().simplified());
  QByteArray folded(bytes.size(), '\0');
  plain.fold(bytes, folded.data());
  return folded;
}

// Where the author and the title stand in a row of the catalogue (-1: none).
struct KeyFields {
  int author = -1;
  int title = -1;
};

KeyFields KeyFieldsOf(const CatalogueSchema& schema) {
  KeyFields key;
  if (schema.kind == CatalogueKind::Lending || schema.kind == CatalogueKind::Notes) return key;
  int k = 0;
  for (const records::FieldRun& run : schema.runs) {
    if (run.lines == 1 && (FieldFor(schema, Meaning::Author) == &run)) key.author = k;
    if (run.lines == 1 && (FieldFor(schema, Meaning::Title) == &run)) key.title = k;
    k += run.lines;
  }
  return key;
}

// The fields of one row of a catalogue: a page's row, or a whole item.
int RowFields(const CatalogueSchema& schema) {
  return FieldCount(schema) / schema.rows;
}

// Everything one walk over the source decides, for the preview and for the writing alike.
class Walk {
 public:
  Walk(Source& source, records::CatalogueFiles& files, const Choices& choices, Preview& preview)
      : source_(source), files_(files), choices_(choices), preview_(preview) {}
  // A file the walk opened only to read it is closed again: a window that only looked leaves
  // every file as it found it.
  ~Walk() {
    for (records::RecordFile* file : opened_) file->CloseRecordFile();
  }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  // The file of the target, open at least for reading.
  records::RecordFile& readable(const Target& target) {
    records::RecordFile& file = FileOf(files_, target);
    if (!file.isOpen()) {
      (void)file.openForReading();
      if (file.isOpen()) opened_.push_back(&file);
    }
    return file;
  }

  // Maps the columns, reads the catalogues' keys; false with the preview's problem set.
  bool prepare() {
    preview_.format = source_.format();
    preview_.columns = source_.columns();
    for (const auto& [column, field] : choices_.map) {
      auto found =
          std::find_if(preview_.columns.begin(), preview_.columns.end(),
                       [&](const Column& c) { return FoldName(c.name) == FoldName(column); });
      if (found == preview_.columns.end()) {
        preview_.problem = QStringLiteral("Zdroj nemá sloupec „%1“.").arg(column);
        return false;
      }
      const Meaning meaning = MeaningOfField(field);
      if (meaning == Meaning::Unknown) {
        preview_.problem = QStringLiteral("Pole „%1“ žádný katalog nemá.").arg(field);
        return false;
      }
      found->meaning = meaning;
    }
    QStringList unknown;
    for (const Column& column : preview_.columns)
      if (column.meaning == Meaning::Unknown) unknown << QStringLiteral("„%1“").arg(column.name);
    if (!unknown.isEmpty()) {
      preview_.problem = QStringLiteral(
                             "Nevím, kam patří sloupce %1; určete je (--map SLOUPEC=POLE, "
                             "prázdné pole sloupec vynechá).")
                             .arg(unknown.join(QStringLiteral(", ")));
      return false;
    }
    return true;
  }

  // The target of an item.
  Target targetOf(const Item& item) const {
    switch (item.kind) {
      case ItemKind::Loan:
        return {&records::kLoans, 0};
      case ItemKind::Film:
        return {&records::kVideoCassettes, 0};
      case ItemKind::Disk:
        return {&records::kDiskettes, 0};
      case ItemKind::Music: {
        const int medium = source_.mediumColumn();
        const CatalogueSchema* fallback = choices_.target.schema->kind == CatalogueKind::Audio ||
                                                  choices_.target.schema->kind == CatalogueKind::Cd
                                              ? choices_.target.schema
                                              : choices_.music;
        return {MusicBy(medium >= 0 ? item.cells.value(medium) : QString(), fallback), 0};
      }
      case ItemKind::Book:
        break;
    }
    return choices_.target.schema->kind == CatalogueKind::BookSection ? choices_.target : Target{};
  }

  struct Row {
    Target target;
    QStringList fields;  // of the row, in record order
    int page = 0;
    int row = 0;
  };

  // The row an item gives, its notes filed; false when it is left out.
  bool rowOf(const Item& item, Row& row) {
    row.target = targetOf(item);
    const CatalogueSchema& schema = *row.target.schema;
    const int count = RowFields(schema);
    row.fields = QStringList(count, QString());
    std::vector<QStringList> authors(static_cast<size_t>(count));
    struct Over {
      QString field;
      QString text;
    };
    std::vector<Over> over;  // values beyond the last line of a run
    for (size_t c = 0; c < preview_.columns.size(); ++c) {
      const QString cell = item.cells.value(qsizetype(c)).trimmed();
      if (cell.isEmpty()) continue;
      const Meaning meaning = preview_.columns[c].meaning;
      const records::FieldRun* run = FieldFor(schema, meaning);
      if (run == nullptr) continue;
      int first = 0;
      for (const records::FieldRun& r : schema.runs) {
        if (&r == run) break;
        first += r.lines;
      }
      QStringList values = cell.split(u'\n', Qt::SkipEmptyParts);
      for (QString& value : values) value = value.trimmed();
      if (run->lines > 1) {
        // A list of tracks or titles fills the lines of its run and of the runs behind it that
        // hold the same (side B behind side A).
        int k = first;
        while (k < count && !row.fields[k].isEmpty()) ++k;
        for (const QString& value : values) {
          if (k < count) {
            row.fields[k++] = value;
          } else {
            over.push_back({records::FieldOf(schema, count).column, value});
          }
        }
      } else if (meaning == Meaning::Author) {
        authors[size_t(first)] << values;
      } else if (row.fields[first].isEmpty()) {
        row.fields[first] = values.join(QStringLiteral(", "));
      }
    }
    for (int k = 0; k < count; ++k)
      if (!authors[size_t(k)].isEmpty()) row.fields[k] = Joined(authors[size_t(k)]);

    bool anyText = false;
    for (const QString& field : row.fields) anyText = anyText || !field.isEmpty();
    if (!anyText) return false;

    const Placement place = nextPlace(row.target, false);
    bool tooLong = false;
    std::vector<TextNote> notes;
    for (int k = 0; k < count; ++k) {
      QString& text = row.fields[k];
      if (text.isEmpty()) continue;
      records::FieldInfo info = records::FieldOf(schema, k);
      if (schema.rows > 1) info.name = info.column;
      if (!Encodable(text)) {
        TextNote note{item.line,  info.name, text, Replaced(text), row.target.fileName(),
                      place.page, place.row};
        preview_.unencodable.push_back(note);
        text = choices_.replace ? note.written : records::KeepEncodable(text);
      }
      if (text.size() > info.width) {
        tooLong = true;
        notes.push_back({item.line, info.name, text, text.left(info.width), row.target.fileName(),
                         place.page, place.row});
        text = text.left(info.width);
      }
    }
    for (const Over& extra : over) {
      tooLong = true;
      notes.push_back({item.line, QStringLiteral("%1 (nad %2)").arg(extra.field).arg(count),
                       extra.text, QString(), row.target.fileName(), place.page, place.row});
    }

    const KeyFields keyFields = KeyFieldsOf(schema);
    bool duplicate = false;
    if (keyFields.title >= 0 && !row.fields[keyFields.title].trimmed().isEmpty()) {
      const QString author = keyFields.author >= 0 ? row.fields[keyFields.author] : QString();
      const QByteArray key = KeyOf(author, row.fields[keyFields.title]);
      Keys& keys = keysOf(row.target);
      const size_t hash = qHash(key);
      if (keys.existing.contains(hash)) {
        duplicate = true;
        preview_.duplicates.push_back(
            {item.line, author, row.fields[keyFields.title], 0, row.target.fileName()});
      } else if (const int first = keys.seen.firstLineOrAdd(hash, item.line); first > 0) {
        duplicate = true;
        preview_.duplicates.push_back(
            {item.line, author, row.fields[keyFields.title], first, row.target.fileName()});
      }
    }
    const bool leftOut = (duplicate && !choices_.keepDuplicates) ||
                         (tooLong && choices_.tooLong == Choices::TooLong::LeaveOut);
    for (TextNote& note : notes) {
      if (leftOut) note.page = note.row = 0;
      preview_.tooLong.push_back(note);
    }
    if (leftOut) {
      for (TextNote& note : preview_.unencodable)
        if (note.line == item.line) note.page = note.row = 0;
      ++preview_.leftOut;
      return false;
    }
    const Placement placed = nextPlace(row.target, true);
    row.page = placed.page;
    row.row = placed.row;
    return true;
  }

  struct Placement {
    int page = 0;
    int row = 0;
  };

  Addition& additionOf(const Target& target) {
    for (Addition& addition : preview_.additions)
      if (addition.target == target) return addition;
    Addition addition;
    addition.target = target;
    addition.firstRecord = readable(target).RecordCount() + 1;
    preview_.additions.push_back(addition);
    return preview_.additions.back();
  }

  // Where the next row of the target goes; `take` takes the place.
  Placement nextPlace(const Target& target, bool take) {
    Addition& addition = additionOf(target);
    const int rows = target.schema->rows;
    const int index = addition.rows;
    if (take) {
      ++addition.rows;
      addition.records = (addition.rows + rows - 1) / rows;
    }
    return {addition.firstRecord + index / rows, rows > 1 ? index % rows + 1 : 0};
  }

  // The catalogue's keys, sorted and packed: a catalogue of 32 767 pages of ten rows takes 2 MB
  // so. The source's keys, with the row each came from.
  struct Keys {
    CatalogueKeys existing;
    SeenKeys seen;
  };

  // The keys of the rows the catalogue holds, read once.
  Keys& keysOf(const Target& target) {
    for (auto& [t, keys] : keys_)
      if (t == target) return *keys;
    keys_.emplace_back(target, std::make_unique<Keys>());
    Keys& keys = *keys_.back().second;
    records::RecordFile& file = readable(target);
    const KeyFields fields = KeyFieldsOf(*target.schema);
    const std::unique_ptr<records::FixedRecord> record =
        std::make_unique<records::FixedRecord>(*target.schema);
    const int perRow = RowFields(*target.schema);
    constexpr int kRead = 512;
    keys.existing.reserve(size_t(file.RecordCount()) * size_t(target.schema->rows));
    for (int first = 1; first <= file.RecordCount(); first += kRead) {
      QByteArray bytes;
      if (!file.readRecords(first, kRead, bytes).ok()) break;
      for (qsizetype at = 0; at + record->length() <= bytes.size(); at += record->length()) {
        record->setBytes(QByteArrayView(bytes).sliced(at, record->length()));
        for (int r = 0; r < target.schema->rows; ++r) {
          const QString title = record->shownField(r * perRow + fields.title, true).trimmed();
          if (title.isEmpty()) continue;
          const QString author =
              fields.author >= 0 ? record->shownField(r * perRow + fields.author, true) : QString();
          keys.existing.add(qHash(KeyOf(author, title)));
        }
      }
    }
    keys.existing.seal();
    return keys;
  }

  Source& source_;
  records::CatalogueFiles& files_;
  const Choices& choices_;
  Preview& preview_;
  std::vector<std::pair<Target, std::unique_ptr<Keys>>> keys_;
  std::vector<records::RecordFile*> opened_;
};

}  // namespace

QString Target::fileName() const {
  return QString::fromUtf8(
      schema->files[schema->kind == CatalogueKind::BookSection ? size_t(section - 1) : 0]);
}

bool TargetNamed(const QString& name, Target& target) {
  const QString lower = name.toLower();
  for (int section = 1; section <= 5; ++section)
    if (lower == QStringLiteral("kniho%1").arg(section)) {
      target = {&records::kBookSections, section};
      return true;
    }
  const std::pair<const char*, const CatalogueSchema*> names[] = {
      {"video", &records::kVideoCassettes},
      {"audio", &records::kAudioCassettes},
      {"cd", &records::kCds},
      {"disk", &records::kDiskettes},
      {"pujc", &records::kLoans}};
  for (const auto& [n, schema] : names)
    if (lower == QLatin1String(n)) {
      target = {schema, 0};
      return true;
    }
  return false;
}

QString Preview::refusal() const {
  if (!problem.isEmpty()) return problem;
  QStringList why;
  if (!cut && std::any_of(tooLong.begin(), tooLong.end(),
                          [](const TextNote& note) { return note.page > 0; }))
    why << QStringLiteral("%1 se nevejde do svého pole (zkrátit: --cut)")
               .arg(csv::CountOf(qsizetype(tooLong.size()), "text", "texty", "textů"));
  if (!replaced && std::any_of(unencodable.begin(), unencodable.end(),
                               [](const TextNote& note) { return note.page > 0; }))
    why << QStringLiteral("%1 má znaky, které kódování Windows-1250 neumí (nahradit: --replace)")
               .arg(csv::CountOf(qsizetype(unencodable.size()), "text", "texty", "textů"));
  return why.join(QStringLiteral("; "));
}

namespace {

ItemKind KindOfTarget(const Target& target) {
  switch (target.schema->kind) {
    case CatalogueKind::Video:
      return ItemKind::Film;
    case CatalogueKind::Audio:
    case CatalogueKind::Cd:
      return ItemKind::Music;
    case CatalogueKind::Disk:
      return ItemKind::Disk;
    case CatalogueKind::Lending:
      return ItemKind::Loan;
    default:
      return ItemKind::Book;
  }
}

}  // namespace

namespace {

// The preview, every row it takes handed to `onRow` besides.
Preview Look(Source& source, records::CatalogueFiles& files, const Choices& choices,
             const std::function<void(const Walk::Row&)>& onRow) {
  Preview preview;
  if (!source.namesItsFields()) source.setKind(KindOfTarget(choices.target));
  Walk walk(source, files, choices, preview);
  if (!walk.prepare()) return preview;
  const QString problem = source.read([&](const Item& item) {
    ++preview.items;
    Walk::Row row;
    if (walk.rowOf(item, row) && onRow) onRow(row);
    return true;
  });
  if (!problem.isEmpty()) preview.problem = problem;
  preview.cut = choices.tooLong == Choices::TooLong::Cut;
  preview.replaced = choices.replace;
  return preview;
}

}  // namespace

Preview PreviewIntake(Source& source, records::CatalogueFiles& files, const Choices& choices) {
  return Look(source, files, choices, nullptr);
}

namespace {

// The report of the cut texts: every text whole, what went into the field, and where.
QByteArray ReportOf(const Preview& preview) {
  QByteArray bytes =
      "\xEF\xBB\xBF" +
      csv::CsvLine({QStringLiteral("Řádek zdroje"), QStringLiteral("Pole"),
                    QStringLiteral("Celý text"), QStringLiteral("Zapsáno"),
                    QStringLiteral("Katalog"), QStringLiteral("Strana"), QStringLiteral("Řádek")});
  for (const TextNote& note : preview.tooLong) {
    if (note.page == 0) continue;
    bytes += csv::CsvLine({QString::number(note.line), note.field, note.text, note.written,
                           note.fileName, QString::number(note.page),
                           note.row > 0 ? QString::number(note.row) : QString()});
  }
  return bytes;
}

// The records of one catalogue as its rows make them, in order: each whole record is handed on.
struct RecordMaker {
  explicit RecordMaker(const Target& t)
      : target(t), record(std::make_unique<records::FixedRecord>(*t.schema)) {}
  // Puts the row into the record; a record filled is handed to `onRecord`.
  template <typename OnRecord>
  void add(const QStringList& fields, OnRecord&& onRecord) {
    const int perRow = RowFields(*target.schema);
    for (int k = 0; k < perRow; ++k) record->setField(rowInRecord * perRow + k, fields[k]);
    if (++rowInRecord == target.schema->rows) finish(onRecord);
  }
  // Hands on a record partly filled.
  template <typename OnRecord>
  void finish(OnRecord&& onRecord) {
    if (rowInRecord == 0) return;
    onRecord(QByteArrayView(record->bytes()));
    record->clear();
    rowInRecord = 0;
  }
  Target target;
  std::unique_ptr<records::FixedRecord> record;
  int rowInRecord = 0;
};

// The SHA-256 of the records that the rows give, by catalogue.
struct RecordChecksums {
  struct Part {
    explicit Part(const Target& target) : maker(target) {}
    RecordMaker maker;
    QCryptographicHash hash{QCryptographicHash::Sha256};
  };
  std::vector<std::unique_ptr<Part>> parts;
  Part* partOf(const Target& target) {
    for (const std::unique_ptr<Part>& part : parts)
      if (part->maker.target == target) return part.get();
    return nullptr;
  }
  void add(const Walk::Row& row) {
    Part* part = partOf(row.target);
    if (part == nullptr) part = parts.emplace_back(std::make_unique<Part>(row.target)).get();
    part->maker.add(row.fields, [&](QByteArrayView bytes) { part->hash.addData(bytes); });
  }
  QByteArray result(const Target& target) {
    Part* part = partOf(target);
    if (part == nullptr) return records::AppendJournal::ChecksumOf({});
    part->maker.finish([&](QByteArrayView bytes) { part->hash.addData(bytes); });
    return part->hash.result();
  }
};

// The new records of one catalogue as they are written, a batch at a time.
struct Run {
  explicit Run(const Target& t, records::RecordFile& f) : maker(t), file(&f) {}
  RecordMaker maker;
  records::RecordFile* file;
  QCryptographicHash written{QCryptographicHash::Sha256};  // of the records the run wrote
  QByteArray pending;
  qint64 planned = 0;  // the bytes the run's journal was told
  qint64 bytes = 0;
  bool wasOpen = false;  // as a screen keeps it, for writing or for reading only
  bool wasReadOnly = false;
};

}  // namespace

Outcome AddIntake(Source& source, records::CatalogueFiles& files, const Choices& choices,
                  const QString& sourcePath, const std::function<void(const PlacedRow&)>& dryRun) {
  Outcome outcome;
  // The first reading: the preview, and the checksum of the records each catalogue gets, which
  // the run's journal keeps.
  RecordChecksums planned;
  const Preview preview = Look(source, files, choices, [&](const Walk::Row& row) {
    if (!dryRun) planned.add(row);
  });
  if (const QString why = preview.refusal(); !why.isEmpty()) {
    outcome.problem = why;
    return outcome;
  }
  Preview again;
  Walk walk(source, files, choices, again);
  if (!walk.prepare()) {
    outcome.problem = again.problem;
    return outcome;
  }
  std::vector<std::unique_ptr<Run>> runs;
  records::RecordRun recordRun;
  records::FileStatus failed;
  auto runOf = [&](const Target& target) -> Run* {
    for (const std::unique_ptr<Run>& run : runs)
      if (run->maker.target == target) return run.get();
    return nullptr;
  };
  auto flush = [&](Run& run) {
    if (run.pending.isEmpty() || !failed.ok()) return;
    run.bytes += run.pending.size();
    // The source read again gives more than the first reading: written into no run.
    failed = run.bytes > run.planned ? records::FileStatus::Failure(
                                           records::FileStatus::Problem::FileChanged, sourcePath)
                                     : run.file->appendRecords(run.pending);
    run.pending.clear();
  };
  if (!dryRun) {
    // Every catalogue's part is taken into the one run before any is written.
    for (const Addition& addition : preview.additions) {
      if (addition.records == 0) continue;
      records::RecordFile& file = FileOf(files, addition.target);
      runs.push_back(std::make_unique<Run>(addition.target, file));
      Run& run = *runs.back();
      run.wasOpen = file.isOpen();
      run.wasReadOnly = file.isReadOnly();
      run.planned = qint64(addition.records) * file.recordLength();
      if (!file.isOpen() || file.isReadOnly()) failed = file.OpenRecordFile();
      if (failed.ok() && file.RecordCount() + 1 != addition.firstRecord)
        failed =
            records::FileStatus::Failure(records::FileStatus::Problem::FileChanged, file.fileName())
                .with({QString::number(addition.firstRecord - 1),
                       QString::number(file.RecordCount())});
      if (failed.ok())
        failed = recordRun.add(file, addition.records, planned.result(addition.target));
      if (!failed.ok()) break;
    }
    if (failed.ok()) failed = recordRun.begin();
  }
  const QFileInfo reportInfo(ReportPathFor(sourcePath));
  records::NewFile report(reportInfo.absolutePath(), reportInfo.fileName(),
                          records::Placing::ReplaceOwn, 0666);
  const bool reporting = !dryRun && failed.ok() &&
                         std::any_of(preview.tooLong.begin(), preview.tooLong.end(),
                                     [](const TextNote& note) { return note.page > 0; });
  if (reporting) {
    failed = report.create();
    if (failed.ok()) failed = report.write(ReportOf(preview));
  }
  // The second reading writes, and gives the same records again or stops the run.
  QString readProblem;
  if (failed.ok()) {
    readProblem = source.read([&](const Item& item) {
      Walk::Row row;
      if (!walk.rowOf(item, row)) return true;
      if (dryRun) {
        dryRun({row.target.fileName(), row.page, row.row, row.fields});
        return true;
      }
      Run* run = runOf(row.target);
      if (run == nullptr) {
        failed =
            records::FileStatus::Failure(records::FileStatus::Problem::FileChanged, sourcePath);
        return false;
      }
      run->maker.add(row.fields, [&](QByteArrayView bytes) {
        run->written.addData(bytes);
        run->pending += bytes;
        if (run->pending.size() >= kBatch * run->file->recordLength()) flush(*run);
      });
      return failed.ok();
    });
  }
  if (!dryRun) {
    for (const std::unique_ptr<Run>& run : runs) {
      run->maker.finish([&](QByteArrayView bytes) {
        run->written.addData(bytes);
        run->pending += bytes;
      });
      flush(*run);
      if (failed.ok() && readProblem.isEmpty() &&
          (run->bytes != run->planned ||
           run->written.result() != planned.result(run->maker.target)))
        readProblem = QStringLiteral("Zdroj „%1“ se během přidávání změnil; nic se nepřidalo.")
                          .arg(QFileInfo(sourcePath).fileName());
    }
    // The report in place, then every catalogue's records on the disk and the journal let go.
    bool reportInPlace = false;
    if (failed.ok() && readProblem.isEmpty() && reporting) {
      failed = report.place();
      reportInPlace = failed.ok();
    }
    if (failed.ok() && readProblem.isEmpty()) failed = recordRun.finish();
    if (!failed.ok() || !readProblem.isEmpty()) {
      (void)recordRun.abandon();
      report.discard();
      if (reportInPlace)
        records::os::RemoveEntry(QFile::encodeName(ReportPathFor(sourcePath)).constData());
    }
  }
  outcome.ok = failed.ok() && readProblem.isEmpty();
  // Each file as it was kept before: closed, or open for reading only (the lending register
  // watching its loans from behind the main window). A file that a failed add made, and left
  // empty, goes again.
  QStringList left;
  for (const std::unique_ptr<Run>& run : runs) {
    if (!run->wasOpen && !outcome.ok) {
      if (!run->file->closeRemovingIfCreatedEmpty())
        left << QStringLiteral("„%1“").arg(run->file->fileName());
    } else if (!run->wasOpen) {
      run->file->CloseRecordFile();
    } else if (run->wasReadOnly) {
      (void)run->file->openForReading();
    }
  }
  outcome.problem = !readProblem.isEmpty() ? readProblem
                    : failed.ok()          ? QString()
                                           : failed.message();
  if (!left.isEmpty())
    outcome.problem += QStringLiteral(
                           " Soubor %1 založený pro přidávání zůstal ve složce (není prázdný, "
                           "je pod jeho jménem jiný soubor, nebo ho nešlo odstranit).")
                           .arg(left.join(QStringLiteral(", ")));
  if (outcome.ok && reporting) outcome.report = ReportPathFor(sourcePath);
  return outcome;
}

QString PlaceText(const TextNote& note) {
  if (note.page == 0) return QStringLiteral("řádek se vynechává");
  return note.row > 0 ? QStringLiteral("%1, strana %2, řádek %3")
                            .arg(note.fileName)
                            .arg(note.page)
                            .arg(note.row)
                      : QStringLiteral("%1, záznam %2").arg(note.fileName).arg(note.page);
}

QString DuplicateText(const Duplicate& duplicate) {
  const QString item = duplicate.author.isEmpty()
                           ? duplicate.title
                           : QStringLiteral("%1 – %2").arg(duplicate.author, duplicate.title);
  return duplicate.firstLine > 0
             ? QStringLiteral("%1 už je na řádku %2 zdroje").arg(item).arg(duplicate.firstLine)
             : QStringLiteral("%1 už je v %2").arg(item, duplicate.fileName);
}

QString ReportPathFor(const QString& sourcePath) {
  const QFileInfo info(sourcePath);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral("-zkracene.csv"));
}

}  // namespace intake
