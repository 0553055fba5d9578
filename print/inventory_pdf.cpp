// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/inventory_pdf.h"

#include <pwd.h>
#include <unistd.h>

#include <QDateTime>
#include <QFileInfo>
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <cerrno>

#include "print/glyph_runs.h"
#include "records/new_file.h"

namespace print {

namespace {

// The PDF writer's output, added to the new file through its descriptor: the first failure
// stops every later write and is kept to be told.
class PdfDevice : public QIODevice {
 public:
  explicit PdfDevice(records::NewFile& file) : file_(file) { open(QIODevice::WriteOnly); }
  // Writes what is buffered; the first failure of any write.
  records::FileStatus flushed() {
    if (status_.ok() && !buffer_.isEmpty()) status_ = file_.write(buffer_);
    buffer_.clear();
    return status_;
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    if (!status_.ok()) return -1;
    buffer_.append(data, length);
    if (buffer_.size() >= kBuffer && !flushed().ok()) return -1;
    return length;
  }

 private:
  static constexpr qsizetype kBuffer = 1 << 20;
  records::NewFile& file_;
  QByteArray buffer_;
  records::FileStatus status_;
};

// Qt's PDF, before its glyphs are put in runs (WriteWithGlyphRuns); it removes itself. It
// remembers why a write failed, so that the user is told in the record layer's words.
class QtPdfFile : public QTemporaryFile {
 public:
  int writeError() const { return writeError_; }

 protected:
  qint64 writeData(const char* data, qint64 length) override {
    errno = 0;
    const qint64 written = QTemporaryFile::writeData(data, length);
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

}  // namespace

QString DefaultPdfName(records::Date today) {
  return QStringLiteral("Tamvero inventář %1-%2-%3.pdf")
      .arg(int(today.year()), 4, 10, QChar(u'0'))
      .arg(unsigned(today.month()), 2, 10, QChar(u'0'))
      .arg(unsigned(today.day()), 2, 10, QChar(u'0'));
}

records::FileStatus WriteInventoryPdf(const Inventory& inventory, const QString& path,
                                      const std::function<bool(int sheet)>& sheetDone) {
  const QFileInfo info(path);
  // Never through a link or over anything but the user's own PDF (records/new_file.h).
  records::NewFile file(info.absolutePath(), info.fileName(), records::Placing::ReplaceOwn, 0666,
                        info.fileName());
  if (records::FileStatus created = file.create(); !created.ok()) return created;

  QtPdfFile qtPdf;
  errno = 0;
  if (!qtPdf.open())
    return records::FileStatus::FromErrno(errno != 0 ? errno : EACCES, info.fileName());
  bool painted = false;
  bool finished = false;
  {
    QPdfWriter writer(&qtPdf);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(720);
    const QString creator = QStringLiteral("Tamvero %1").arg(QStringLiteral(TAMVERO_VERSION));
    writer.setTitle(inventory.title());
    writer.setCreator(creator);
    QDateTime now = QDateTime::currentDateTimeUtc();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    writer.setDocumentXmpMetadata(Metadata(inventory.title(), Author(), creator, now));
    QPainter painter;
    if (painter.begin(&writer)) {
      finished = inventory.paint(painter, writer, sheetDone);
      // The end writes the PDF's last part; an engine that fails says so here.
      painted = painter.end();
    }
  }
  // The new file is removed again unless it is put in place.
  if (qtPdf.writeError() != 0)
    return records::FileStatus::FromErrno(qtPdf.writeError(), info.fileName());
  if (!painted)
    return records::FileStatus::Failure(records::FileStatus::Problem::Other, info.fileName(), EIO);
  if (!finished)
    return records::FileStatus::Failure(records::FileStatus::Problem::Other, info.fileName(),
                                        ECANCELED);
  PdfDevice device(file);
  errno = 0;
  const bool rewritten = qtPdf.flush() && WriteWithGlyphRuns(qtPdf, device);
  const int error = errno;
  if (records::FileStatus written = device.flushed(); !written.ok()) return written;
  if (!rewritten) return records::FileStatus::FromErrno(error != 0 ? error : EIO, info.fileName());
  return file.place();
}

}  // namespace print
