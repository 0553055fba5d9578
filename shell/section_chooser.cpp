// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/section_chooser.h"

#include "forms/changed_elsewhere.h"
#include "forms/file_problem.h"
#include "forms/file_watch.h"
#include "forms/unwritten_changes.h"

namespace shell {

namespace {

using forms::Kind;
using records::SectionNamesFile;

// The boxes take their length limit from the names file, so a typed name is never longer than the
// file's own limit.
constexpr int kNameLength = SectionNamesFile::kMaxNameLength;

// clang-format off
constexpr forms::FormLayout kForm{.name = "Knihyo", .caption = "Knihy - výběr", .rect = {4485, 2865, 3030, 3135},
                                .back = "#C0FFFF", .fore = "#FFFFFF", .minButton = false, .maxButton = false,
                                .icon = ":/tamvero/tamvero-icon.svg"};

constexpr forms::ControlLayout kControls[] = {
  {.kind = Kind::TextBox, .name = "Text1", .rect = {120, 240, 2175, 285},  .back = "#FFFFE0", .maxLength = kNameLength, .tabStop = false, .accessibleName = "Název oddílu 1"},
  {.kind = Kind::TextBox, .name = "Text2", .rect = {120, 840, 2175, 285},  .back = "#004000", .fore = "#FFFFFF", .maxLength = kNameLength, .tabStop = false, .accessibleName = "Název oddílu 2"},
  {.kind = Kind::TextBox, .name = "Text3", .rect = {120, 1440, 2175, 285}, .back = "#80FFFF", .maxLength = kNameLength, .tabStop = false, .accessibleName = "Název oddílu 3"},
  {.kind = Kind::TextBox, .name = "Text4", .rect = {120, 2040, 2175, 285}, .back = "#C0C000", .maxLength = kNameLength, .tabStop = false, .accessibleName = "Název oddílu 4"},
  {.kind = Kind::TextBox, .name = "Text5", .rect = {120, 2640, 2175, 285}, .back = "#E0E0E0", .maxLength = kNameLength, .tabStop = false, .accessibleName = "Název oddílu 5"},
  {.kind = Kind::CommandButton, .name = "Command1", .rect = {2400, 240, 495, 255}, .accessibleName = "Otevřít oddíl 1"},
  {.kind = Kind::CommandButton, .name = "Command2", .rect = {2400, 840, 495, 255}, .accessibleName = "Otevřít oddíl 2"},
  {.kind = Kind::CommandButton, .name = "Command3", .rect = {2400, 1440, 495, 255}, .accessibleName = "Otevřít oddíl 3"},
  {.kind = Kind::CommandButton, .name = "Command4", .rect = {2400, 2040, 495, 255}, .accessibleName = "Otevřít oddíl 4"},
  {.kind = Kind::CommandButton, .name = "Command5", .rect = {2400, 2640, 495, 255}, .accessibleName = "Otevřít oddíl 5"},
};

// Only the buttons are listed: the name boxes have tabStop off, so that Tab goes from one
// section's button to the next.
constexpr auto kTabOrder = forms::TabOrderIn(kControls, {"Command1", "Command2", "Command3", "Command4", "Command5"});
// clang-format on

using forms::CommandButton;
using forms::HandleIn;
using forms::TextBox;

// The box of each section's name and the button that opens the section, section 1 first.
constexpr forms::Handle<TextBox> kNameBoxes[] = {
    HandleIn<TextBox>(kControls, "Text1"), HandleIn<TextBox>(kControls, "Text2"),
    HandleIn<TextBox>(kControls, "Text3"), HandleIn<TextBox>(kControls, "Text4"),
    HandleIn<TextBox>(kControls, "Text5")};
constexpr forms::Handle<CommandButton> kOpenButtons[] = {
    HandleIn<CommandButton>(kControls, "Command1"), HandleIn<CommandButton>(kControls, "Command2"),
    HandleIn<CommandButton>(kControls, "Command3"), HandleIn<CommandButton>(kControls, "Command4"),
    HandleIn<CommandButton>(kControls, "Command5")};
// Sections are counted from 1 to kSections and the two tables from 0; a table of another length
// would leave a section without its control, so it does not compile.
static_assert(std::size(kNameBoxes) == SectionNamesFile::kSections);
static_assert(std::size(kOpenButtons) == SectionNamesFile::kSections);

// Takes a section from 1 to kSections without checking it: section 1 is entry 0, section 5 is
// entry 4.
forms::Handle<TextBox> NameBox(int section) {
  return kNameBoxes[size_t(section - 1)];
}

forms::Handle<CommandButton> OpenButton(int section) {
  return kOpenButtons[size_t(section - 1)];
}

// "v názvu oddílu 2 („Próza“)", "v názvech oddílů 2 a 5 („Próza“, „Poezie“)".
QString NamedSections(const QList<int>& sections, const QStringList& names) {
  // Both lists run in parallel and must not be empty; Form_QueryUnload returns before calling when
  // nothing is unwritten.
  QStringList numbers;
  for (int k : sections) numbers << QString::number(k);
  QStringList quoted;
  for (const QString& name : names) quoted << QStringLiteral("„%1“").arg(name);
  if (sections.size() == 1)
    return QStringLiteral("v názvu oddílu %1 (%2)").arg(numbers[0], quoted[0]);
  // The last number stands apart to follow the "a": sections 1, 3 and 5 give "1, 3" and "5", shown
  // as "1, 3 a 5".
  const QString last = numbers.takeLast();
  return QStringLiteral("v názvech oddílů %1 a %2 (%3)")
      .arg(numbers.join(QStringLiteral(", ")), last, quoted.join(QStringLiteral(", ")));
}

}  // namespace

SectionChooser::SectionChooser(const screens::Desk& desk)
    : Form(kForm, kControls, {}, kTabOrder),
      desk_(desk),
      names_(desk.files().folder()),
      watch_(new forms::FileWatch(this, [this] { followNames(); })) {
  // Each handler captures k by value, because it runs long after the loop has ended. The handlers
  // are in place before Form_Load shows the names, so the buttons get their spoken names then too.
  for (int k = 1; k <= SectionNamesFile::kSections; ++k) {
    textBox(NameBox(k)).onChange = [this, k] { Text_Change(k); };
    button(OpenButton(k)).onClick = [this, k] { Command_Click(k); };
  }
}

QString SectionChooser::sectionName(int section) const {
  return textBox(NameBox(section)).text();
}

// Showing a name raises the box's Change; the name is the file's own, so opening writes nothing
// and the file keeps every byte it had.
void SectionChooser::Form_Load() {
  reportOnce(names_.open());
  watchNames();
  // A failed opening does not end the loading: each box is still filled, and reportOnce keeps the
  // failures that follow to a single message.
  for (int k = 1; k <= SectionNamesFile::kSections; ++k) {
    QString name;
    reportOnce(names_.readName(k, name));
    showName(k, name);
  }
}

// Called on loading and again whenever followName says the file was replaced, so that the watch is
// set on the file now in place.
void SectionChooser::watchNames() {
  const records::DataFolder& folder = desk_.files().folder();
  watch_->watch(folder.path(), folder.resolve(names_.fileName()));
}

// Puts a name from the file into its box. It becomes the text that later readings are compared
// with, and the memory of a failed write is dropped. While loading_ is set, Text_Change renames
// the button but does not save.
void SectionChooser::showName(int section, const QString& name) {
  shown_[section - 1] = name;
  tried_[section - 1].clear();
  loading_ = true;
  textBox(NameBox(section)).setText(name);
  loading_ = false;
}

void SectionChooser::followNames() {
  bool replaced = false;
  if (!names_.followName(replaced).ok()) return;  // told at the next write
  if (replaced) watchNames();
  for (int k = 1; k <= SectionNamesFile::kSections; ++k) {
    QString name;
    // A section with an unsaved name keeps what the user typed; the question about the two
    // versions waits for its next save.
    if (unsaved_[k - 1] || !names_.readName(k, name).ok()) continue;
    // This window's own writes leave the file equal to shown_, so they do not reset the box under
    // the user's typing.
    if (name != shown_[k - 1]) showName(k, name);
  }
}

// Decides whether the box's text may be written over what the file holds now. True also comes back
// with a failed status, so the caller must look at the status before writing; false means that the
// box already shows the file's name.
bool SectionChooser::keepsMine(int section, records::FileStatus& status) {
  bool replaced = false;
  status = names_.followName(replaced);
  if (replaced) watchNames();
  QString held;
  if (status.ok()) status = names_.readName(section, held);
  // No question is needed when the file holds what was last shown, or the text of this window's
  // own failed write. With "Próza" shown and "Poezie" now in the file, the user is asked, unless
  // "Poezie" was the text last tried.
  if (!status.ok() || held == shown_[section - 1] || held == tried_[section - 1]) return true;
  const forms::Version kept = forms::AskWhichVersion(
      this,
      {.place = QStringLiteral("název oddílu %1").arg(section), .fileName = names_.fileName()});
  if (kept == forms::Version::Mine) return true;
  showName(section, held);
  return false;
}

// A name whose last write failed gets one more try before the window goes; if it still cannot
// be written, the window stays open unless the user gives the names up.
bool SectionChooser::Form_QueryUnload() {
  // Cleared so that a failure at closing is reported even if the same trouble was told while
  // typing.
  problemReported_ = false;
  QList<int> unwritten;
  QStringList names;
  for (int k = 1; k <= SectionNamesFile::kSections; ++k) {
    if (unsaved_[k - 1]) saveName(k);
    // Asked again because saveName clears the mark when the write succeeds or the user takes the
    // file's version.
    if (unsaved_[k - 1]) {
      unwritten << k;
      names << sectionName(k);
    }
  }
  if (unwritten.isEmpty()) return true;
  if (!forms::GiveUpUnwrittenChanges(this, NamedSections(unwritten, names), names_.fileName()))
    return false;
  // The names given up are no longer pending, so a later closing does not try them again.
  unsaved_.fill(false);
  return true;
}

// The file stays open until here, since the retries in Form_QueryUnload still write to it.
void SectionChooser::Form_Unload() {
  names_.close();
}

void SectionChooser::Text_Change(int section) {
  // A screen reader calls the section's button by the name it opens.
  const QString name = sectionName(section).trimmed();
  // The number is filled in before the name, so a "%1" typed in a name is not taken for a place to
  // fill.
  button(OpenButton(section))
      .setAccessibleName(name.isEmpty()
                             ? QStringLiteral("Otevřít oddíl %1").arg(section)
                             : QStringLiteral("Otevřít oddíl %1: %2").arg(section).arg(name));
  // Every change by the user is written at once; there is no separate saving step.
  if (!loading_) saveName(section);
}

// The section is opened by its number; its name plays no part.
void SectionChooser::Command_Click(int section) {
  desk_.open(records::CatalogueKind::BookSection, section);
}

// After a failed write the file is opened afresh, so that the retry reaches a file that was
// replaced or made writable in the meantime.
void SectionChooser::saveName(int section) {
  records::FileStatus written = writeFailed_ ? names_.open() : records::FileStatus::Success();
  // keepsMine can turn the status into a failure, so it is tested again before the write; a failed
  // check then counts as a failed write.
  if (written.ok() && !keepsMine(section, written)) {
    unsaved_[section - 1] = false;
    return;
  }
  if (written.ok()) written = names_.writeName(section, sectionName(section));
  // The stored form is kept, not the box's raw text, because keepsMine and followNames compare it
  // with names read back from the file.
  const QString stored = SectionNamesFile::StoredName(sectionName(section));
  if (written.ok()) shown_[section - 1] = stored;
  tried_[section - 1] = written.ok() ? QString() : stored;
  writeFailed_ = !written.ok();
  unsaved_[section - 1] = writeFailed_;
  // A success ends the silence of reportOnce, so the next failure is told anew.
  if (written.ok()) {
    problemReported_ = false;
    return;
  }
  reportOnce(written);
}

// Saving runs at every change of the text, so without this mark a file that cannot be written
// would bring up a message for each letter typed.
void SectionChooser::reportOnce(const records::FileStatus& status) {
  if (status.ok() || problemReported_) return;
  problemReported_ = true;
  forms::ReportFileProblem(this, status);
}

}  // namespace shell
