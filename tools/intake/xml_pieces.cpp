// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/intake/xml_pieces.h"

#include <QFileInfo>

#include "backups/archive_opening.h"
#include "backups/zip_calls.h"
#include "tools/csv/file_pieces.h"

namespace intake {

namespace {

// A single token longer than this is no field of a collection nor a cell of a sheet.
constexpr qint64 kLongestToken = 4 << 20;

}  // namespace

// Without an entry the bytes come from file_, with one from zip_ and entry_. Nothing is thrown on
// failure: the reason is left in problem_, which the callers look at before they ask for the first
// token.
XmlPieces::XmlPieces(const QString& path, const char* entry) : path_(path) {
  if (entry == nullptr) {
    file_ = std::make_unique<csv::FilePieces>(path);
    problem_ = file_->problem();
    return;
  }
  const backups::ArchiveOpening archive = backups::OpenArchiveForReading(path, ZIP_RDONLY);
  switch (archive.outcome) {
    case backups::ArchiveOpening::Outcome::NotOpened:
      problem_ = archive.opened.message();
      return;
    case backups::ArchiveOpening::Outcome::NoLibrary:
      problem_ =
          QStringLiteral("Archiv „%1“ nelze přečíst: %2.").arg(path, backups::MissingZipLibrary());
      return;
    case backups::ArchiveOpening::Outcome::NotAnArchive:
      problem_ = QStringLiteral("Archiv „%1“ je poškozený.").arg(path);
      return;
    case backups::ArchiveOpening::Outcome::Open:
      break;
  }
  // Kept before the entry is looked up, so that the destructor discards the archive even when the
  // entry is missing.
  zip_ = archive.zip;
  entry_ = backups::Zip()->zip_fopen(zip_, entry, 0);
  if (entry_ == nullptr) {
    // Set together with problem_, so a caller that words a missing entry its own way has to ask
    // hasEntry() before problem().
    hasEntry_ = false;
    problem_ = QStringLiteral("V archivu „%1“ chybí %2.").arg(path, QString::fromUtf8(entry));
  }
}

// An archive is open only when libzip is loaded.
XmlPieces::~XmlPieces() {
  // The entry is closed before the archive it was opened from; zip_discard then closes the archive
  // without writing anything to it.
  if (entry_ != nullptr) backups::Zip()->zip_fclose(entry_);
  if (zip_ != nullptr) backups::Zip()->zip_discard(zip_);
}

// An empty piece means the end of the bytes or a failure; only problem_ tells the two apart.
QByteArray XmlPieces::nextPiece() {
  if (file_) {
    QByteArray piece = file_->next();
    if (!file_->problem().isEmpty()) problem_ = file_->problem();
    return piece;
  }
  if (entry_ == nullptr) return {};
  QByteArray bytes(csv::FilePieces::kPiece, Qt::Uninitialized);
  const zip_int64_t got =
      backups::Zip()->zip_fread(entry_, bytes.data(), zip_uint64_t(bytes.size()));
  if (got < 0) problem_ = QStringLiteral("Archiv „%1“ je poškozený.").arg(path_);
  bytes.truncate(got < 0 ? 0 : qsizetype(got));
  return bytes;
}

// The reader is asked first and fed only when it reports a premature end, the one error that
// QXmlStreamReader recovers from once addData() brings more.
QXmlStreamReader::TokenType XmlPieces::next() {
  // Counts the bytes fed within this call only, so the limit holds for one token and not for the
  // document.
  qint64 fed = 0;
  for (;;) {
    const QXmlStreamReader::TokenType token = xml_.readNext();
    if (token != QXmlStreamReader::Invalid ||
        xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
      return token;
    if (fed > kLongestToken) {
      tooLong_ = true;
      return QXmlStreamReader::Invalid;
    }
    const QByteArray piece = nextPiece();
    // The reader keeps its premature end error here, which damage() reports when problem_ is
    // empty.
    if (piece.isEmpty()) return QXmlStreamReader::Invalid;
    fed += piece.size();
    xml_.addData(piece);
  }
}

bool XmlPieces::readToEnd(QString* text) {
  // The depth starts at 1 for the element already begun: after <a>, the input x<b>y</b>z</a> takes
  // it through 2, 1 and 0 and gathers "xyz".
  for (int depth = 1; depth > 0;) {
    switch (next()) {
      case QXmlStreamReader::StartElement:
        ++depth;
        break;
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      case QXmlStreamReader::Characters:
        if (text != nullptr) *text += xml_.text();
        break;
      case QXmlStreamReader::Invalid:
      case QXmlStreamReader::EndDocument:
        return false;
      default:
        break;
    }
  }
  return true;
}

bool XmlPieces::skip() {
  return readToEnd(nullptr);
}

QString XmlPieces::text() {
  QString text;
  readToEnd(&text);
  return text.trimmed();
}

QString XmlPieces::damage(const QString& path) {
  // The bytes' own problem goes first, since a reader cut short of bytes would blame the XML for
  // ending early.
  if (!problem_.isEmpty()) return problem_;
  const QString why =
      tooLong_ ? QStringLiteral("text bez konce delší než 4 MiB") : xml_.errorString();
  return QStringLiteral("Soubor „%1“, řádek %2: XML je poškozené (%3).")
      .arg(QFileInfo(path).fileName())
      .arg(xml_.lineNumber())
      .arg(why);
}

}  // namespace intake
