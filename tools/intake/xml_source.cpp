// SPDX-License-Identifier: GPL-3.0-or-later
// The collections of Tellico and GCstar, read with Qt's XML stream reader: Tellico's tellico.xml
// (in a zip through libzip, or bare) and GCstar's .gcs. Each entry is an item whose cells are its
// fields, a list of values one per line; a lent entry gives a loan besides.
#include <fcntl.h>
#include <zip.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "records/file_calls.h"
#include "records/file_status.h"
#include "tools/csv/file_pieces.h"
#include "tools/intake/source_kinds.h"

namespace intake {

namespace {

// A single text longer than this is no field of a collection.
constexpr qint64 kLongestToken = 4 << 20;

// The bytes of the XML, a piece at a time: from the file or from a file of a zip.
class XmlBytes {
 public:
  XmlBytes(const QString& path, bool zipped) : path_(path) {
    if (zipped) {
      int error = 0;
      zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
      if (zip_ != nullptr) entry_ = zip_fopen(zip_, "tellico.xml", 0);
      if (entry_ == nullptr)
        problem_ = QStringLiteral("Soubor „%1“ není sbírka Tellico (v archivu chybí tellico.xml).")
                       .arg(path);
    } else {
      file_ = std::make_unique<csv::FilePieces>(path);
    }
  }
  ~XmlBytes() {
    if (entry_ != nullptr) zip_fclose(entry_);
    if (zip_ != nullptr) zip_discard(zip_);
  }
  QByteArray next() {
    if (entry_ != nullptr) {
      QByteArray bytes(csv::FilePieces::kPiece, Qt::Uninitialized);
      const zip_int64_t got = zip_fread(entry_, bytes.data(), zip_uint64_t(bytes.size()));
      if (got < 0) problem_ = QStringLiteral("Archiv „%1“ je poškozený.").arg(path_);
      bytes.truncate(got < 0 ? 0 : qsizetype(got));
      return bytes;
    }
    return file_ ? file_->next() : QByteArray();
  }
  const QString& problem() const { return file_ ? file_->problem() : problem_; }

