// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/csv/workbook_writer.h"

#include <xlsxwriter.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "records/late_library.h"

namespace csv {

// The calls of libxlsxwriter that a workbook takes, bound when the first one is written: a
// program that writes none loads neither the library nor those it brings along.
struct WorkbookCalls {
  // The library is held by reference and must outlive this object. LoadedWorkbookCalls() keeps
  // both as statics, the library constructed first and so destroyed last.
  explicit WorkbookCalls(const records::LateLibrary& library) : library(library) {}
  const records::LateLibrary& library;
  TAMVERO_LATE_CALL(workbook_new_opt);
  TAMVERO_LATE_CALL(workbook_add_format);
  TAMVERO_LATE_CALL(workbook_add_worksheet);
  TAMVERO_LATE_CALL(workbook_close);
  TAMVERO_LATE_CALL(format_set_num_format);
  TAMVERO_LATE_CALL(format_set_text_wrap);
  TAMVERO_LATE_CALL(format_set_align);
  TAMVERO_LATE_CALL(format_set_bold);
  TAMVERO_LATE_CALL(worksheet_set_column);
  TAMVERO_LATE_CALL(worksheet_freeze_panes);
  TAMVERO_LATE_CALL(worksheet_write_string);
};

namespace {

constexpr double kWidestColumn = 80;  // a notes page is wrapped within it
// In character widths, as worksheet_set_column takes them. It serves the leading columns, those
// before the catalogue's own fields.
constexpr double kNumberColumn = 8;

// "_x" four hexadecimal digits and "_" at `at`.
bool IsEscapeAt(QStringView text, qsizetype at) {
  // An escape is seven characters long, so the length is tested first: the reads at `at` + 1 and
  // `at` + 6 then stay inside the text.
  if (at + 7 > text.size() || text[at] != u'_' || text[at + 1] != u'x' || text[at + 6] != u'_')
    return false;
  for (qsizetype i = at + 2; i < at + 6; ++i) {
    const char16_t c = text[i].unicode();
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
      return false;
  }
  return true;
}

}  // namespace

QString WorkbookText(const QString& text) {
  QString cell;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The text's own underscore, appended below, closes the escape: "_x0041_" becomes
    // "_x005F_x0041_", which reads back as "_" followed by the plain "x0041_".
    if (IsEscapeAt(text, i)) cell += QStringLiteral("_x005F");
    // The pair is tested before the lone LF and consumes both characters. A CR with no LF behind
    // it falls through to the last branch and is passed on unchanged.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      cell += u'\n';  // a spreadsheet's line break in a cell
      ++i;
    } else if (text[i] == u'\n') {
      cell += QStringLiteral("_x000A_");  // one without its CR
    } else {
      cell += text[i];
    }
  }
  return cell;
}

// One pass from left to right, in which a decoded character is not looked at again:
// "_x005F_x0041_" gives "_x0041_" and not "A".
QString TextOfWorkbook(const QString& cell) {
  QString text;
  for (qsizetype i = 0; i < cell.size(); ++i) {
    if (IsEscapeAt(cell, i)) {
      // IsEscapeAt() has already found four hexadecimal digits here, so the conversion cannot fail
      // or overflow 16 bits.
      text += QChar(char16_t(cell.mid(i + 2, 4).toUShort(nullptr, 16)));
      // Six characters are skipped here and the seventh by the loop's own increment.
      i += 6;
    } else if (cell[i] == u'\n') {
      text += QStringLiteral("\r\n");
    } else {
      text += cell[i];
    }
  }
  return text;
}

namespace {

// The calls, or null when the library cannot be loaded.
const WorkbookCalls* LoadedWorkbookCalls() {
  // Both statics are constructed on the first call and shared by later writers. The calls refer to
  // the library, so their order matters.
  static const records::LateLibrary library(TAMVERO_LIBXLSXWRITER);
  static const WorkbookCalls calls(library);
  return library.complete() ? &calls : nullptr;
}

// The system's error behind a failure of the library, or the one its step stands for.
int ErrnoOf(int error, int osError) {
  // Lack of memory is told as such whatever errno says; otherwise errno wins over the step that
  // failed. LXW_ERROR_ZIP_CLOSE with ENOSPC gives ENOSPC, with errno 0 it gives EIO.
  if (error == LXW_ERROR_MEMORY_MALLOC_FAILED) return ENOMEM;
  if (osError != 0) return osError;
  switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      return EIO;
    default:
      return EINVAL;
  }
}

}  // namespace

// A constructor has no result to return, so a failure is left in status_, where addSheet() and
// addRecord() look before they write and from which close() answers.
WorkbookWriter::WorkbookWriter(const QString& path, const QString& scratchFolder,
                               const QString& shownName)
    : shownName_(shownName),
      scratch_(QFile::encodeName(scratchFolder)),
      libxlsx_(LoadedWorkbookCalls()) {
  if (libxlsx_ == nullptr) {
    // failed() reads errno, so the reason is set by hand; being nonzero it is reported instead of
    // the EIO that the library's code would give.
    errno = ELIBACC;
    failed(LXW_ERROR_CREATING_XLSX_FILE);
    return;
  }
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;  // each row goes to disk as soon as the next one starts
  // Points into scratch_, a member, so the bytes stay valid as long as the writer lives.
  options.tmpdir = scratch_.data();
  const QByteArray name = QFile::encodeName(path);
  // A successful call need not reset errno. Without this, a value left by some earlier call could
  // be reported as the cause.
  errno = 0;
  workbook_ = libxlsx_->workbook_new_opt(name.constData(), &options);
  if (workbook_ == nullptr) {
    failed(LXW_ERROR_MEMORY_MALLOC_FAILED);
    return;
  }
  text_ = libxlsx_->workbook_add_format(workbook_);
  wrapped_ = libxlsx_->workbook_add_format(workbook_);
  header_ = libxlsx_->workbook_add_format(workbook_);
  if (text_ == nullptr || wrapped_ == nullptr || header_ == nullptr) {
    failed(LXW_ERROR_MEMORY_MALLOC_FAILED);
    return;
  }
  // "@" is the spreadsheet's number format for text. It also keeps what a user later types into
  // such a cell as text.
  libxlsx_->format_set_num_format(text_, "@");
  libxlsx_->format_set_num_format(wrapped_, "@");
  libxlsx_->format_set_text_wrap(wrapped_);
  libxlsx_->format_set_align(wrapped_, LXW_ALIGN_VERTICAL_TOP);
  libxlsx_->format_set_num_format(header_, "@");
  libxlsx_->format_set_bold(header_);
}

