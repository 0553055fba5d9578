// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/csv/workbook_reader.h"

#include <fcntl.h>

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <cerrno>
#include <cmath>
#include <functional>

#include "backups/archive_opening.h"
#include "backups/zip_calls.h"
#include "records/file_calls.h"
#include "records/file_status.h"
#include "tools/csv/csv_rows.h"
#include "tools/csv/workbook_writer.h"

namespace csv {

namespace {

constexpr qsizetype kChunk = 64 * 1024;
constexpr qint64 kLongestRow = 4 << 20;            // bytes of a sheet's XML for one row
constexpr qint64 kSharedStringsMemory = 24 << 20;  // bytes that the shared strings may take
constexpr qsizetype kSharedStringLength = 32767;   // the most a spreadsheet's cell holds

// One file of the archive as XML, decompressed a piece at a time as the reader asks for it.
class ZipXml {
 public:
  // `zip` is open, so libzip is loaded.
  ZipXml(zip_t* zip, const QString& entry) : libzip_(*backups::Zip()) {
    file_ = libzip_.zip_fopen(zip, entry.toUtf8().constData(), 0);
  }
  ~ZipXml() {
    if (file_ != nullptr) libzip_.zip_fclose(file_);
  }
  bool opened() const { return file_ != nullptr; }
  QXmlStreamReader& xml() { return xml_; }
  qint64 fed() const { return fed_; }
  bool damaged() const { return damaged_; }
  bool tooLong() const { return tooLong_; }  // damaged by a token without end

