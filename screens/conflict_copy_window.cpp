// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/conflict_copy_window.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>

#include "forms/file_problem.h"
#include "forms/problem_report.h"
#include "records/codepage.h"
#include "records/fixed_record.h"

namespace screens {

namespace {

using forms::Kind;
using records::PageChoice;

// clang-format off
constexpr forms::FormLayout kForm{.name = "ConflictCopy", .caption = "Kopie ze synchronizace", .rect = {0, 0, 12000, 8040},
                                  .back = "#FFF8E8", .maxButton = false, .icon = ":/tamvero/tamvero-icon.svg"};

constexpr forms::ControlLayout kControls[] = {
  {.kind = Kind::Label, .name = "Label1", .rect = {240, 120, 11520, 600}, .back = "#FFFFC0", .fore = "#400000", .accessibleName = "Konfliktní kopie"},
  {.kind = Kind::Label, .name = "Label2", .rect = {240, 840, 11520, 285}, .back = "#C0FFC0", .fore = "#000080", .align = forms::Align::Center, .accessibleName = "Rozdílná stránka"},
  {.kind = Kind::Label, .name = "Label3", .rect = {240, 1200, 5640, 285}, .caption = "V katalogu", .fore = "#000080"},
  {.kind = Kind::Label, .name = "Label4", .rect = {6120, 1200, 5640, 285}, .caption = "V konfliktní kopii", .fore = "#000080"},
  {.kind = Kind::CommandButton, .name = "Command1", .rect = {240, 6240, 1815, 420}, .caption = "Vzít jejich", .accessibleName = "Vzít stránku z kopie"},
  {.kind = Kind::CommandButton, .name = "Command2", .rect = {2175, 6240, 1815, 420}, .caption = "Nechat naše", .accessibleName = "Nechat stránku katalogu"},
  {.kind = Kind::CommandButton, .name = "Command3", .rect = {4110, 6240, 1815, 420}, .caption = "Nechat obě", .accessibleName = "Nechat obě: stránku z kopie přidat za poslední"},
  {.kind = Kind::CommandButton, .name = "Command4", .rect = {6120, 6240, 840, 420}, .caption = "<<<", .accessibleName = "Předchozí rozdílná stránka"},
  {.kind = Kind::CommandButton, .name = "Command5", .rect = {7080, 6240, 840, 420}, .caption = ">>>", .accessibleName = "Další rozdílná stránka"},
  {.kind = Kind::CommandButton, .name = "Command6", .rect = {8160, 6240, 1740, 420}, .caption = "Hotovo", .accessibleName = "Hotovo: zapsat vybrané a kopii odložit"},
  {.kind = Kind::CommandButton, .name = "Command7", .rect = {10020, 6240, 1740, 420}, .caption = "Později", .accessibleName = "Později: nechat katalog i kopii, jak jsou"},
  {.kind = Kind::Label, .name = "Label5", .rect = {240, 6840, 11520, 900}, .back = "#FFFFC0", .fore = "#000080", .accessibleName = "Co se stane se stránkou"},
};

// Only the buttons are listed. The two tables are not in kControls; the constructor puts them in
// front of Command1.
constexpr auto kTabOrder = forms::TabOrderIn(kControls, {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7"});
// clang-format on

constexpr auto kAnnouncement = forms::HandleIn<forms::Label>(kControls, "Label1");
// Which differing page is shown.
constexpr auto kPageLine = forms::HandleIn<forms::Label>(kControls, "Label2");
// Its caption changes with the page: it also tells that the catalogue lacks the page shown.
constexpr auto kOursHeading = forms::HandleIn<forms::Label>(kControls, "Label3");
constexpr auto kTakeTheirs = forms::HandleIn<forms::CommandButton>(kControls, "Command1");
constexpr auto kKeepOurs = forms::HandleIn<forms::CommandButton>(kControls, "Command2");
constexpr auto kKeepBoth = forms::HandleIn<forms::CommandButton>(kControls, "Command3");
constexpr auto kPreviousPage = forms::HandleIn<forms::CommandButton>(kControls, "Command4");
constexpr auto kNextPage = forms::HandleIn<forms::CommandButton>(kControls, "Command5");
constexpr auto kDone = forms::HandleIn<forms::CommandButton>(kControls, "Command6");
constexpr auto kLater = forms::HandleIn<forms::CommandButton>(kControls, "Command7");
// What becomes of the page.
constexpr auto kOutcome = forms::HandleIn<forms::Label>(kControls, "Label5");

// The tables line up with their headings: lefts 240 and 6120, width 5640. Their lower edge, 1500 +
// 4560 = 6060, leaves a gap above the buttons at 6240, so a change of height has to be checked
// against those.
constexpr forms::TwipRect kOursTable{240, 1500, 5640, 4560};
constexpr forms::TwipRect kTheirsTable{6120, 1500, 5640, 4560};

// "1 stránka", "3 stránky", "5 stránek".
QString Pages(int n) {
  if (n == 1) return QStringLiteral("1 stránka");
  if (n >= 2 && n <= 4) return QStringLiteral("%1 stránky").arg(n);
  // Zero takes this form as well: "0 stránek".
  return QStringLiteral("%1 stránek").arg(n);
}

// Says what "Hotovo" will do with one page. A page found only in the copy is answered first,
// because its entry in the choices stays Undecided and would otherwise ask for a choice that
// cannot be made.
QString ChoiceText(const records::DifferingPage& page, PageChoice choice) {
  if (page.onlyInCopy())
    return QStringLiteral("Stránku %1 má jen kopie: přidá se za poslední stránku.").arg(page.page);
  switch (choice) {
    case PageChoice::Theirs:
      return QStringLiteral("Stránka %1: vezme se stránka z kopie.").arg(page.page);
    case PageChoice::Ours:
      return QStringLiteral("Stránka %1: zůstane stránka katalogu.").arg(page.page);
    case PageChoice::Both:
      return QStringLiteral(
                 "Stránka %1: zůstane stránka katalogu a stránka z kopie se přidá za poslední.")
          .arg(page.page);
    case PageChoice::Undecided:
      break;
  }
  return QStringLiteral("Stránka %1: vyberte, kterou nechat.").arg(page.page);
}

// Makes an empty table in one of two shapes: a grid with a header for each column when the schema
// has several rows a page, or else a single column with a line for each field. fillTable() uses
// the same test on schema.rows to place its items, so the two must change together. The parent
// widget owns the table.
QTableWidget* MakeTable(QWidget* parent, const forms::TwipRect& rect, const char* name,
                        const records::CatalogueSchema& schema) {
  auto* table = new QTableWidget(parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setGeometry(rect.toPixels());
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab then leaves the table for the next control instead of walking through its cells.
  table->setTabKeyNavigation(false);
  table->setWordWrap(schema.rows == 1);  // a note's lines; a row of a page stays one line
  const std::vector<QString> columns = records::ColumnsOf(schema);
  if (schema.rows > 1) {
    table->setColumnCount(int(columns.size()));
    table->setRowCount(schema.rows);
    // A column's name over two lines where it has two words, so that narrow fields keep narrow
    // columns (FitColumns); a screen reader hears it in one.
    for (int c = 0; c < int(columns.size()); ++c) {
      auto* header = new QTableWidgetItem(QString(columns[size_t(c)]).replace(u' ', u'\n'));
      header->setData(Qt::AccessibleTextRole, columns[size_t(c)]);
      table->setHorizontalHeaderItem(c, header);
    }
  } else {
    // One item: a line for each field, named by its column.
    table->setColumnCount(1);
    // fillTable() puts field k in row k, so ColumnsOf() has to give one name for each field here,
    // in the same order.
    table->setRowCount(int(columns.size()));
    table->setVerticalHeaderLabels(QStringList(columns.begin(), columns.end()));
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
  }
  return table;
}

// Each column of both sides as wide as its widest text on either side or a line of its name, so
// that the columns of a page of rows fit beside each other and stand alike on both sides.
void FitColumns(QTableWidget& ours, QTableWidget& theirs) {
  for (int c = 0; c < ours.columnCount(); ++c) {
    // Header lines are measured in the header's font and cells in their own, since a differing
    // field is bold and needs more room. The header items exist only in the grid shape, so this
    // must not be called for a schema of one row.
    const QFontMetrics header(ours.horizontalHeader()->font());
    int widest = 0;
    for (const QString& line : ours.horizontalHeaderItem(c)->text().split(u'\n'))
      widest = std::max(widest, header.horizontalAdvance(line));
    // A side without the page has no items at all, so item() can give null there.
    for (const QTableWidget* table : {&ours, &theirs})
      for (int r = 0; r < table->rowCount(); ++r)
        if (const QTableWidgetItem* item = table->item(r, c))
          widest = std::max(widest, QFontMetrics(item->font()).horizontalAdvance(item->text()));
    // Both sides get the same width, so scrolling them together keeps the columns level. A widest
    // text of 50 pixels gives 62 on each side.
    ours.setColumnWidth(c, widest + 12);
    theirs.setColumnWidth(c, widest + 12);
  }
}

}  // namespace

// The choices are sized from the member pages_, since the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so pages_ must be declared before
// choices_. The outcome belongs to the caller and has to outlive the window.
ConflictCopyWindow::ConflictCopyWindow(records::RecordFile& file,
                                       const records::CatalogueSchema& schema,
                                       QString catalogueName, records::ConflictCopy copy,
                                       std::vector<records::DifferingPage> pages, Outcome& outcome)
    : Form(kForm, kControls, {}, kTabOrder),
      file_(file),
      schema_(schema),
      catalogueName_(std::move(catalogueName)),
      copy_(std::move(copy)),
      pages_(std::move(pages)),
      choices_(pages_.size(), PageChoice::Undecided),
      outcome_(outcome),
      ours_(MakeTable(clientArea(), kOursTable, "Ours", schema)),
      theirs_(MakeTable(clientArea(), kTheirsTable, "Theirs", schema)) {
  // Postponing is the default, so closing the window without a finished merge counts as "Později".
  outcome_ = Outcome::Later;
  ours_->setAccessibleName(QStringLiteral("Stránka v katalogu"));
  theirs_->setAccessibleName(QStringLiteral("Stránka v kopii"));
  // The two sides scroll together, so that a row and a column stand beside their counterparts.
  for (QScrollBar* (QAbstractScrollArea::*bar)() const :
       {&QAbstractScrollArea::horizontalScrollBar, &QAbstractScrollArea::verticalScrollBar}) {
    // The two connections do not chase each other: a scroll bar signals valueChanged only when its
    // value really changes, so the answering setValue() ends the round.
    connect((ours_->*bar)(), &QScrollBar::valueChanged, (theirs_->*bar)(), &QScrollBar::setValue);
    connect((theirs_->*bar)(), &QScrollBar::valueChanged, (ours_->*bar)(), &QScrollBar::setValue);
  }
  // Gives the order table of the catalogue, table of the copy, "Vzít jejich"; from there kTabOrder
  // goes on through the buttons.
  QWidget::setTabOrder(ours_, theirs_);
  QWidget::setTabOrder(theirs_, button(kTakeTheirs).widget());
  button(kTakeTheirs).onClick = [this] { Choice_Click(PageChoice::Theirs); };
  button(kKeepOurs).onClick = [this] { Choice_Click(PageChoice::Ours); };
  button(kKeepBoth).onClick = [this] { Choice_Click(PageChoice::Both); };
  button(kPreviousPage).onClick = [this] { Command4_Click(); };
  button(kNextPage).onClick = [this] { Command5_Click(); };
  button(kDone).onClick = [this] { Command6_Click(); };
  button(kLater).onClick = [this] { Command7_Click(); };
  auto* later = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(later, &QShortcut::activated, this, [this] { Command7_Click(); });
}

// Builds the sentence at the top from the number of differing pages and how many of them only the
// copy has. Three pages, one of them only in the copy, end the text with "Liší se 3 stránky (1 má
// jen kopie)."
QString ConflictCopyWindow::Announcement(const QString& catalogueName,
                                         const records::ConflictCopy& copy,
                                         const std::vector<records::DifferingPage>& pages) {
  int onlyInCopy = 0;
  for (const records::DifferingPage& page : pages) onlyInCopy += page.onlyInCopy() ? 1 : 0;
  // All five values go into one arg() call, which replaces the markers in a single pass. Chained
  // calls would also replace a "%1" that happened to stand in a file name.
  QString text = QStringLiteral(
                     "Vedle katalogu „%1“ (%2) je konfliktní kopie „%3“, kterou nechal %4, když "
                     "se soubor změnil na dvou počítačích zároveň. Liší se %5")
                     .arg(catalogueName, copy.dataName, copy.copyName,
                          records::SyncEngineName(copy.engine), Pages(int(pages.size())));
  if (onlyInCopy > 0) text += QStringLiteral(" (%1 má jen kopie)").arg(onlyInCopy);
  return text + u'.';
}

void ConflictCopyWindow::Form_Load() {
  centerOnScreen();
  label(kAnnouncement).setCaption(Announcement(catalogueName_, copy_, pages_));
  // Opens on the first page that needs a choice. If only the copy has them all, the search stops
  // at the last page, so the index stays valid: of three such pages it shows the third.
  size_t first = 0;
  while (first + 1 < pages_.size() && pages_[first].onlyInCopy()) ++first;
  showPage(first);
  // Spoken after showPage(), which is what fills in the page line.
  speech().say(label(kAnnouncement).caption() + u' ' + label(kPageLine).caption());
}

// Shows one side of a page, cutting each field out of the record by its offset and width and
// marking it when the same bytes of the other side differ. Both records must be long enough for
// each field of the schema, except that an empty one stands for a missing page.
void ConflictCopyWindow::fillTable(QTableWidget& table, const QByteArray& record,
                                   const QByteArray& other) {
  table.clearContents();
  if (record.isEmpty()) return;  // the catalogue has no such page
  const int columns = schema_.rows > 1 ? int(schema_.runs.size()) : 1;
  const std::vector<records::FieldInfo> fields = records::FieldsOf(schema_);
  for (size_t k = 0; k < fields.size(); ++k) {
    const records::FieldInfo& field = fields[k];
    const QByteArrayView bytes = QByteArrayView(record).sliced(field.offset, field.width);
    const QString text = records::DecodeText(records::ShownBytes(bytes, field.trimEnd));
    // The stored bytes are compared, not the decoded text, so two fields can be marked as
    // different though they look alike once trailing characters are trimmed. Against a missing
    // page each field counts as different.
    const bool differs =
        other.isEmpty() || QByteArrayView(other).sliced(field.offset, field.width) != bytes;
    auto* item = new QTableWidgetItem(text);
    // A screen reader cannot convey the bold type and the colour, so the difference is also put
    // into words.
    QString spoken = QStringLiteral("%1: %2").arg(field.name, text);
    if (differs) {
      QFont bold = item->font();
      bold.setBold(true);
      item->setFont(bold);
      item->setBackground(forms::Control::markColor());
      spoken += QStringLiteral(", liší se");
    }
    item->setData(Qt::AccessibleTextRole, spoken);
    // Fields are laid out row by row: with three columns, field 7 goes to row 7 / 3 = 2 and column
    // 7 % 3 = 1, both counted from zero.
    const int row = schema_.rows > 1 ? int(k) / columns : int(k);
    // The table takes ownership of the item and deletes it at the next clearContents().
    table.setItem(row, schema_.rows > 1 ? int(k) % columns : 0, item);
  }
  table.resizeRowsToContents();
}

// Makes a page the current one and refreshes what depends on it. An index past the end is brought
// back to the last page, which Command5_Click() relies on. The check for an empty list comes
// first, since size() - 1 would wrap round to a huge number.
void ConflictCopyWindow::showPage(size_t index) {
  if (pages_.empty()) return;
  current_ = std::min(index, pages_.size() - 1);
  const records::DifferingPage& page = pages_[current_];
  label(kPageLine).setCaption(QStringLiteral("Stránka %1 (%2. ze %3 rozdílných)")
                                  .arg(page.page)
                                  .arg(current_ + 1)
                                  .arg(pages_.size()));
  label(kOursHeading)
      .setCaption(page.onlyInCopy() ? QStringLiteral("V katalogu tato stránka není")
                                    : QStringLiteral("V katalogu"));
  // Each side is given the other as its counterpart, so a difference is marked in both tables.
  fillTable(*ours_, page.ours, page.theirs);
  fillTable(*theirs_, page.theirs, page.ours);
  // Has to follow both fillTable() calls, because the widths are measured from the items just
  // placed.
  if (schema_.rows > 1) FitColumns(*ours_, *theirs_);
  showChoices();
}

// Brings the buttons and the status line into step with the current page and the choices. It must
// run after each change to either, and it needs at least one page.
void ConflictCopyWindow::showChoices() {
  const records::DifferingPage& page = pages_[current_];
  for (const char* choice : {"Command1", "Command2", "Command3"})
    button(choice).widget()->setEnabled(!page.onlyInCopy());
  button(kPreviousPage).widget()->setEnabled(current_ > 0);
  button(kNextPage).widget()->setEnabled(current_ + 1 < pages_.size());
  // Pages that only the copy has are not counted, since they are added without a choice. Of five
  // pages with one such and two chosen, two remain: "Zbývá vybrat: 2 stránky." When there are only
  // such pages, "Hotovo" is enabled from the start.
  int undecided = 0;
  for (size_t i = 0; i < pages_.size(); ++i)
    undecided += !pages_[i].onlyInCopy() && choices_[i] == PageChoice::Undecided ? 1 : 0;
  button(kDone).widget()->setEnabled(undecided == 0);
  QString status = ChoiceText(page, choices_[current_]);
  status += undecided == 0 ? QStringLiteral(
                                 " Vybráno u všech stránek: „Hotovo“ zapíše vybrané do "
                                 "katalogu a kopii přesune ze složky katalogu.")
                           : QStringLiteral(" Zbývá vybrat: %1.").arg(Pages(undecided));
  label(kOutcome).setCaption(status);
}

// "Vzít jejich", "Nechat naše", "Nechat obě": the page's choice, then the next page without one.
void ConflictCopyWindow::Choice_Click(PageChoice choice) {
  if (pages_[current_].onlyInCopy()) return;
  choices_[current_] = choice;
  // Looks forward from the current page and wraps round: on index 2 of four pages it tries 3, 0, 1
  // and then 2 itself, which has just been decided and cannot match. Pages skipped earlier are
  // thus found again.
  for (size_t step = 1; step <= pages_.size(); ++step) {
    const size_t next = (current_ + step) % pages_.size();
    if (!pages_[next].onlyInCopy() && choices_[next] == PageChoice::Undecided) {
      showPage(next);
      speech().say(label(kPageLine).caption());
      return;
    }
  }
  // Nothing is left to choose. This call enables "Hotovo" and has to come before setFocus(),
  // because a disabled button does not take the focus.
  showChoices();
  button(kDone).setFocus();
  speech().say(label(kOutcome).caption());
}

// "<<<": the differing page before.
void ConflictCopyWindow::Command4_Click() {
  // The check keeps the unsigned index from wrapping below zero, which showPage() would turn into
  // a jump to the last page.
  if (current_ > 0) showPage(current_ - 1);
  speech().say(label(kPageLine).caption());
}

// ">>>": the differing page after.
void ConflictCopyWindow::Command5_Click() {
  // Needs no check of its own: on the last page showPage() brings the index back and shows the
  // same page again.
  showPage(current_ + 1);
  speech().say(label(kPageLine).caption());
}

// "Hotovo": what was chosen written into the catalogue, then the copy set aside.
void ConflictCopyWindow::Command6_Click() {
  // The choices were made on the pages as they were read for the comparison. If the catalogue has
  // changed since, merging could overwrite what the user has not seen, so this check comes before
  // any writing.
  if (!records::StillAsCompared(file_, pages_)) {
    compareAgain(QStringLiteral("Katalog „%1“ se mezitím změnil, nic se nezapsalo. Stránky "
                                "jsou porovnány znovu; vyberte prosím znovu.")
                     .arg(catalogueName_));
    return;
  }
  // Merging comes before setting the copy aside, so that the copy stays in place for another
  // comparison if writing fails.
  const records::FileStatus merged = records::MergePages(file_, schema_, pages_, choices_);
  if (!merged.ok()) {
    forms::ReportFileProblem(this, merged);
    // A failed merge may have written some of the pages, so the old list and its choices no longer
    // hold. The new comparison lists only what still differs.
    compareAgain(
        QStringLiteral("Nezapsalo se vše. Stránky jsou porovnány znovu s tím, co "
                       "katalog teď má."));
    return;
  }
  QString keptAs;
  const records::FileStatus setAside =
      records::SetConflictCopyAside(file_.folder(), copy_.copyName, keptAs);
  // The pages are already in the catalogue at this point, so a copy that cannot be moved is
  // reported but the outcome is still Merged.
  if (!setAside.ok()) {
    forms::ReportProblem(this, QStringLiteral("Vybrané stránky jsou zapsány, ale kopii „%1“ se "
                                              "nepodařilo přesunout ze složky katalogu: %2")
                                   .arg(copy_.copyName, setAside.message()));
  }
  // Set before unload(), so that the caller finds the result once the window has closed.
  // OfferConflictCopies() turns it into true.
  outcome_ = Outcome::Merged;
  unload();
}

// "Později": nothing changes; the copy is offered again at the next start or opening.
void ConflictCopyWindow::Command7_Click() {
  outcome_ = Outcome::Later;
  unload();
}

// Starts the choosing afresh against the catalogue as it is now, with `why` telling the user the
// reason. If the comparison itself fails, the window closes as if put off; if nothing differs any
// more, it closes as merged; otherwise the user begins again with no choices made.
void ConflictCopyWindow::compareAgain(const QString& why) {
  std::vector<records::DifferingPage> pages;
  if (const records::FileStatus compared = records::ComparePages(file_, copy_.copyName, pages);
      !compared.ok()) {
    forms::ReportFileProblem(this, compared);
    Command7_Click();
    return;
  }
  if (pages.empty()) {
    // Nothing differs any more: the copy holds nothing the catalogue lacks.
    QString keptAs;
    (void)records::SetConflictCopyAside(file_.folder(), copy_.copyName, keptAs);
    // Counts as merged although nothing is written here, so the caller learns that the catalogue
    // may hold something new to show.
    outcome_ = Outcome::Merged;
    unload();
    return;
  }
  pages_ = std::move(pages);
  // Choices belong to pages by index, so both lists are replaced together. Old choices are
  // dropped, since the same index may now mean another page.
  choices_.assign(pages_.size(), PageChoice::Undecided);
  label(kAnnouncement).setCaption(Announcement(catalogueName_, copy_, pages_));
  // Also resets current_, which may lie beyond the end of a shorter new list.
  showPage(0);
  // Comes after showPage(), which writes the status line anew and would wipe out the reason if it
  // were put there earlier.
  label(kOutcome).setCaption(why + u' ' + label(kOutcome).caption());
  speech().say(label(kOutcome).caption());
}

}  // namespace screens
