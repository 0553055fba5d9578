// SPDX-License-Identifier: GPL-3.0-or-later
// The collections of Tellico and GCstar, read with Qt's XML stream reader: Tellico's tellico.xml
// (in a zip, or bare) and GCstar's .gcs. Each entry is an item whose cells are its
// fields, a list of values one per line; a lent entry gives a loan besides.
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "tools/intake/source_kinds.h"
#include "tools/intake/xml_pieces.h"

namespace intake {

namespace {

// A date as the register writes it: "1.12.2026".
QString CzechDate(const QString& text) {
  // The formats are tried in turn and the day stands before the month: "2026-12-01" and
  // "01/12/2026" both give "1.12.2026". A text that none of them fits, an empty one too, comes
  // back as it was.
  for (const char* format : {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy"}) {
    const QDate date = QDate::fromString(text, QLatin1String(format));
    if (date.isValid()) return date.toString(QStringLiteral("d.M.yyyy"));
  }
  return text;
}

// The year of a date ("24/12/1936", "1936-12-24", "1936").
QString YearOf(const QString& text) {
  // Exactly four digits with no digit on either side, so "19365" holds no year and is returned
  // whole. The look-behind also keeps a separator from passing for a minus sign: "24-12-1936"
  // gives "1936", while "-0044" keeps its sign.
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

  // Finds the column of a field or adds it at the end. Columns are never moved or removed here, so
  // an index once given stays right for the cells already filled. The meaning is settled when the
  // name is first met, with ownMeanings_ going before MeaningOfName().
  int columnOf(const QString& name) {
    if (const auto found = byName_.constFind(name); found != byName_.constEnd()) return *found;
    Meaning meaning = MeaningOfName(name);
    for (const auto& [own, ownMeaning] : ownMeanings_)
      if (name == QLatin1String(own)) meaning = ownMeaning;
    // A field nobody knows still gets a column, marked as left out, so its values are kept in the
    // cells.
    if (meaning == Meaning::Unknown) meaning = Meaning::LeftOut;
    columns_.push_back({name, meaning});
    byName_.insert(name, int(columns_.size()) - 1);
    return int(columns_.size()) - 1;
  }
  // The columns of a loan, always there: who borrowed it, when, until when (the title is the
  // entry's).
  void addLoanColumns(const QString& place = QStringLiteral("Vypůjčitel"),
                      const QString& borrowedOn = QStringLiteral("Datum půjčení")) {
    // The names go through columnOf() like any field's, so where a format passes its own field
    // names, the loan shares those columns with the entries.
    place_ = columnOf(place);
    borrowedOn_ = columnOf(borrowedOn);
    returnBy_ = columnOf(QStringLiteral("Vrátit do"));
  }
  void setCell(Item& item, int column, const QString& text) {
    // An entry may bring a field that no earlier one had, and columnOf() then adds a column beyond
    // the item's cells. The cells between stay empty, and a second value for the same column
    // replaces the first.
    if (item.cells.size() <= column) item.cells.resize(column + 1);
    const Meaning meaning = columns_[size_t(column)].meaning;
    item.cells[column] = meaning == Meaning::Year ? YearOf(text) : text;
  }
  // Pads the item to the columns known by now. During the first reading later items can still add
  // columns; by the second reading of the same file all of them are known, so the items come out
  // equally wide.
  void finishItem(Item& item) const { item.cells.resize(qsizetype(columns_.size())); }
  // Needs the indexes that addLoanColumns() sets, so that has to run before the first reading. A
  // date that is missing arrives empty and stays empty.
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

  // The fields of an entry, up to its end: a plain element holds one value; a list (Tellico's
  // <authors><author>, its tables <tracks><track><column>, GCstar's <line><col>) holds a value
  // in each child, the child's own text or else the first of its children's texts that `takes`.
  bool readFields(XmlPieces& xml, Item& item, const std::function<bool(const QString&)>& takes) {
    // The reader must stand on the entry's start tag. Each of the three loops handles one level
    // (field, child, grandchild) and consumes that level's end tag, so the end tag seen by the
    // outer loop is the entry's own. False means that the XML broke off, and the item is then
    // incomplete.
    QXmlStreamReader& in = xml.reader();
    for (;;) {
      const QXmlStreamReader::TokenType token = xml.next();
      if (token == QXmlStreamReader::Invalid) return false;
      if (token == QXmlStreamReader::EndElement) return true;
      if (token != QXmlStreamReader::StartElement) continue;
      const QString field = in.name().toString();
      QStringList values;
      QString own;
      for (QXmlStreamReader::TokenType inner = xml.next(); inner != QXmlStreamReader::EndElement;
           inner = xml.next()) {
        if (inner == QXmlStreamReader::Invalid) return false;
        // Gathered for a plain element such as <title>Dune</title>. In a list this is merely the
        // white space between the children, and it is used only when no child gave a value.
        if (inner == QXmlStreamReader::Characters) own += in.text();
        if (inner != QXmlStreamReader::StartElement) continue;
        QString value;
        QString taken;
        for (QXmlStreamReader::TokenType part = xml.next(); part != QXmlStreamReader::EndElement;
             part = xml.next()) {
          if (part == QXmlStreamReader::Invalid) return false;
          if (part == QXmlStreamReader::Characters) value += in.text();
          if (part != QXmlStreamReader::StartElement) continue;
          // Read even when a value is already taken, because text() also moves the reader past the
          // grandchild's end tag. Left unread, that tag would end the loop over the parts too
          // early.
          const QString text = xml.text();
          // The first text that passes wins: a <track> with the columns "So What" and "Miles
          // Davis" gives "So What" in Tellico's reading.
          if (taken.isEmpty() && takes(text)) taken = text;
        }
        // Text directly in the child goes before that of its children; indentation alone does not
        // count as text.
        value = value.trimmed().isEmpty() ? taken : value.trimmed();
        // An empty child is dropped and leaves no blank line in the cell.
        if (!value.isEmpty()) values << value;
      }
      if (values.isEmpty() && !own.trimmed().isEmpty()) values << own.trimmed();
      // An empty field is set too, so its column exists even if no entry fills it.
      setCell(item, columnOf(field), values.join(u'\n'));
    }
  }

  QString path_;
  bool zipped_;
  // Filled by the derived constructors before their first call of columnOf(), which would
  // otherwise settle a name's meaning without it.
  std::vector<std::pair<const char*, Meaning>> ownMeanings_;
  // Grows together with columns_: each name leads to the index of its own column.
  QHash<QString, int> byName_;
  // Indexes into the columns, valid only after addLoanColumns().
  int place_ = 0, borrowedOn_ = 0, returnBy_ = 0;
};

class TellicoSource : public CollectionSource {
 public:
  TellicoSource(const QString& path, bool zipped, QString& problem)
      : CollectionSource(path, zipped) {
    // Has to stand before titleColumn() and the first reading, as a column keeps the meaning it
    // got when it was added.
    ownMeanings_ = {{"pub_year", Meaning::Year}, {"directors", Meaning::LeftOut}};
    titleColumn();
    addLoanColumns();
    // The first reading finds the kind and every field the entries have.
    problem = read([](const Item&) { return true; });
    // read() ends without a problem both at a collection of another kind and in XML that has no
    // collection at all; kindKnown_ is still false in either case, and the file is refused here.
    if (problem.isEmpty() && !kindKnown_)
      problem = QStringLiteral("Soubor „%1“ není sbírka knih, filmů ani hudby programu Tellico.")
                    .arg(path);
  }

  // Opens the file anew on each call, so every reading starts from the beginning. An empty result
  // means that the end was reached, that onItem asked to stop or that the kind is not one of the
  // three; otherwise the result is the reason in Czech.
  QString read(const std::function<bool(const Item&)>& onItem) override {
    XmlPieces xml(path_, zipped_ ? "tellico.xml" : nullptr);
    // Asked before problem(), because a missing entry sets both and this message says more.
    if (!xml.hasEntry())
      return QStringLiteral("Soubor „%1“ není sbírka Tellico (v archivu chybí tellico.xml).")
          .arg(path_);
    if (!xml.problem().isEmpty()) return xml.problem();
    QXmlStreamReader& in = xml.reader();
    // A loan names its entry only by id, so the titles are remembered as the entries go by. A loan
    // whose entry has not been read gets an empty title.
    QHash<QString, QString> titles;  // of the entries, by their id
    // The borrower element last begun; the loans that follow it are taken as that borrower's.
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
        // An unknown type falls to Book here, but the reading ends below before any item is made
        // of it.
        kind_ = type == u"3" ? ItemKind::Film : type == u"4" ? ItemKind::Music : ItemKind::Book;
        format_ = QStringLiteral("Tellico, %1")
                      .arg(type == u"3"   ? QStringLiteral("filmy")
                           : type == u"4" ? QStringLiteral("hudba")
                                          : QStringLiteral("knihy"));
        if (!kindKnown_) return {};
      } else if (name == u"fields") {
        if (!xml.skip()) return xml.damage(path_);
      } else if (name == u"entry") {
        // The line and the id are taken before readFields(), which moves the reader on to the end
        // of the entry.
        Item item{int(in.lineNumber()), kind_, {}};
        const QString id = in.attributes().value(QLatin1String("id")).toString();
        if (!readFields(xml, item, [](const QString& text) { return !text.isEmpty(); }))
          return xml.damage(path_);
        finishItem(item);
        // Stored only after finishItem(), and before onItem may end the reading.
        titles.insert(id, item.cells.value(titleColumn()));
        if (!onItem(item)) return {};
      } else if (name == u"borrower") {
        borrower = in.attributes().value(QLatin1String("name")).toString();
      } else if (name == u"loan") {
        const QXmlStreamAttributes at = in.attributes();
        // With <borrower name="Jan"> and <loan entryRef="7"> inside it, the loan gets the title of
        // entry 7 and "Jan" as its place.
        const QString title = titles.value(at.value(QLatin1String("entryRef")).toString());
        if (!onItem(loanOf(int(in.lineNumber()), title, borrower,
                           at.value(QLatin1String("loanDate")).toString(),
                           at.value(QLatin1String("dueDate")).toString())))
          return {};
      }
    }
  }