  // The next token; EndDocument at the end, Invalid when the XML or the archive is damaged.
  // A token longer than kLongestRow (a text or an attribute without end) is damage too: the
  // reader would keep it whole.
  QXmlStreamReader::TokenType next() {
    qint64 forToken = 0;
    for (;;) {
      const QXmlStreamReader::TokenType token = xml_.readNext();
      if (token != QXmlStreamReader::Invalid ||
          xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return token == QXmlStreamReader::Invalid ? fail() : token;
      if (forToken > kLongestRow) {
        tooLong_ = true;
        return fail();
      }
      QByteArray bytes(kChunk, Qt::Uninitialized);
      const zip_int64_t got = libzip_.zip_fread(file_, bytes.data(), zip_uint64_t(bytes.size()));
      if (got <= 0) return fail();
      bytes.truncate(qsizetype(got));
      fed_ += got;
      forToken += got;
      xml_.addData(bytes);
    }
  }

 private:
  QXmlStreamReader::TokenType fail() {
    damaged_ = true;
    return QXmlStreamReader::Invalid;
  }
  const backups::ZipCalls& libzip_;
  zip_file_t* file_ = nullptr;
  QXmlStreamReader xml_;
  qint64 fed_ = 0;
  bool damaged_ = false;
  bool tooLong_ = false;
};

// The text of an element: of a value (<v>) its own text; of a string item (<si>, <is>) its <t>
// elements, also inside runs (<r>), but not those of phonetic hints (<rPh>). Reads up to the
// element's end tag; false when it is longer than `longest` or the XML is damaged.
bool ReadText(ZipXml& in, qsizetype longest, QString& text) {
  text.clear();
  int depth = 1;
  int inText = in.xml().name() == u"v" ? 1 : 0;
  int inHint = 0;
  while (depth > 0) {
    switch (in.next()) {
      case QXmlStreamReader::StartElement:
        ++depth;
        if (in.xml().name() == u"t" && inHint == 0) inText = depth;
        if (in.xml().name() == u"rPh") inHint = depth;
        break;
      case QXmlStreamReader::EndElement:
        if (inText == depth) inText = 0;
        if (inHint == depth) inHint = 0;
        --depth;
        break;
      case QXmlStreamReader::Characters:
        if (inText > 0) text += in.xml().text();
        if (text.size() > longest) return false;
        break;
      case QXmlStreamReader::Invalid:
      case QXmlStreamReader::EndDocument:
        return false;
      default:
        break;
    }
  }
  text = TextOfWorkbook(text);
  return true;
}

// The column of a cell reference ("C7" → 2); -1 when it is none.
int ColumnOf(QStringView reference) {
  int column = 0;
  qsizetype i = 0;
  for (; i < reference.size() && reference[i] >= u'A' && reference[i] <= u'Z'; ++i) {
    column = column * 26 + (reference[i].unicode() - u'A' + 1);
    if (column > 16384) return -1;
  }
  return i == 0 ? -1 : column - 1;
}

// The target of a relationship, as a path in the archive.
QString ArchivePath(const QString& target) {
  if (target.startsWith(u'/')) return target.mid(1);
  return QStringLiteral("xl/") + target;
}

// Why the library could not open or read the file: the system's own answer when it gives one.
QString WhyNotRead(const QString& path) {
  const int fd = records::os::Open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  const int error = fd < 0 ? errno : EIO;
  if (fd >= 0) records::os::Close(fd);
  return records::FileStatus::Failure(records::FileStatus::Problem::NotRead, path, error).message();
}

}  // namespace

QString ShownNumber(const QString& value) {
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok || !std::isfinite(number)) return value;
  if (number == std::floor(number) && std::fabs(number) < 1e15)
    return QString::number(qint64(number));
  return QString::number(number, 'g', 15).replace(u'.', u',');
}

WorkbookReader::WorkbookReader(const QString& path) : path_(path) {
  // Another user's link is refused as every file's is (records/link_rule.h).
  const backups::ArchiveOpening archive = backups::OpenArchiveForReading(path, 0);
  switch (archive.outcome) {
    case backups::ArchiveOpening::Outcome::NotOpened:
      problem_ = archive.opened.problem() == records::FileStatus::Problem::ForeignLink
                     ? archive.opened.message()
                     : WhyNotRead(path);
      return;
    case backups::ArchiveOpening::Outcome::NoLibrary:
      problem_ =
          QStringLiteral("Sešit „%1“ nelze přečíst: %2.").arg(path, backups::MissingZipLibrary());
      return;
    case backups::ArchiveOpening::Outcome::NotAnArchive:
      problem_ =
          archive.zipError == ZIP_ER_OPEN || archive.zipError == ZIP_ER_READ
              ? WhyNotRead(path)
              : QStringLiteral("Soubor „%1“ není sešit .xlsx (nebo je poškozený).").arg(path);
      return;
    case backups::ArchiveOpening::Outcome::Open:
      break;
  }
  zip_ = archive.zip;
  readSheetNames();
  if (problem_.isEmpty()) readSharedStrings();
}

WorkbookReader::~WorkbookReader() {
  if (zip_ != nullptr) backups::Zip()->zip_discard(zip_);
}

void WorkbookReader::readSheetNames() {
  QHash<QString, QString> targets;  // by relationship id
  {
    ZipXml rels(zip_, QStringLiteral("xl/_rels/workbook.xml.rels"));
    while (rels.opened() && !rels.damaged() && rels.next() != QXmlStreamReader::EndDocument)
      if (rels.xml().isStartElement() && rels.xml().name() == u"Relationship") {
        const QXmlStreamAttributes attributes = rels.xml().attributes();
        targets[attributes.value(QLatin1String("Id")).toString()] =
            ArchivePath(attributes.value(QLatin1String("Target")).toString());
      }
  }
  ZipXml workbook(zip_, QStringLiteral("xl/workbook.xml"));
  while (workbook.opened() && !workbook.damaged() &&
         workbook.next() != QXmlStreamReader::EndDocument)
    if (workbook.xml().isStartElement() && workbook.xml().name() == u"sheet") {
      const QXmlStreamAttributes attributes = workbook.xml().attributes();
      for (const QXmlStreamAttribute& attribute : attributes)
        if (attribute.name() == u"id" && targets.contains(attribute.value().toString())) {
          const QString sheet = attributes.value(QLatin1String("name")).toString();
          sheets_[sheet] = targets[attribute.value().toString()];
          order_ << sheet;
        }
    }
  if (!workbook.opened() || workbook.damaged())
    problem_ = QStringLiteral("Soubor „%1“ není sešit .xlsx (nebo je poškozený).").arg(path_);
}

void WorkbookReader::readSharedStrings() {
  ZipXml in(zip_, QStringLiteral("xl/sharedStrings.xml"));
  if (!in.opened()) return;  // a workbook of inline strings only
  while (!in.damaged() && in.next() != QXmlStreamReader::EndDocument) {
    if (!in.xml().isStartElement() || in.xml().name() != u"si") continue;
    QString text;
    // All of them in one text, each known by where it ends.
    if (!ReadText(in, kSharedStringLength, text) ||
        (sharedText_.size() + text.size()) * qint64(sizeof(QChar)) +
                qint64(sharedEnds_.size() + 1) * qint64(sizeof(qsizetype)) >
            kSharedStringsMemory) {
      problem_ = QStringLiteral("Sešit „%1“ má poškozené nebo příliš dlouhé texty.").arg(path_);
      return;
    }
    sharedText_ += text;
    sharedEnds_.push_back(sharedText_.size());
  }
  if (in.damaged()) problem_ = QStringLiteral("Sešit „%1“ je poškozený.").arg(path_);
}

ReadOutcome WorkbookReader::readSheet(const QString& name, const Catalogue& catalogue,
                                      TableBuilder& builder) {
  const QString where = QStringLiteral("%1, list %2").arg(QFileInfo(path_).fileName(), name);
  bool building = true;
  const QString problem = readRows(name, int(catalogue.header().size()), catalogue.longestCell(),
                                   [&](int line, const QStringList& cells) {
                                     building = builder.row(line, cells);
                                     return building;
                                   });
  if (!building) {
    if (builder.problem().isEmpty()) return {false, {}};
    return {false, QStringLiteral("%1, %2.").arg(where, builder.problem())};
  }
  if (!problem.isEmpty()) return {false, problem};
  if (!builder.finish()) {
    if (builder.problem().isEmpty()) return {false, {}};
    return {false, QStringLiteral("%1, %2.").arg(where, builder.problem())};
  }
  return {true, {}};
}

QString WorkbookReader::readRows(const QString& name, int columns, qsizetype longest,
                                 const std::function<bool(int, const QStringList&)>& onRow) {
  const QString where = QStringLiteral("%1, list %2").arg(QFileInfo(path_).fileName(), name);
  auto refused = [&](int line, const QString& why) {
    return QStringLiteral("%1, řádek %2: %3.").arg(where).arg(line).arg(why);
  };
  ZipXml in(zip_, sheets_.value(name));
  if (!in.opened()) return QStringLiteral("%1: list nelze přečíst.").arg(where);
  QStringList cells;
  int line = 0;
  int column = -1;
  QString type;
  QString value;
  bool anyText = false;
  bool inRow = false;
  qint64 rowStart = 0;
  auto damaged = [&] {
    return refused(line, in.damaged() && !in.tooLong()
                             ? QStringLiteral("list je poškozený")
                             : QStringLiteral("řádek listu je příliš dlouhý"));
  };
  while (in.next() != QXmlStreamReader::EndDocument) {
    if (in.fed() - rowStart > kLongestRow || in.damaged()) return damaged();
    QXmlStreamReader& xml = in.xml();
    if (xml.isStartElement() && xml.name() == u"row") {
      bool ok = false;
      const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
      line = ok && r > line ? r : line + 1;
      cells = QStringList(columns, QString());
      anyText = false;
      inRow = true;
      column = -1;
      rowStart = in.fed();
    } else if (xml.isStartElement() && xml.name() == u"c") {
      const QStringView reference = xml.attributes().value(QLatin1String("r"));
      column = reference.isEmpty() ? column + 1 : ColumnOf(reference);
      type = xml.attributes().value(QLatin1String("t")).toString();
      value.clear();
    } else if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"is")) {
      if (!ReadText(in, 7 * (longest + 1), value))  // "_xHHHH_" stands for one character
        return in.damaged() ? damaged() : refused(line, CellTooLong(int(longest)));
    } else if (xml.isEndElement() && xml.name() == u"c") {
      if (!inRow) return refused(line, QStringLiteral("buňka stojí mimo řádek, list je poškozený"));
      QString text = value;
      if (type == u"s") {
        bool ok = false;
        const int index = value.toInt(&ok);
        if (!ok || index < 0 || size_t(index) >= sharedEnds_.size())
          return refused(line, QStringLiteral("buňka odkazuje na text, který sešit nemá"));
        const qsizetype start = index == 0 ? 0 : sharedEnds_[size_t(index) - 1];
        text = sharedText_.mid(start, sharedEnds_[size_t(index)] - start);
      } else if (type == u"b") {
        text = value == u"1" ? QStringLiteral("PRAVDA") : QStringLiteral("NEPRAVDA");
      } else if (type.isEmpty() || type == u"n") {
        text = ShownNumber(value);
      }
      if (text.isEmpty()) continue;
      if (column < 0 || column >= columns)
        return refused(
            line,
            QStringLiteral("řádek má víc než %1").arg(CountOf(columns, "pole", "pole", "polí")));
      if (text.size() > longest) return refused(line, CellTooLong(int(longest)));
      cells[column] = text;
      anyText = true;
    } else if (xml.isEndElement() && xml.name() == u"row") {
      // A row with no text at all is one a spreadsheet keeps only for its look.
      if (anyText && !onRow(line, cells)) return {};
      inRow = false;
      rowStart = in.fed();
    }
  }
  return {};
}

}  // namespace csv
