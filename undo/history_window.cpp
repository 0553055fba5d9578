// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo/history_window.h"

#include <QMessageBox>
#include <QTableWidget>

#include "forms/problem_report.h"
#include "records/page_undo.h"
#include "records/text_match.h"
#include "screens/desk.h"
#include "screens/page_screen.h"
#include "undo/choice_list.h"
#include "undo/page_screens.h"

namespace undo {

namespace {

using forms::Kind;

// clang-format off
constexpr forms::FormLayout kForm{.name = "Historie", .caption = "Historie změn", .rect = {0, 0, 10800, 7200},
                                  .back = "#F0F8FF", .maxButton = false, .icon = ":/tamvero/tamvero-icon.svg"};

// Label3 has no caption until reload() puts the problems of reading into it.
constexpr forms::ControlLayout kControls[] = {
  {.kind = Kind::Label,         .name = "Label1",   .rect = {240, 240, 900, 285}, .caption = "Katalog", .back = "#F0F8FF", .fore = "#000080"},
  {.kind = Kind::ComboBox,      .name = "Combo1",   .rect = {1140, 200, 3300, 330}, .accessibleName = "Katalog"},
  {.kind = Kind::Label,         .name = "Label2",   .rect = {4680, 240, 1300, 285}, .caption = "Hledaný text", .back = "#F0F8FF", .fore = "#000080"},
  {.kind = Kind::TextBox,       .name = "Text1",    .rect = {6000, 200, 4560, 360}, .back = "#FFFFFF", .accessibleName = "Hledaný text"},
  {.kind = Kind::Label,         .name = "Label3",   .rect = {240, 6420, 8400, 285}, .back = "#F0F8FF", .fore = "#400000"},
  {.kind = Kind::CommandButton, .name = "Command1", .rect = {8880, 6300, 1680, 495}, .caption = "Vrátit", .accessibleName = "Vrátit vybranou změnu"},
};

// The list is missing here because it is no control of the table; the constructor places it
// between Text1 and Command1.
constexpr auto kTabOrder = forms::TabOrderIn(kControls, {"Combo1", "Text1", "Command1"});
// clang-format on

constexpr auto kCatalogue = forms::HandleIn<forms::ComboBox>(kControls, "Combo1");
constexpr auto kSearchText = forms::HandleIn<forms::TextBox>(kControls, "Text1");
// What could not be read.
constexpr auto kProblems = forms::HandleIn<forms::Label>(kControls, "Label3");
constexpr auto kUndo = forms::HandleIn<forms::CommandButton>(kControls, "Command1");

// Ends at 720 + 5520 = 6240, above the button, which begins at 6300.
constexpr forms::TwipRect kList{240, 720, 10320, 5520};

// Shown in the computer's own time zone, whatever zone the recorded time is in.
QString WhenText(const QDateTime& time) {
  return time.toLocalTime().toString(QStringLiteral("d. M. yyyy H:mm:ss"));
}

}  // namespace

HistoryWindow::HistoryWindow(screens::Desk& desk)
    : Form(kForm, kControls, {}, kTabOrder),
      desk_(desk),
      files_(desk.files()),
      list_(
          NewChoiceList(clientArea(), QStringLiteral("Změny stránek"),
                        {QStringLiteral("Kdy"), QStringLiteral("Katalog"), QStringLiteral("Strana"),
                         QStringLiteral("Předtím"), QStringLiteral("Potom")},
                        {130, 110, 50, 190}, kList)) {
  // Two links put the list into the chain, so Tab goes from the search text to the list and then
  // to the button.
  QWidget::setTabOrder(textBox(kSearchText).widget(), list_);
  QWidget::setTabOrder(list_, button(kUndo).widget());
  comboBox(kCatalogue).onChange = [this] { Combo1_Change(); };
  textBox(kSearchText).onChange = [this] { Text1_Change(); };
  button(kUndo).onClick = [this] { Command1_Click(); };
  // A double click works on the current row just as the button does, with the same checks and
  // questions.
  connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { Command1_Click(); });
}

// The catalogues are fetched before reload(), since fill() needs them for the filter and for the
// names in the rows.
void HistoryWindow::Form_Load() {
  centerOnScreen();
  catalogues_ = desk_.catalogues();
  // The first choice stands for no filter, so choice i of the box is catalogues_[i - 1].
  QStringList names{QStringLiteral("Všechny katalogy")};
  for (const records::CatalogueInfo& catalogue : catalogues_) names << catalogue.name;
  comboBox(kCatalogue).setItems(names);
  comboBox(kCatalogue).setCurrentIndex(0);
  reload();
}

// Falls back to the file's name, so a change in a file without a known catalogue can still be told
// apart in the list.
QString HistoryWindow::catalogueName(const QString& fileName) const {
  for (const records::CatalogueInfo& catalogue : catalogues_)
    if (catalogue.fileName == fileName) return catalogue.name;
  return fileName;
}