 private:
  QString path_;
  zip_t* zip_ = nullptr;
  zip_file_t* entry_ = nullptr;
  std::unique_ptr<csv::FilePieces> file_;
  QString problem_;
};

// Qt's reader fed from XmlBytes as it asks.
class Xml {
 public:
  Xml(const QString& path, bool zipped) : bytes_(path, zipped) {}
  const QString& problem() const { return bytes_.problem(); }
  QXmlStreamReader& reader() { return xml_; }
  // The next token; Invalid when the XML is damaged or the bytes ran out.
  QXmlStreamReader::TokenType next() {
    qint64 fed = 0;
    for (;;) {
      const QXmlStreamReader::TokenType token = xml_.readNext();
      if (token != QXmlStreamReader::Invalid ||
          xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return token;
      const QByteArray piece = bytes_.next();
      if (piece.isEmpty() || fed > kLongestToken) return QXmlStreamReader::Invalid;
      fed += piece.size();
      xml_.addData(piece);
    }
  }
  // The text of the element just begun, up to its end.
  QString text() {
    QString text;
    for (int depth = 1; depth > 0;) {
      switch (next()) {
        case QXmlStreamReader::StartElement:
          ++depth;
          break;
        case QXmlStreamReader::EndElement:
          --depth;
          break;
        case QXmlStreamReader::Characters:
          text += xml_.text();
          break;
        case QXmlStreamReader::Invalid:
          return text;
        default:
          break;
      }
    }
    return text.trimmed();
  }
  QString damage(const QString& path) {
    if (!problem().isEmpty()) return problem();
    return QStringLiteral("Soubor „%1“, řádek %2: XML je poškozené (%3).")
        .arg(QFileInfo(path).fileName())
        .arg(xml_.lineNumber())
        .arg(xml_.errorString());
  }

 private:
  XmlBytes bytes_;
  QXmlStreamReader xml_;
};

// A date as the register writes it: "1.12.2026".
QString CzechDate(const QString& text) {
  for (const char* format : {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy"}) {
    const QDate date = QDate::fromString(text, QLatin1String(format));
    if (date.isValid()) return date.toString(QStringLiteral("d.M.yyyy"));
  }
  return text;
}

// The year of a date ("24/12/1936", "1936-12-24", "1936").
QString YearOf(const QString& text) {
  static const QRegularExpression year(QStringLiteral("(?<!\\d)-?\\d{4}(?!\\d)"));
  const QRegularExpressionMatch match = year.match(text);
  return match.hasMatch() ? match.captured() : text;
}

// A collection: its fields by name, each an index into the columns, the names that the format
// gives a meaning of its own, and the columns of a loan.
class CollectionSource : public Source {
 protected:
  CollectionSource(const QString& path, bool zipped) : path_(path), zipped_(zipped) {
    namesItsFields_ = true;
  }

  int columnOf(const QString& name) {
    if (const auto found = byName_.constFind(name); found != byName_.constEnd()) return *found;
    Meaning meaning = MeaningOfName(name);
    for (const auto& [own, ownMeaning] : ownMeanings_)
      if (name == QLatin1String(own)) meaning = ownMeaning;
    if (meaning == Meaning::Unknown) meaning = Meaning::LeftOut;
    columns_.push_back({name, meaning});
    byName_.insert(name, int(columns_.size()) - 1);
    return int(columns_.size()) - 1;
  }
  // The columns of a loan, always there: who borrowed it, when, until when (the title is the
  // entry's).
  void addLoanColumns(const QString& place = QStringLiteral("Vypůjčitel"),
                      const QString& borrowedOn = QStringLiteral("Datum půjčení")) {
    place_ = columnOf(place);
    borrowedOn_ = columnOf(borrowedOn);
    returnBy_ = columnOf(QStringLiteral("Vrátit do"));
  }
  void setCell(Item& item, int column, const QString& text) {
    if (item.cells.size() <= column) item.cells.resize(column + 1);
    const Meaning meaning = columns_[size_t(column)].meaning;
    item.cells[column] = meaning == Meaning::Year ? YearOf(text) : text;
  }
  void finishItem(Item& item) const { item.cells.resize(qsizetype(columns_.size())); }
  Item loanOf(int line, const QString& title, const QString& who, const QString& on,
              const QString& until) {
    Item loan{line, ItemKind::Loan, {}};
    setCell(loan, titleColumn(), title);
    setCell(loan, place_, who);
    setCell(loan, borrowedOn_, CzechDate(on));
    setCell(loan, returnBy_, CzechDate(until));
    finishItem(loan);
    return loan;
  }
  int titleColumn() { return columnOf(QStringLiteral("title")); }

  QString path_;
  bool zipped_;
  std::vector<std::pair<const char*, Meaning>> ownMeanings_;
  QHash<QString, int> byName_;
  int place_ = 0, borrowedOn_ = 0, returnBy_ = 0;
};

class TellicoSource : public CollectionSource {
 public:
  TellicoSource(const QString& path, bool zipped, QString& problem)
      : CollectionSource(path, zipped) {
    ownMeanings_ = {{"pub_year", Meaning::Year}, {"directors", Meaning::LeftOut}};
    titleColumn();
    addLoanColumns();
    // The first reading finds the kind and every field the entries have.
    problem = read([](const Item&) { return true; });
    if (problem.isEmpty() && !kindKnown_)
      problem = QStringLiteral("Soubor „%1“ není sbírka knih, filmů ani hudby programu Tellico.")
                    .arg(path);
  }

  QString read(const std::function<bool(const Item&)>& onItem) override {
    Xml xml(path_, zipped_);
    if (!xml.problem().isEmpty()) return xml.problem();
    QXmlStreamReader& in = xml.reader();
    QHash<QString, QString> titles;  // of the entries, by their id
    QString borrower;
    for (;;) {
      const QXmlStreamReader::TokenType token = xml.next();
      if (token == QXmlStreamReader::EndDocument) return {};
      if (token == QXmlStreamReader::Invalid) return xml.damage(path_);
      if (token != QXmlStreamReader::StartElement) continue;
      const QStringView name = in.name();
      if (name == u"collection") {
        const QStringView type = in.attributes().value(QLatin1String("type"));
        kindKnown_ = type == u"2" || type == u"3" || type == u"4";
        kind_ = type == u"3" ? ItemKind::Film : type == u"4" ? ItemKind::Music : ItemKind::Book;
        format_ = QStringLiteral("Tellico, %1")
                      .arg(type == u"3"   ? QStringLiteral("filmy")
                           : type == u"4" ? QStringLiteral("hudba")
                                          : QStringLiteral("knihy"));
        if (!kindKnown_) return {};
      } else if (name == u"fields") {
        in.skipCurrentElement();
      } else if (name == u"entry") {
        Item item{int(in.lineNumber()), kind_, {}};
        const QString id = in.attributes().value(QLatin1String("id")).toString();
        if (!readEntry(xml, item)) return xml.damage(path_);
        finishItem(item);
        titles.insert(id, item.cells.value(titleColumn()));
        if (!onItem(item)) return {};
      } else if (name == u"borrower") {
        borrower = in.attributes().value(QLatin1String("name")).toString();
      } else if (name == u"loan") {
        const QXmlStreamAttributes at = in.attributes();
        const QString title = titles.value(at.value(QLatin1String("entryRef")).toString());
        if (!onItem(loanOf(int(in.lineNumber()), title, borrower,
                           at.value(QLatin1String("loanDate")).toString(),
                           at.value(QLatin1String("dueDate")).toString())))
          return {};
      }
    }
  }

 private:
  // The fields of an entry: a plain element holds one value, a plural one (<authors>) a list of
  // its children's texts, a table (<tracks><track><column>) the first column of each row.
  bool readEntry(Xml& xml, Item& item) {
    QXmlStreamReader& in = xml.reader();
    for (;;) {
      const QXmlStreamReader::TokenType token = xml.next();
      if (token == QXmlStreamReader::Invalid) return false;
      if (token == QXmlStreamReader::EndElement) return true;
      if (token != QXmlStreamReader::StartElement) continue;
      const QString field = in.name().toString();
      QStringList values;
      QString own;
      for (int depth = 1; depth > 0;) {
        const QXmlStreamReader::TokenType inner = xml.next();
        if (inner == QXmlStreamReader::Invalid) return false;
        if (inner == QXmlStreamReader::StartElement) {
          ++depth;
          if (depth == 2) {
            // A value of a list; of a table row, its first column.
            QString value;
            for (int rowDepth = 1; rowDepth > 0;) {
              const QXmlStreamReader::TokenType part = xml.next();
              if (part == QXmlStreamReader::Invalid) return false;
              if (part == QXmlStreamReader::StartElement) {
                ++rowDepth;
                const QString text = xml.text();
                --rowDepth;
                if (value.isEmpty()) value = text;
              } else if (part == QXmlStreamReader::EndElement) {
                --rowDepth;
              } else if (part == QXmlStreamReader::Characters && rowDepth == 1) {
                value += in.text();
              }
            }
            --depth;
            if (!value.trimmed().isEmpty()) values << value.trimmed();
          }
        } else if (inner == QXmlStreamReader::EndElement) {
          --depth;
        } else if (inner == QXmlStreamReader::Characters) {
          own += in.text();
        }
      }
      if (values.isEmpty() && !own.trimmed().isEmpty()) values << own.trimmed();
      setCell(item, columnOf(field), values.join(u'\n'));
    }
  }

  bool kindKnown_ = false;
};

class GcstarSource : public CollectionSource {
 public:
  GcstarSource(const QString& path, QString& problem) : CollectionSource(path, false) {
    ownMeanings_ = {{"publication", Meaning::Year},    {"release", Meaning::Year},
                    {"date", Meaning::Year},           {"borrower", Meaning::Place},
                    {"lendDate", Meaning::BorrowedOn}, {"director", Meaning::LeftOut}};
    titleColumn();
    // An item's borrower and the day it was lent are the columns of its loan.
    addLoanColumns(QStringLiteral("borrower"), QStringLiteral("lendDate"));
    problem = read([](const Item&) { return true; });
    if (problem.isEmpty() && !kindKnown_)
      problem = QStringLiteral("Soubor „%1“ není sbírka knih, filmů ani hudby programu GCstar.")
                    .arg(path);
  }

  QString read(const std::function<bool(const Item&)>& onItem) override {
    Xml xml(path_, false);
    if (!xml.problem().isEmpty()) return xml.problem();
    QXmlStreamReader& in = xml.reader();
    for (;;) {
      const QXmlStreamReader::TokenType token = xml.next();
      if (token == QXmlStreamReader::EndDocument) return {};
      if (token == QXmlStreamReader::Invalid) return xml.damage(path_);
      if (token != QXmlStreamReader::StartElement) continue;
      if (in.name() == u"collection") {
        const QStringView type = in.attributes().value(QLatin1String("type"));
        kindKnown_ = type == u"GCbooks" || type == u"GCfilms" || type == u"GCmusics";
        kind_ = type == u"GCfilms"    ? ItemKind::Film
                : type == u"GCmusics" ? ItemKind::Music
                                      : ItemKind::Book;
        format_ = QStringLiteral("GCstar, %1")
                      .arg(kind_ == ItemKind::Film    ? QStringLiteral("filmy")
                           : kind_ == ItemKind::Music ? QStringLiteral("hudba")
                                                      : QStringLiteral("knihy"));
        if (!kindKnown_) return {};
      } else if (in.name() == u"information") {
        in.skipCurrentElement();
      } else if (in.name() == u"item") {
        Item item{int(in.lineNumber()), kind_, {}};
        QString borrower, lent;
        for (const QXmlStreamAttribute& attribute : in.attributes()) {
          const QString name = attribute.name().toString();
          const QString value = attribute.value().toString().trimmed();
          if (name == u"borrower") borrower = value;
          if (name == u"lendDate") lent = value;
          setCell(item, columnOf(name), value);
        }
        if (!readItem(xml, item)) return xml.damage(path_);
        finishItem(item);
        if (!onItem(item)) return {};
        if (!borrower.isEmpty() && borrower != u"none" &&
            !onItem(loanOf(item.line, item.cells.value(titleColumn()), borrower, lent, {})))
          return {};
      }
    }
  }

 private:
  // The lists of an item (<authors><line><col>…</col></line>): of each line the first column
  // that holds a letter (a track's number and length are not its title); a plain element holds
  // its text.
  bool readItem(Xml& xml, Item& item) {
    QXmlStreamReader& in = xml.reader();
    for (;;) {
      const QXmlStreamReader::TokenType token = xml.next();
      if (token == QXmlStreamReader::Invalid) return false;
      if (token == QXmlStreamReader::EndElement) return true;
      if (token != QXmlStreamReader::StartElement) continue;
      const QString field = in.name().toString();
      QStringList values;
      QString own;
      QString lineValue;
      for (int depth = 1; depth > 0;) {
        const QXmlStreamReader::TokenType inner = xml.next();
        if (inner == QXmlStreamReader::Invalid) return false;
        if (inner == QXmlStreamReader::StartElement) {
          ++depth;
          if (in.name() == u"col") {
            const QString text = xml.text();
            --depth;
            const bool hasLetter =
                std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
            if (lineValue.isEmpty() && hasLetter) lineValue = text;
          }
        } else if (inner == QXmlStreamReader::EndElement) {
          if (in.name() == u"line" && !lineValue.isEmpty()) {
            values << lineValue;
            lineValue.clear();
          }
          --depth;
        } else if (inner == QXmlStreamReader::Characters && depth == 1) {
          own += in.text();
        }
      }
      if (values.isEmpty() && !own.trimmed().isEmpty()) values << own.trimmed();
      setCell(item, columnOf(field), values.join(u'\n'));
    }
  }

  bool kindKnown_ = false;
};

}  // namespace

std::unique_ptr<Source> OpenTellico(const QString& path, bool zipped, QString& problem) {
  auto source = std::make_unique<TellicoSource>(path, zipped, problem);
  if (!problem.isEmpty()) return nullptr;
  return source;
}

std::unique_ptr<Source> OpenGcstar(const QString& path, QString& problem) {
  auto source = std::make_unique<GcstarSource>(path, problem);
  if (!problem.isEmpty()) return nullptr;
  return source;
}

}  // namespace intake
