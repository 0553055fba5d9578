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

// kTabOrder and the handles below look the controls up by these names, so a name changed here must
// be changed there too.
constexpr forms::ControlLayout kControls[] = {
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

constexpr auto kTabOrder = forms::TabOrderIn(kControls, {"Text1", "Text2", "Command1", "Command2"});
// clang-format on

using forms::HandleIn;
constexpr auto kPlaceLine = HandleIn<forms::Label>(kControls, "Label3");   // where the hit is
constexpr auto kPlaceValue = HandleIn<forms::Label>(kControls, "Label4");  // its row or number
constexpr auto kEndLine = HandleIn<forms::Label>(kControls, "Label2");  // the search went through
constexpr auto kSearchText = HandleIn<forms::TextBox>(kControls, "Text1");
constexpr auto kCatalogue = HandleIn<forms::TextBox>(kControls, "Text2");
constexpr auto kStart = HandleIn<forms::CommandButton>(kControls, "Command1");
constexpr auto kStop = HandleIn<forms::CommandButton>(kControls, "Command2");

}  // namespace

// Both buttons only hide the dialog, so after either one Ask() can still find it and read the
// search text. The functions in namespace search fill the labels and show it.
Hled::Hled() : Form(kForm, kControls, {}, kTabOrder) {
  button(kStart).onClick = [this] { Command1_Click(); };
  button(kStop).onClick = [this] { Command2_Click(); };
}

void Hled::Command1_Click() {
  // Emptying the lines at each answer keeps the text of one hit from standing beside the next;
  // ShowAgain() relies on it, as it sets no label itself.
  label(kEndLine).setCaption(QString());
  label(kPlaceLine).setCaption(QString());
  label(kPlaceValue).setCaption(QString());
  hide();
}

// "Stop" does what "Start" does and empties the search text too.
void Hled::Command2_Click() {
  // The empty text is what tells Ask() that the user gave up.
  textBox(kSearchText).setText(QString());
  Command1_Click();
}

void Hled::showSaying(const forms::Control& control, const QString& spoken) {
  // Set up before showModal(), which returns only when the dialog has been answered.
  speech().sayAt(control.widget(), spoken);
  showModal();
}

void Hled::Form_Unload() {
  label(kPlaceLine).setCaption(QString());
  label(kPlaceValue).setCaption(QString());
}

namespace search {

// Gives nothing when the text is empty, whether through "Stop", the close box or "Start" with
// nothing typed. A text of blanks alone is not empty and is returned as typed. The search box is
// not reset here, so a dialog still loaded from an earlier search opens with that text.
std::optional<QString> Ask(const QString& catalogueName, const QString& prompt) {
  Hled& dialog = forms::Load<Hled>();
  dialog.textBox(kCatalogue).setText(catalogueName);
  if (!prompt.isEmpty()) dialog.label(kPlaceLine).setCaption(prompt);
  dialog.showSaying(dialog.textBox(kSearchText), prompt.trimmed());
  // Closed by its close box, the dialog is gone, and with it the search text.
  Hled* after = forms::Find<Hled>();
  // The dialog is looked up again because the reference above is no longer valid once the window
  // was closed.
  const QString text = after != nullptr ? after->textBox(kSearchText).text() : QString();
  if (text.isEmpty()) {
    // Only a search that does not start unloads the dialog here; otherwise it stays for the hits
    // and the end message.
    forms::Unload<Hled>();
    return std::nullopt;
  }
  return text;
}

// A hit and the end of the scan are answered with "Start", so the focus waits there.
void ReportHit(const QString& message, const QString& value, const QString& place) {
  Hled& dialog = forms::Load<Hled>();
  dialog.label(kPlaceLine).setCaption(message);
  dialog.label(kPlaceValue).setCaption(value);
  // Blanks that pad the labels are left out of the speech: "  strana " with " 7 " at "Beletrie,
  // stránka 2 z 3" is spoken as "strana 7, Beletrie, stránka 2 z 3". Passing all three texts to
  // one arg() call keeps a "%1" inside one of them from being replaced.
  dialog.showSaying(dialog.button(kStart),
                    QStringLiteral("%1 %2, %3").arg(message.trimmed(), value.trimmed(), place));
}

void ShowAgain(const QString& place) {
  Hled& dialog = forms::Load<Hled>();
  dialog.showSaying(dialog.button(kStart), QStringLiteral("Nalezeno, %1").arg(place));
}

void Finish(const QString& endText) {
  Hled& dialog = forms::Load<Hled>();
  // The end text has a line of its own, apart from the hit lines, and is shown with its padding: "
  // HOTOVO !!! " is spoken as "HOTOVO !!!".
  dialog.label(kEndLine).setCaption(endText);
  dialog.showSaying(dialog.button(kStart), endText.trimmed());
}

}  // namespace search

}  // namespace screens