// Reads the history from the folder again, while a change of the filter only needs fill(), which
// works on the changes already in memory.
void HistoryWindow::reload() {
  records::PageHistory history = records::ReadPageHistory(files_.folder());
  // Turned round, so that the change recorded last stands first; the changes are moved, not
  // copied, out of the history.
  changes_.assign(std::make_move_iterator(history.changes.rbegin()),
                  std::make_move_iterator(history.changes.rend()));
  label(kProblems).setCaption(history.problems.join(u' '));
  fill();
}

// Rebuilds the rows from changes_ under both filters and notes in shown_ which change each row
// stands for.
void HistoryWindow::fill() {
  const int chosen = comboBox(kCatalogue).currentIndex();
  // Choice 2 gives catalogues_[1]; choice 0, or no choice at all, leaves the name empty and lets
  // every file through.
  const QString file = chosen > 0 && chosen <= int(catalogues_.size())
                           ? catalogues_[size_t(chosen - 1)].fileName
                           : QString();
  const records::TextMatcher matcher(textBox(kSearchText).text());
  shown_.clear();
  list_->setRowCount(0);
  for (size_t i = 0; i < changes_.size(); ++i) {
    const records::PageChange& change = changes_[i];
    if (!file.isEmpty() && change.fileName != file) continue;
    const records::ChangeTexts texts = records::TextsOfChange(change);
    // A change is kept when the text is found on either side of it, so a search also finds what
    // has since been deleted. An empty search keeps them all.
    if (!matcher.isEmpty() && !matcher.contains(texts.before) && !matcher.contains(texts.after))
      continue;
    AddRow(*list_, {WhenText(change.time), catalogueName(change.fileName),
                    QString::number(change.page), texts.before, texts.after});
    // Goes in step with AddRow(): if the changes 0, 3 and 7 pass, row 1 leads to changes_[3].
    shown_.push_back(i);
  }
  if (list_->rowCount() > 0) list_->selectRow(0);
  // With no rows there is nothing to undo, and the button is switched off.
  button(kUndo).widget()->setEnabled(list_->rowCount() > 0);
}

void HistoryWindow::Combo1_Change() {
  fill();
}

void HistoryWindow::Text1_Change() {
  fill();
}

// Saves the open screen, tries the undo, asks if the page has changed since, and then brings the
// screen and the list up to date.
void HistoryWindow::Command1_Click() {
  const int row = list_->currentRow();
  if (row < 0 || row >= int(shown_.size())) return;
  // The row is led back through shown_, because the filters make row numbers differ from the
  // places in changes_.
  const records::PageChange change = changes_[shown_[size_t(row)]];
  records::RecordFile* file = RecordFileOf(files_, change.fileName);
  if (file == nullptr) return;
  screens::PageScreen* screen = OpenScreenOf(desk_, change.fileName);
  // What is typed on the screen is written first, so that it is in the history too.
  if (screen != nullptr && !screen->SavePage()) return;
  // Noted before the undo, which may itself open the file. A file open only for reading does not
  // count as open here.
  const bool wasOpen = file->isOpen() && !file->isReadOnly();
  const QString writer = QStringLiteral("Historie změn");
  // The first try does not force anything: a page changed since is reported as ChangedSince, along
  // with what is on it now.
  records::UndoOutcome outcome = records::UndoPageChange(*file, change, writer);
  if (outcome.result == records::UndoOutcome::Result::ChangedSince) {
    // A made-up change from what the chosen one left to what is there now, so that TextsOfChange()
    // can word the present page.
    records::PageChange now = change;
    now.before = change.after;
    now.after = outcome.now;
    const QString question =
        QStringLiteral(
            "%1, strana %2 se od té změny znovu změnila.\n\nTeď na ní je: %3\nPo té "
            "změně na ní bylo: %4\nPřed tou změnou na ní bylo: %5\n\nVrátit ji přesto, "
            "jak byla před tou změnou?")
            .arg(catalogueName(change.fileName))
            .arg(change.page)
            .arg(records::TextsOfChange(now).after, records::TextsOfChange(change).after,
                 records::TextsOfChange(change).before);
    if (QMessageBox::question(this, QStringLiteral("Historie změn"), question) == QMessageBox::Yes)
      outcome = records::UndoPageChange(*file, change, writer, true);
  }
  if (outcome.result == records::UndoOutcome::Result::Failed)
    forms::ReportProblem(this, outcome.status.message());
  // Closes the file only if it was not open for writing before and no screen is using it.
  if (!wasOpen && screen == nullptr) file->CloseRecordFile();
  // Loads the page again from the file, as the screen may be showing the very page that was just
  // put back.
  if (screen != nullptr) screen->LoadPage(screen->currentPage());
  reload();
}

}  // namespace undo
