// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/intake_window.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "forms/problem_report.h"
#include "records/catalogues.h"
#include "tools/csv/csv_rows.h"

namespace shell {

namespace {

using forms::Kind;

// clang-format off
constexpr forms::FormLayout kForm{.name = "Prevzit", .caption = "Převzít", .rect = {0, 0, 9600, 6720},
                                  .back = "#FFF8E8", .maxButton = false, .icon = ":/tamvero/tamvero-icon.svg"};

// Handles and tab order find these entries by name, so a renamed control must be renamed there
// too. The numbers do not follow the position in the window: Label7 heads the preview, while
// Label6 is the state line at the bottom.
constexpr forms::ControlLayout kControls[] = {
  {.kind = Kind::Label, .name = "Label1", .rect = {240, 270, 1200, 285}, .caption = "Soubor", .back = "#FFF8E8"},
  {.kind = Kind::TextBox, .name = "Text1", .rect = {1500, 210, 5700, 360}, .back = "#FFFFFF", .accessibleName = "Soubor, ze kterého převzít"},
  {.kind = Kind::CommandButton, .name = "Command1", .rect = {7320, 180, 2040, 420}, .caption = "Vybrat soubor…"},
  {.kind = Kind::Label, .name = "Label2", .rect = {240, 720, 1200, 285}, .caption = "Knihy do", .back = "#FFF8E8"},
  {.kind = Kind::ComboBox, .name = "Combo1", .rect = {1500, 690, 3600, 330}, .back = "#FFFFFF", .accessibleName = "Katalog, do kterého přijdou knihy a řádky tabulky"},
  {.kind = Kind::Label, .name = "Label3", .rect = {240, 1140, 1200, 285}, .caption = "Hudba do", .back = "#FFF8E8"},
  {.kind = Kind::ComboBox, .name = "Combo2", .rect = {1500, 1110, 3600, 330}, .back = "#FFFFFF", .accessibleName = "Katalog hudby, u které zdroj neuvádí nosič"},
  {.kind = Kind::Label, .name = "Label4", .rect = {5220, 690, 4140, 750}, .back = "#FFFFC0", .fore = "#000080", .accessibleName = "Zjištěný formát souboru"},
  {.kind = Kind::Label, .name = "Label5", .rect = {240, 1560, 4440, 285}, .caption = "Sloupce (sloupec = pole; bez pole: vynechat)", .back = "#FFF8E8"},
  {.kind = Kind::TextBox, .name = "Text2", .rect = {240, 1860, 4440, 2640}, .back = "#FFFFFF", .multiLine = true, .verticalScroll = true, .accessibleName = "Přiřazení sloupců souboru k polím katalogu"},
  {.kind = Kind::Label, .name = "Label7", .rect = {4800, 1560, 4560, 285}, .caption = "Náhled", .back = "#FFF8E8"},
  {.kind = Kind::TextBox, .name = "Text3", .rect = {4800, 1860, 4560, 2640}, .back = "#FFFFF0", .multiLine = true, .verticalScroll = true, .locked = true, .accessibleName = "Náhled převzetí: řádky, nové stránky, příliš dlouhé texty a duplicity"},
  {.kind = Kind::CheckBox, .name = "Check1", .rect = {240, 4620, 4440, 300}, .caption = "Příliš dlouhé texty zkrátit", .back = "#FFF8E8"},
  {.kind = Kind::CheckBox, .name = "Check2", .rect = {240, 4980, 4440, 300}, .caption = "Řádky s příliš dlouhými texty vynechat", .back = "#FFF8E8"},
  {.kind = Kind::CheckBox, .name = "Check3", .rect = {4800, 4620, 4560, 300}, .caption = "Znaky mimo Windows-1250 nahradit", .back = "#FFF8E8"},
  {.kind = Kind::CheckBox, .name = "Check4", .rect = {4800, 4980, 4560, 300}, .caption = "Duplicity přidat i tak", .back = "#FFF8E8"},
  {.kind = Kind::CommandButton, .name = "Command2", .rect = {240, 5460, 2040, 420}, .caption = "Náhled"},
  {.kind = Kind::CommandButton, .name = "Command3", .rect = {5160, 5460, 2040, 420}, .caption = "Převzít"},
  {.kind = Kind::CommandButton, .name = "Command4", .rect = {7320, 5460, 2040, 420}, .caption = "Zavřít"},
  {.kind = Kind::Label, .name = "Label6", .rect = {240, 6000, 9120, 540}, .back = "#FFFFC0", .fore = "#400000", .accessibleName = "Stav převzetí"},
};

// The preview is locked but still has its place here, so that the keyboard can reach it and scroll
// through it.
constexpr auto kTabOrder = forms::TabOrderIn(kControls, {"Text1", "Command1", "Combo1", "Combo2", "Text2", "Text3", "Check1",
                                 "Check2", "Check3", "Check4", "Command2", "Command3", "Command4"});
// clang-format on

// The file to take from.
constexpr auto kSource = forms::HandleIn<forms::TextBox>(kControls, "Text1");
constexpr auto kChooseFile = forms::HandleIn<forms::CommandButton>(kControls, "Command1");
constexpr auto kTarget = forms::HandleIn<forms::ComboBox>(kControls, "Combo1");
constexpr auto kMusicTarget = forms::HandleIn<forms::ComboBox>(kControls, "Combo2");
// Empty until showPreview() has opened a source, and emptied again when one cannot be opened.
constexpr auto kFormat = forms::HandleIn<forms::Label>(kControls, "Label4");
// The columns and their fields.
constexpr auto kColumns = forms::HandleIn<forms::TextBox>(kControls, "Text2");
constexpr auto kPreview = forms::HandleIn<forms::TextBox>(kControls, "Text3");
// This box and the next exclude each other; with both off, a text that is too long makes
// choicesNow() ask for a refusal.
constexpr auto kCutTooLong = forms::HandleIn<forms::CheckBox>(kControls, "Check1");
constexpr auto kLeaveOutTooLong = forms::HandleIn<forms::CheckBox>(kControls, "Check2");
constexpr auto kReplaceUnencodable = forms::HandleIn<forms::CheckBox>(kControls, "Check3");
constexpr auto kKeepDuplicates = forms::HandleIn<forms::CheckBox>(kControls, "Check4");
constexpr auto kShowPreview = forms::HandleIn<forms::CommandButton>(kControls, "Command2");
constexpr auto kTakeOver = forms::HandleIn<forms::CommandButton>(kControls, "Command3");
constexpr auto kClose = forms::HandleIn<forms::CommandButton>(kControls, "Command4");
constexpr auto kState = forms::HandleIn<forms::Label>(kControls, "Label6");

// Kept as UTF-8 bytes, hence the fromUtf8() where the problem box gets its title.
constexpr const char* kTitle = "Převzít";

// The field a meaning goes to, as the mapping's line names it.
QString FieldWord(intake::Meaning meaning) {
  // An empty word yields the line "name = ", which is how the mapping box shows a column that is
  // left out.
  if (meaning == intake::Meaning::LeftOut) return {};
  if (meaning == intake::Meaning::Unknown) return QStringLiteral("(neznámé)");
  return intake::MeaningName(meaning);
}

// Puts the preview together as plain text: the item count, a line for each catalogue that gains
// something, then the notes. Each group of notes appears only when it has entries, and the empty
// string put before its heading becomes a blank line.
QString PreviewText(const intake::Preview& preview) {
  QStringList lines;
  lines << QStringLiteral("Položek ve zdroji: %1").arg(preview.items);
  for (const intake::Addition& addition : preview.additions) {
    if (addition.records == 0) continue;
    // A catalogue with more than one row to a record is counted in pages, one with a single row in
    // records. The three words passed along are the Czech forms for one, for two to four and for
    // five or more.
    const bool pages = addition.target.schema->rows > 1;
    lines << QStringLiteral("Přidá se do %1: %2 (od čísla %3)")
                 .arg(addition.target.fileName(),
                      pages ? csv::CountOf(addition.records, "stránka", "stránky", "stránek")
                            : csv::CountOf(addition.records, "záznam", "záznamy", "záznamů"))
                 .arg(addition.firstRecord);
  }
  if (preview.leftOut > 0) lines << QStringLiteral("Vynechá se položek: %1").arg(preview.leftOut);
  if (!preview.tooLong.empty()) {
    lines << QString() << QStringLiteral("Příliš dlouhé texty: %1").arg(preview.tooLong.size());
    // The line number is filled in first and the three texts together in one call. Were they
    // chained, a text from the source that happens to contain "%4" would be taken for a
    // placeholder.
    for (const intake::TextNote& note : preview.tooLong)
      lines << QStringLiteral("řádek %1, %2: „%3“ (%4)")
                   .arg(note.line)
                   .arg(note.field, note.text, intake::PlaceText(note));
  }
  if (!preview.unencodable.empty()) {
    lines << QString()
          << QStringLiteral("Znaky, které Windows-1250 neumí: %1").arg(preview.unencodable.size());
    for (const intake::TextNote& note : preview.unencodable)
      lines << QStringLiteral("řádek %1, %2: „%3“ → „%4“")
                   .arg(note.line)
                   .arg(note.field, note.text, note.written);
  }
  if (!preview.duplicates.empty()) {
    lines << QString() << QStringLiteral("Duplicity: %1").arg(preview.duplicates.size());
    for (const intake::Duplicate& duplicate : preview.duplicates)
      lines << QStringLiteral("řádek %1: %2")
                   .arg(duplicate.line)
                   .arg(intake::DuplicateText(duplicate));
  }
  return lines.join(u'\n');
}

}  // namespace

// Only connects the controls; the lists are filled in Form_Load(). The two boxes for long texts
// need handlers because they exclude each other, while the other two are simply read by
// choicesNow(). No box refreshes the preview by itself: a changed choice counts from the next
// showPreview().
IntakeWindow::IntakeWindow(const screens::Desk& desk)
    : Form(kForm, kControls, {}, kTabOrder), desk_(desk), files_(desk.files()) {
  button(kChooseFile).onClick = [this] { Command1_Click(); };
  button(kShowPreview).onClick = [this] { Command2_Click(); };
  button(kTakeOver).onClick = [this] { Command3_Click(); };
  button(kClose).onClick = [this] { unload(); };
  checkBox(kCutTooLong).onClick = [this] { Check1_Click(); };
  checkBox(kLeaveOutTooLong).onClick = [this] { Check2_Click(); };
}

void IntakeWindow::Form_Load() {
  centerOnScreen();
  QStringList names;
  const std::vector<records::CatalogueInfo> catalogues = desk_.catalogues();
  // `targets_` and `names` grow in step, because choicesNow() uses the list's index to look up
  // `targets_`. The notes are skipped before either is touched, which keeps the two aligned.
  for (const records::CatalogueInfo& catalogue : catalogues) {
    if (catalogue.kind == records::CatalogueKind::Notes) continue;
    const records::CatalogueSchema* schema = nullptr;
    for (const records::CatalogueSchema* one : records::kAllCatalogues)
      if (one->kind == catalogue.kind) schema = one;
    // A section number below 1 is stored as 0, so a target has either a real section or 0.
    targets_.push_back({schema, catalogue.section > 0 ? catalogue.section : 0});
    names << QStringLiteral("%1 (%2)").arg(catalogue.name, catalogue.fileName);
  }
  comboBox(kTarget).setItems(names);
  // The order matters: choicesNow() takes index 1 for the audio cassettes.
  comboBox(kMusicTarget).setItems({QStringLiteral("CD"), QStringLiteral("Audiokazety")});
  // Stays disabled until showPreview() finds nothing to refuse.
  button(kTakeOver).widget()->setEnabled(false);
  textBox(kSource).setFocus();
}

// Collects the choices from the controls afresh at each call, so the preview and the writing both
// work from what the window shows at that moment.
intake::Choices IntakeWindow::choicesNow() const {
  intake::Choices choices;
  const int target = comboBox(kTarget).currentIndex();
  // Without a valid selection the target stays as Choices sets it up.
  if (target >= 0 && size_t(target) < targets_.size()) choices.target = targets_[size_t(target)];
  // Any index other than 1, also that of an empty selection, means the CDs.
  choices.music =
      comboBox(kMusicTarget).currentIndex() == 1 ? &records::kAudioCassettes : &records::kCds;
  // Three outcomes from two boxes: cut, leave out, or refuse when neither is checked.
  choices.tooLong = checkBox(kCutTooLong).isChecked()        ? intake::Choices::TooLong::Cut
                    : checkBox(kLeaveOutTooLong).isChecked() ? intake::Choices::TooLong::LeaveOut
                                                             : intake::Choices::TooLong::Refuse;
  choices.replace = checkBox(kReplaceUnencodable).isChecked();
  choices.keepDuplicates = checkBox(kKeepDuplicates).isChecked();
  // The mapping lines belong to the file that was previewed last. Once the path differs they
  // describe another file's columns, so the map stays empty and showPreview() writes new lines.
  if (previewed_ == textBox(kSource).text()) {
    for (const QString& line : textBox(kColumns).text().split(u'\n', Qt::SkipEmptyParts)) {
      // The last equals sign divides the line, so a column name may contain one itself: "a=b =
      // Název" gives the column "a=b" and the field "Název". A line without the sign is passed
      // over, and "a =" gives an empty field.
      const qsizetype equals = line.lastIndexOf(u'=');
      if (equals < 0) continue;
      choices.map.emplace_back(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
  }
  return choices;
}

// Opens the source again, shows what would be added and returns whether it may be. `ready_` and
// the button are reset first, so that an early return cannot leave them standing from an earlier
// preview.
bool IntakeWindow::showPreview() {
  ready_ = false;
  button(kTakeOver).widget()->setEnabled(false);
  const QString path = textBox(kSource).text().trimmed();
  QString problem;
  source_ = intake::OpenSource(path, problem);
  // The mapping box and `previewed_` are left alone here: when the user goes back to the earlier
  // path, the lines edited for it still count.
  if (!source_) {
    label(kFormat).setCaption(QString());
    textBox(kPreview).setText(QString());
    label(kState).setCaption(problem);
    return false;
  }
  // Taken before the mapping box is rewritten below; for a new path the map is therefore empty,
  // and `preview.columns` supplies the lines to show.
  const intake::Choices choices = choicesNow();
  const intake::Preview preview = intake::PreviewIntake(*source_, files_, choices);
  label(kFormat).setCaption(QStringLiteral("Formát: %1").arg(source_->format()));
  // Only the first preview of a path fills the mapping box; later ones leave the user's edits in
  // place. The text is compared untrimmed, here and in choicesNow(), so even an added space counts
  // as another path and the mapping is written anew.
  if (previewed_ != textBox(kSource).text()) {
    QStringList lines;
    for (const intake::Column& column : preview.columns)
      lines << QStringLiteral("%1 = %2").arg(column.name, FieldWord(column.meaning));
    textBox(kColumns).setText(lines.join(u'\n'));
    previewed_ = textBox(kSource).text();
  }
  textBox(kPreview).setText(PreviewText(preview));
  const QString refusal = preview.refusal();
  label(kState).setCaption(refusal.isEmpty()
                               ? QStringLiteral("Připraveno: „Převzít“ přidá, co náhled ukazuje.")
                               : QStringLiteral("Nelze převzít: %1.").arg(refusal));
  // An empty refusal is the only condition for enabling the button, and the caller gets the same
  // answer.
  ready_ = refusal.isEmpty();
  button(kTakeOver).widget()->setEnabled(ready_);
  return ready_;
}

// "Vybrat soubor…": the system's file dialog.
void IntakeWindow::Command1_Click() {
  QFileDialog dialog(this, QStringLiteral("Převzít ze souboru"));
  dialog.setObjectName(QStringLiteral("ChooseSource"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(
      {QStringLiteral("Sbírky a tabulky (*.csv *.txt *.tsv *.xlsx *.ods *.tc *.xml *.gcs)"),
       QStringLiteral("Všechny soubory (*)")});
  dialog.setDirectory(QDir::homePath());
  // A cancelled dialog changes nothing: path, mapping and preview stay as they were.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  textBox(kSource).setText(dialog.selectedFiles().constFirst());
  // Previewing at once fills the mapping box, so the user has columns to assign without a further
  // press.
  showPreview();
}

// "Náhled": the source read again with the mapping and the choices as they stand.
void IntakeWindow::Command2_Click() {
  showPreview();
}

// "Převzít": what the preview shows, written behind the last pages.
void IntakeWindow::Command3_Click() {
  // The preview is run again because the file, the catalogues or the choices may have changed
  // since the last one. It also leaves `source_` filled and `previewed_` equal to the path box, so
  // the choicesNow() below includes the mapping lines.
  if (!showPreview()) return;
  const intake::Outcome outcome =
      intake::AddIntake(*source_, files_, choicesNow(), textBox(kSource).text().trimmed());
  // The button is still enabled from showPreview(), so the user can press it again once the cause
  // is removed.
  if (!outcome.ok) {
    label(kState).setCaption(outcome.problem);
    forms::ReportProblem(this, outcome.problem, QString::fromUtf8(kTitle));
    return;
  }
  QString done = QStringLiteral("Převzato.");
  // The report's path is added only when there is one.
  if (!outcome.report.isEmpty())
    done += QStringLiteral(" Zkrácené texty celé jsou v „%1“.")
                .arg(QDir::toNativeSeparators(outcome.report));
  label(kState).setCaption(done);
  // What was added is in the catalogues now: a second press would find every row a duplicate.
  button(kTakeOver).widget()->setEnabled(false);
  ready_ = false;
}

// Acts only when its own box has just been checked. Unchecking leaves the other box alone, so both
// can be off.
void IntakeWindow::Check1_Click() {
  if (checkBox(kCutTooLong).isChecked()) checkBox(kLeaveOutTooLong).setChecked(false);
}

// The mirror of Check1_Click(). The two cannot set each other off in a loop, since a box that was
// just cleared fails its own handler's test.
void IntakeWindow::Check2_Click() {
  if (checkBox(kLeaveOutTooLong).isChecked()) checkBox(kCutTooLong).setChecked(false);
}

}  // namespace shell
