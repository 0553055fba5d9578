// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/instructions_window.h"

#include "forms/changed_elsewhere.h"
#include "forms/file_problem.h"
#include "forms/file_watch.h"
#include "records/instructions_file.h"

namespace shell {

namespace {

using forms::Kind;

// clang-format off
constexpr forms::FormLayout kForm{.name = "Napo", .caption = "Nápověda", .rect = {0, 0, 6795, 5100},
                                .back = "#C0FFC0"};

// The two buttons stand over the box's lower edge and, coming later, are drawn on top of it.
constexpr forms::ControlLayout kControls[] = {
  {.kind = Kind::TextBox,       .name = "Text1",    .rect = {240, 240, 6375, 4695}, .multiLine = true, .verticalScroll = true, .accessibleName = "Instrukce"},
  {.kind = Kind::CommandButton, .name = "Command1", .rect = {1560, 4560, 375, 375}, .caption = "1", .accessibleName = "Zobrazit uložený text"},
  {.kind = Kind::CommandButton, .name = "Command2", .rect = {1920, 4560, 375, 375}, .caption = "2", .accessibleName = "Uložit text"},
};

constexpr auto kTabOrder = forms::TabOrderIn(kControls, {"Text1", "Command1", "Command2"});
// clang-format on

constexpr auto kText = forms::HandleIn<forms::TextBox>(kControls, "Text1");
constexpr auto kShowStored = forms::HandleIn<forms::CommandButton>(kControls, "Command1");
constexpr auto kStore = forms::HandleIn<forms::CommandButton>(kControls, "Command2");

// The box's text as the file keeps it: the box gives a line break as CR LF.
QString AsStored(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

InstructionsWindow::InstructionsWindow(records::DataFolder folder)
    : Form(kForm, kControls, {}, kTabOrder),
      folder_(std::move(folder)),
      watch_(new forms::FileWatch(this, [this] { followText(); })) {
  button(kShowStored).onClick = [this] { Command1_Click(); };
  button(kStore).onClick = [this] { Command2_Click(); };
}

void InstructionsWindow::Form_Load() {
  LoadInstructions();
}

void InstructionsWindow::Command1_Click() {
  LoadInstructions();
}

void InstructionsWindow::Command2_Click() {
  SaveInstructions();
}

void InstructionsWindow::LoadInstructions() {
  QString text;
  const records::FileStatus loaded = records::LoadInstructions(folder_, text);
  watchText();
  if (forms::ReportFileProblem(this, loaded)) return;
  stored_ = text;
  textBox(kText).setText(text);
}

void InstructionsWindow::SaveInstructions() {
  QString held;
  if (forms::ReportFileProblem(this, records::LoadInstructions(folder_, held))) return;
  QString text = textBox(kText).text();
  if (held != stored_) {
    switch (forms::AskWhichVersion(
        this, {.place = QStringLiteral("text instrukcí"),
               .fileName = QStringLiteral("napo.dat"),
               .bothKept = QStringLiteral("uloží se druhá verze a za ní váš text.")})) {
      case forms::Version::Mine:
        break;
      case forms::Version::Theirs:
        stored_ = held;
        textBox(kText).setText(held);
        return;
      case forms::Version::Both:
        text = held + QStringLiteral("\n\n") + text;
        textBox(kText).setText(text);
        break;
    }
  }
  if (forms::ReportFileProblem(this, records::SaveInstructions(folder_, text))) return;
  // Read back as the next look reads it: a character that code page 1250 lacks is stored as
  // another.
  if (!records::LoadInstructions(folder_, stored_).ok()) stored_ = text;
  watchText();
}

// The file is put in place by a rename at every save, its own too: the watch is renewed.
void InstructionsWindow::watchText() {
  watch_->watch(folder_.path(), folder_.resolve(QStringLiteral("napo.dat")));
}

void InstructionsWindow::followText() {
  watchText();
  QString held;
  if (AsStored(textBox(kText).text()) != stored_ || !records::LoadInstructions(folder_, held).ok())
    return;
  if (held == stored_) return;
  stored_ = held;
  textBox(kText).setText(held);
}

}  // namespace shell