// A writer dropped without close() still has the library finish the workbook and free its memory,
// but an error at this point is told to nobody. close() clears the pointer, so the workbook is not
// closed twice.
WorkbookWriter::~WorkbookWriter() {
  if (workbook_ != nullptr) libxlsx_->workbook_close(workbook_);
}

// Call it straight after the failing step, since any call in between may change errno.
void WorkbookWriter::failed(int error) {
  if (status_.ok()) status_ = records::FileStatus::FromErrno(ErrnoOf(error, errno), shownName_);
}

// In constant-memory mode the rows stream into this file through a buffer. Flushing brings out a
// write error, such as a full disk, that is still pending, and ferror() finds one from an earlier
// write.
void WorkbookWriter::checkScratch() {
  if (sheet_ == nullptr || sheet_->optimize_tmpfile == nullptr) return;
  errno = 0;
  if (std::fflush(sheet_->optimize_tmpfile) != 0 || std::ferror(sheet_->optimize_tmpfile))
    failed(LXW_ERROR_CREATING_TMPFILE);
}

void WorkbookWriter::addSheet(const Catalogue& catalogue) {
  checkScratch();
  // Cleared before anything can fail, so that addRecord() cannot put this catalogue's rows into
  // the previous sheet.
  sheet_ = nullptr;
  if (!status_.ok()) return;
  errno = 0;
  sheet_ = libxlsx_->workbook_add_worksheet(workbook_, catalogue.tableName().toUtf8().constData());
  // Its rows' temporary file could not be made (or no memory).
  if (sheet_ == nullptr) return failed(LXW_ERROR_CREATING_TMPFILE);
  const QStringList header = catalogue.header();
  // The columns that stand before the named fields: a header of 7 with 5 column names gives 2.
  // There must be at least one, because the range below ends at `numbers` - 1.
  const int numbers = int(header.size() - catalogue.columnNames.size());
  lxw_error error =
      libxlsx_->worksheet_set_column(sheet_, 0, lxw_col_t(numbers - 1), kNumberColumn, text_);
  formats_.assign(size_t(header.size()), text_);
  for (size_t c = 0; c < catalogue.columnWidths.size() && error == LXW_NO_ERROR; ++c) {
    const double width =
        std::max(catalogue.columnWidths[c], int(catalogue.columnNames[qsizetype(c)].size())) + 2;
    // A field of 78 characters makes a width of 80 and is not wrapped; one of 79 makes 81, so it
    // is wrapped in a column of 80.
    const bool wrap = width > kWidestColumn;
    error = libxlsx_->worksheet_set_column(sheet_, lxw_col_t(numbers + int(c)),
                                           lxw_col_t(numbers + int(c)),
                                           std::min(width, kWidestColumn), wrap ? wrapped_ : text_);
    formats_[size_t(numbers) + c] = wrap ? wrapped_ : text_;
  }
  libxlsx_->worksheet_freeze_panes(sheet_, 1, 0);
  for (qsizetype c = 0; c < header.size() && error == LXW_NO_ERROR; ++c)
    error = libxlsx_->worksheet_write_string(sheet_, 0, lxw_col_t(c),
                                             header[c].toUtf8().constData(), header_);
  if (error != LXW_NO_ERROR) failed(error);
  // Row 0 holds the header. In constant-memory mode rows must be written in ascending order, so
  // row_ only moves forward within a sheet.
  row_ = 1;
}

void WorkbookWriter::addRecord(const Catalogue& catalogue, int number,
                               const records::FixedRecord& record) {
  if (sheet_ == nullptr || !status_.ok()) return;
  for (const QStringList& row : RowsOf(catalogue, number, record)) {
    for (qsizetype c = 0; c < row.size(); ++c) {
      // A cell that is not written still shows the format its column was given in addSheet().
      if (row[c].isEmpty()) continue;
      errno = 0;
      const lxw_error error = libxlsx_->worksheet_write_string(
          sheet_, row_, lxw_col_t(c), WorkbookText(row[c]).toUtf8().constData(),
          formats_[size_t(c)]);
      // Cells of the record already written stay in the sheet; the kept failure stops later
      // records.
      if (error != LXW_NO_ERROR) return failed(error);
    }
    ++row_;
  }
}

records::FileStatus WorkbookWriter::close() {
  // Must come before workbook_close(), which frees the sheets that this looks into.
  checkScratch();
  if (workbook_ == nullptr) return status_;
  errno = 0;
  const lxw_error error = libxlsx_->workbook_close(workbook_);
  // The library frees the workbook even when closing fails, so the pointer is dropped in both
  // cases.
  workbook_ = nullptr;
  if (error != LXW_NO_ERROR) failed(error);
  return status_;
}

}  // namespace csv
