// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/search_dialog.h"

#include "forms/form_registry.h"

namespace screens {

namespace {

using forms::Align;
using forms::Border;
using forms::Kind;

// clang-format off
constexpr forms::FormLayout kForm{.name = "Hled", .caption = "             Vyhledávání", .rect = {4320, 3045, 3285, 2610},
                                  .back = "#FFFFE0", .minButton = false, .maxButton = false,
                                  .icon = ":/tamvero/tamvero-icon.svg"};

// Label3 carries the prompt and later the hit message, Label4 the value of the hit, Label2 the end
// text. Text2 is locked because it only shows which catalogue is searched.
const forms::ControlLayout kControls[] = {
  {.kind = Kind::Label,   .name = "Label3", .rect = {240, 120, 2415, 255}, .back = "#C0FFC0", .border = Border::Single},
  {.kind = Kind::Label,   .name = "Label4", .rect = {2640, 120, 495, 255}, .back = "#FFC0C0", .align = Align::Center, .border = Border::Single},
  {.kind = Kind::Label,   .name = "Label1", .rect = {240, 480, 2895, 255}, .caption = " Zadej  text - název nebo jméno ", .back = "#C0FFFF", .align = Align::Center},
  {.kind = Kind::Shape,   .name = "Shape1", .rect = {480, 840, 2295, 495}, .back = "#FF0000", .fore = "#FF00FF"},
  {.kind = Kind::TextBox, .name = "Text1",  .rect = {600, 960, 2055, 285}, .accessibleName = "Hledaný text"},
  {.kind = Kind::TextBox, .name = "Text2",  .rect = {600, 1440, 2175, 285}, .locked = true, .accessibleName = "Prohledávaný katalog"},
  {.kind = Kind::Label,   .name = "Label2", .rect = {960, 1800, 1455, 255}, .back = "#FF8080"},
  {.kind = Kind::CommandButton, .name = "Command1", .rect = {240, 2160, 1095, 255}, .caption = "Start"},
  {.kind = Kind::CommandButton, .name = "Command2", .rect = {2040, 2160, 1095, 255}, .caption = "Stop"},
};

const char* const kTabOrder[] = {"Text1", "Text2", "Command1", "Command2"};
// clang-format on

}  // namespace

Hled::Hled() : Form(kForm, kControls, {}, kTabOrder) {
  button("Command1").onClick = [this] { Command1_Click(); };
  button("Command2").onClick = [this] { Command2_Click(); };
}

// Hiding instead of unloading keeps Text1 alive, which Ask reads once the modal call is over. The
// labels are emptied here so that no message of one step is still showing at the next.
void Hled::Command1_Click() {
  label("Label2").setCaption(QString());
  label("Label3").setCaption(QString());
  label("Label4").setCaption(QString());
  hide();
}

// "Stop" does what "Start" does and empties the search text too.
void Hled::Command2_Click() {
  // The empty text is what tells Ask that the user gave up, so it has to be in place before the
  // dialog hides.
  textBox("Text1").setText(QString());
  Command1_Click();
}

void Hled::showSaying(const QString& control, const QString& spoken) {
  // The parameter hides the member function of the same name, hence `this->`. Speech is set up
  // first because showModal returns only when the dialog has closed.
  speech().sayAt(this->control(control).widget(), spoken);
  showModal();
}

void Hled::Form_Unload() {
  label("Label3").setCaption(QString());
  label("Label4").setCaption(QString());
}

namespace search {

// A text left from an earlier search is still in Text1 while the dialog stays loaded, so it is
// offered again. "Start" with "abc" gives "abc" and leaves the dialog hidden but loaded for the
// reports; "Stop" and the close box both end in nullopt.
std::optional<QString> Ask(const QString& catalogueName, const QString& prompt) {
  Hled& dialog = forms::Load<Hled>();
  dialog.textBox("Text2").setText(catalogueName);
  if (!prompt.isEmpty()) dialog.label("Label3").setCaption(prompt);
  dialog.showSaying(QStringLiteral("Text1"), prompt.trimmed());
  // Closed by its close box, the dialog is gone, and with it the search text.
  Hled* after = forms::Find<Hled>();
  // Read through a new lookup, since `dialog` refers to a destroyed window once the close box was
  // used.
  const QString text = after != nullptr ? after->textBox("Text1").text() : QString();
  // Only a text of no characters counts as empty; blanks alone are returned as a search text.
  if (text.isEmpty()) {
    forms::Unload<Hled>();
    return std::nullopt;
  }
  return text;
}

// A hit and the end of the scan are answered with "Start", so the focus waits there.
void ReportHit(const QString& message, const QString& value, const QString& place) {
  // Load instead of Find: the close box may have removed the dialog at the previous hit while the
  // scan goes on.
  Hled& dialog = forms::Load<Hled>();
  dialog.label("Label3").setCaption(message);
  dialog.label("Label4").setCaption(value);
  // The padding blanks serve the look of the labels and are trimmed for speech. arg() with three
  // texts fills all places in one pass, so a box text that holds "%3" is spoken as it stands.
  dialog.showSaying(QStringLiteral("Command1"),
                    QStringLiteral("%1 %2, %3").arg(message.trimmed(), value.trimmed(), place));
}

void ShowAgain(const QString& place) {
  // The message labels are blank here, so the spoken sentence is the only one that puts the hit
  // into words.
  forms::Load<Hled>().showSaying(QStringLiteral("Command1"),
                                 QStringLiteral("Nalezeno, %1").arg(place));
}

void Finish(const QString& endText) {
  Hled& dialog = forms::Load<Hled>();
  dialog.label("Label2").setCaption(endText);
  dialog.showSaying(QStringLiteral("Command1"), endText.trimmed());
}

}  // namespace search

}  // namespace screens
