// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/inventory_pdf.h"

#include <pwd.h>
#include <unistd.h>

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cerrno>

namespace print {

namespace {

// A save file that remembers why a write failed, so that the user is told in the record
// layer's words (a full disk, a folder without rights).
class PdfFile : public QSaveFile {
 public:
  using QSaveFile::QSaveFile;
  int writeError() const { return writeError_; }

 protected:
  // Keeps the errno of the first short or failed write; later failures do not replace it. errno is
  // cleared first so that a stale value is not taken for this write's, and EIO stands in when the
  // system gave no reason.
  qint64 writeData(const char* data, qint64 length) override {
    errno = 0;
    const qint64 written = QSaveFile::writeData(data, length);
    if (written < length && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
    return written;
  }

 private:
  int writeError_ = 0;
};

// The person the inventory is made by: the account's full name, else its login name.
QString Author() {
  if (const passwd* account = ::getpwuid(::getuid())) {
    // The account's gecos field is a comma-separated list that starts with the full name, so
    // "Name,Room 5" gives "Name".
    const QString full = QString::fromLocal8Bit(account->pw_gecos).section(u',', 0, 0).trimmed();
    if (!full.isEmpty()) return full;
    return QString::fromLocal8Bit(account->pw_name);
  }
  return QString::fromLocal8Bit(qgetenv("USER"));
}

// Quotes are escaped along with the angle brackets and ampersands, which matters because the
// creator is placed inside a quoted attribute.
QString XmlEscaped(QString text) {
  return text.toHtmlEscaped();
}

// Qt's own description of a PDF/A-1b file, with the author added; the dates and names agree
// with the document's information dictionary, as PDF/A asks.
QByteArray Metadata(const QString& title, const QString& author, const QString& creator,
                    const QDateTime& created) {
  const QString date = created.toString(Qt::ISODate);
  // All the values go in through one arg call, so a "%2" inside a title is not taken for a
  // placeholder. The single date fills both places marked %4.
  return QStringLiteral(
             "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
             "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
             "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
             "    <rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" rdf:about=\"\">\n"
             "      <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>"
             "</dc:title>\n"
             "      <dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
             "    </rdf:Description>\n"
             "    <rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" rdf:about=\"\" "
             "xmp:CreatorTool=\"%3\" xmp:CreateDate=\"%4\" xmp:ModifyDate=\"%4\"/>\n"
             "    <rdf:Description xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" rdf:about=\"\" "
             "pdf:Producer=\"Qt %5\"/>\n"
             "    <rdf:Description xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" "
             "rdf:about=\"\" pdfaid:part=\"1\" pdfaid:conformance=\"B\"/>\n"
             "  </rdf:RDF>\n"
             "</x:xmpmeta>\n"
             "<?xpacket end='w'?>\n")
      .arg(XmlEscaped(title), XmlEscaped(author), XmlEscaped(creator), date,
           QString::fromLatin1(qVersion()))
      .toUtf8();
}

records::FileStatus Failed(int error, const QString& path) {
  const QFileInfo info(path);
  records::FileStatus status = records::FileStatus::FromErrno(error, info.fileName());
  // Missing rights or a read-only disk concern the place rather than the file alone, so the folder
  // is added to the status.
  if (error == EACCES || error == EPERM || error == EROFS)
    status = status.inFolder(info.absolutePath());
  return status;
}

}  // namespace

// Month and day are padded to two digits: 5 March 2026 gives "2026-03-05", and the names sort by
// date.
QString DefaultPdfName(lending::Date today) {
  return QStringLiteral("Tamvero inventář %1-%2-%3.pdf")
      .arg(int(today.year()), 4, 10, QChar(u'0'))
      .arg(unsigned(today.month()), 2, 10, QChar(u'0'))
      .arg(unsigned(today.day()), 2, 10, QChar(u'0'));
}

// The order of steps matters: open, paint, look for a write error, look for a stop, commit. The
// write error is tested before `finished`, so that a full disk is reported as such and not as a
// cancelled print.
records::FileStatus WriteInventoryPdf(const Inventory& inventory, const QString& path,
                                      const std::function<bool(int sheet)>& sheetDone) {
  PdfFile file(path);
  // With the fallback on, a folder that takes no new files would have the target overwritten in
  // place, and a stopped print would leave it half written.
  file.setDirectWriteFallback(false);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) return Failed(errno != 0 ? errno : EACCES, path);

  bool finished = false;
  {
    // The writer lives only in this scope, so it has finished with the file before the file is
    // checked and committed.
    QPdfWriter writer(&file);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // 720 dots per inch make ten device units to a typographic point.
    writer.setResolution(720);
    const QString creator = QStringLiteral("Tamvero %1").arg(QStringLiteral(TAMVERO_VERSION));
    writer.setTitle(inventory.title());
    writer.setCreator(creator);
    QDateTime now = QDateTime::currentDateTimeUtc();
    // Drops the milliseconds, leaving the whole seconds that the ISO text in the metadata can
    // express.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    writer.setDocumentXmpMetadata(Metadata(inventory.title(), Author(), creator, now));
    QPainter painter;
    if (painter.begin(&writer)) {
      finished = inventory.paint(painter, writer, sheetDone);
      painter.end();
    }
  }
  if (file.writeError() != 0) {
    const int error = file.writeError();
    file.cancelWriting();
    return Failed(error, path);
  }
  // Also covers a painter that could not begin, since `finished` is then still false.
  if (!finished) {
    file.cancelWriting();
    return records::FileStatus::Failure(records::FileStatus::Problem::Other,
                                        QFileInfo(path).fileName(), ECANCELED);
  }
  errno = 0;
  // Only here does the new file take the place of an older one at the path; each earlier return
  // leaves that one as it was.
  if (!file.commit()) return Failed(errno != 0 ? errno : EIO, path);
  return records::FileStatus::Success();
}

}  // namespace print
