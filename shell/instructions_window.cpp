// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/instructions_window.h"

#include "forms/file_problem.h"
#include "records/instructions_file.h"

namespace shell {

namespace {

using forms::Kind;

// clang-format off
constexpr forms::FormLayout kForm{.name = "Napo", .caption = "Nápověda", .rect = {0, 0, 6795, 5100},
                                .back = "#C0FFC0"};

// The two buttons stand over the box's lower edge and, coming later, are drawn on top of it.
const forms::ControlLayout kControls[] = {
  {.kind = Kind::TextBox,       .name = "Text1",    .rect = {240, 240, 6375, 4695}, .multiLine = true, .verticalScroll = true, .accessibleName = "Instrukce"},
  {.kind = Kind::CommandButton, .name = "Command1", .rect = {1560, 4560, 375, 375}, .caption = "1", .accessibleName = "Zobrazit uložený text"},
  {.kind = Kind::CommandButton, .name = "Command2", .rect = {1920, 4560, 375, 375}, .caption = "2", .accessibleName = "Uložit text"},
};

const char* const kTabOrder[] = {"Text1", "Command1", "Command2"};
// clang-format on

}  // namespace

InstructionsWindow::InstructionsWindow(records::DataFolder folder)
    : Form(kForm, kControls, {}, kTabOrder), folder_(std::move(folder)) {
  button("Command1").onClick = [this] { Command1_Click(); };
  button("Command2").onClick = [this] { Command2_Click(); };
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
  if (forms::ReportFileProblem(this, records::LoadInstructions(folder_, text))) return;
  textBox("Text1").setText(text);
}

void InstructionsWindow::SaveInstructions() {
  forms::ReportFileProblem(this, records::SaveInstructions(folder_, textBox("Text1").text()));
}

}  // namespace shell