 private:
  bool kindKnown_ = false;
};

class GcstarSource : public CollectionSource {
 public:
  GcstarSource(const QString& path, QString& problem) : CollectionSource(path, false) {
    // Set before any column is added, as in the Tellico source. Three differently named date
    // fields are cut down to their year, and the borrower and the lending day get the meanings of
    // a loan's columns.
    ownMeanings_ = {{"publication", Meaning::Year},    {"release", Meaning::Year},
                    {"date", Meaning::Year},           {"borrower", Meaning::Place},
                    {"lendDate", Meaning::BorrowedOn}, {"director", Meaning::LeftOut}};
    titleColumn();
    // An item's borrower and the day it was lent are the columns of its loan.
    addLoanColumns(QStringLiteral("borrower"), QStringLiteral("lendDate"));
    // The first reading only collects the columns and the kind; the items themselves are thrown
    // away.
    problem = read([](const Item&) { return true; });
    if (problem.isEmpty() && !kindKnown_)
      problem = QStringLiteral("Soubor „%1“ není sbírka knih, filmů ani hudby programu GCstar.")
                    .arg(path);
  }

  QString read(const std::function<bool(const Item&)>& onItem) override {
    XmlPieces xml(path_);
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
        // Stops at the collection's start tag without a problem; the constructor turns the unset
        // kindKnown_ into the message.
        if (!kindKnown_) return {};
      } else if (in.name() == u"information") {
        if (!xml.skip()) return xml.damage(path_);
      } else if (in.name() == u"item") {
        Item item{int(in.lineNumber()), kind_, {}};
        QString borrower, lent;
        // An item's attributes are fields just like its child elements. They are set first, so a
        // child element of the same name would replace the attribute's value.
        for (const QXmlStreamAttribute& attribute : in.attributes()) {
          const QString name = attribute.name().toString();
          const QString value = attribute.value().toString().trimmed();
          // Kept apart from the cells because the loan is built from them once the item is done,
          // with the lending day rewritten by CzechDate().
          if (name == u"borrower") borrower = value;
          if (name == u"lendDate") lent = value;
          setCell(item, columnOf(name), value);
        }
        // A track's number and length are not its title: of a line, the first column that holds a
        // letter.
        if (!readFields(xml, item, [](const QString& text) {
              // Of a line with the columns "1", "So What" and "9:22" this takes "So What".
              return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
            }))
          return xml.damage(path_);
        finishItem(item);
        if (!onItem(item)) return {};
        // The loan follows its item at once and carries the same line number. An empty borrower or
        // "none" means the item is not lent, and no day of return is passed on.
        if (!borrower.isEmpty() && borrower != u"none" &&
            !onItem(loanOf(item.line, item.cells.value(titleColumn()), borrower, lent, {})))
          return {};
      }
    }
  }

 private:
  bool kindKnown_ = false;
};

}  // namespace

// The constructor has read the whole file once by the time it returns, so a source handed out has
// its kind and columns ready. Null is returned exactly when `problem` is not empty.
std::unique_ptr<Source> OpenTellico(const QString& path, bool zipped, QString& problem) {
  auto source = std::make_unique<TellicoSource>(path, zipped, problem);
  if (!problem.isEmpty()) return nullptr;
  return source;
}

// Works as OpenTellico() does, with null and a filled `problem` for a file that cannot be used.
std::unique_ptr<Source> OpenGcstar(const QString& path, QString& problem) {
  auto source = std::make_unique<GcstarSource>(path, problem);
  if (!problem.isEmpty()) return nullptr;
  return source;
}

}  // namespace intake
