// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_window.h"

#include <QAction>
#include <QColor>
#include <QTimer>

#include "everywhere/search_everywhere.h"
#include "forms/form_registry.h"
#include "forms/message_box.h"
#include "lending/lending_register.h"
#include "lending/return_date_watch.h"
#include "print/inventory_window.h"
#include "screens/conflict_copy_offer.h"
#include "shell/band_lines.h"
#include "shell/instructions_window.h"
#include "shell/intake_window.h"
#include "shell/letter_card.h"
#include "shell/section_chooser.h"
#include "undo/backups_window.h"
#include "undo/history_window.h"

namespace shell {

namespace {

using forms::Kind;

// clang-format off
constexpr forms::FontChoice kTitleFont{"MS Sans Serif", 17.25};
constexpr forms::FontChoice kBandFont{"Courier New", 24};
constexpr forms::FontChoice kSectionFont{"MS Sans Serif", 12, true};

constexpr forms::FormLayout kForm{.name = "Tamvero", .caption = "Tamvero", .rect = {195, 1095, 7785, 5610},
                                .back = "#FFFFE0", .fore = "#FFFFFF", .maxButton = false,
                                .icon = ":/tamvero/tamvero-icon.svg"};

constexpr forms::ControlLayout kControls[] = {
  {.kind = Kind::Frame,   .name = "Frame2", .rect = {360, 360, 3375, 855}, .back = "#C0C0FF", .fore = "#C0C0FF", .accessibleName = "Název programu"},
  {.kind = Kind::TextBox, .name = "Text1",  .rect = {120, 120, 3135, 555}, .back = "#800080", .fore = "#FFFFE0", .font = kTitleFont, .container = "Frame2", .accessibleName = "Tamvero"},
  {.kind = Kind::Label,   .name = "Label2", .rect = {120, 240, 3135, 495}, .back = "#800080", .fore = "#FFE0C0", .font = kBandFont, .container = "Frame2", .accessibleName = "Podklad názvu programu"},
  {.kind = Kind::TextBox, .name = "Text2",  .rect = {480, 1440, 2295, 420}, .back = "#FFFFE0", .font = kSectionFont, .tabStop = false, .accessibleName = "Oddíl"},
  {.kind = Kind::TextBox, .name = "Text3",  .rect = {480, 1920, 2295, 420}, .back = "#FFC0C0", .font = kSectionFont, .tabStop = false, .accessibleName = "Oddíl"},
  {.kind = Kind::TextBox, .name = "Text4",  .rect = {480, 2400, 2295, 420}, .back = "#C0FFFF", .font = kSectionFont, .tabStop = false, .accessibleName = "Oddíl"},
  {.kind = Kind::TextBox, .name = "Text5",  .rect = {480, 2880, 2295, 420}, .back = "#FFC080", .font = kSectionFont, .tabStop = false, .accessibleName = "Oddíl"},
  {.kind = Kind::TextBox, .name = "Text6",  .rect = {480, 3360, 2295, 420}, .back = "#FFFF80", .font = kSectionFont, .tabStop = false, .accessibleName = "Oddíl"},
  {.kind = Kind::TextBox, .name = "Text7",  .rect = {480, 3840, 2295, 420}, .back = "#FFC0FF", .font = kSectionFont, .tabStop = false, .accessibleName = "Oddíl"},
  {.kind = Kind::TextBox, .name = "Text9",  .rect = {480, 4320, 1815, 420}, .back = "#C0FFC0", .font = kSectionFont, .tabStop = false, .accessibleName = "Oddíl"},
  {.kind = Kind::TextBox, .name = "Text8",  .rect = {2280, 4320, 495, 419}, .back = "#80FF80", .accessibleName = "Výpůjčky v termínu"},
  {.kind = Kind::CommandButton, .name = "Command1", .rect = {2880, 1440, 495, 375}, .accessibleName = "Knihovna"},
  {.kind = Kind::CommandButton, .name = "Command2", .rect = {2880, 1920, 495, 375}, .accessibleName = "Videokazety"},
  {.kind = Kind::CommandButton, .name = "Command3", .rect = {2880, 2400, 495, 375}, .accessibleName = "Audiokazety"},
  {.kind = Kind::CommandButton, .name = "Command4", .rect = {2880, 2880, 495, 375}, .accessibleName = "CD"},
  {.kind = Kind::CommandButton, .name = "Command5", .rect = {2880, 3360, 495, 375}, .accessibleName = "Diskety"},
  {.kind = Kind::CommandButton, .name = "Command6", .rect = {2880, 3840, 495, 375}, .accessibleName = "Poznámky"},
  {.kind = Kind::CommandButton, .name = "Command7", .rect = {2880, 4320, 495, 375}, .accessibleName = "Půjčovna"},
  {.kind = Kind::PictureBox, .name = "Picture1", .rect = {4560, 360, 2535, 4935}, .picture = ":/tamvero/decoration.svg", .accessibleName = "Police s knihami, kazetami, CD a disketami"},
  {.kind = Kind::Image,      .name = "Image1",   .rect = {480, 4800, 480, 480},   .picture = ":/tamvero/tamvero-icon.svg", .accessibleName = "Knihy a CD na polici, znak programu"},
  {.kind = Kind::Timer,      .name = "Timer1",   .interval = 1000},
};

constexpr forms::MenuLine kMenus[] = {
  {"miVsu",  "Hledej všude", 0},
  {"miTis",  "Tisk", 0},
  {"miSpr",  "Správa", 0},
  {"miHis",  "Historie změn…", 1},
  {"miZal",  "Zálohy…", 1},
  {"miPre",  "Převzít…", 1},
  {"miKnih", "Nápověda", 0},
  {"miIns",  "Instrukce", 1},
  {"miLin",  "-", 1},
  {"miPsa",  "Psani písmen", 1},
  {"miLin2", "-", 1},
  {"miOp",   "O programu", 1},
};

constexpr auto kTabOrder = forms::TabOrderIn(kControls, {"Command1", "Text1", "Command2", "Command3", "Command4",
                                 "Command5", "Text8", "Command6", "Command7", "Picture1"});
// clang-format on

using forms::HandleIn;

constexpr auto kProductName = HandleIn<forms::TextBox>(kControls, "Text1");
constexpr auto kLendingLight = HandleIn<forms::TextBox>(kControls, "Text8");
constexpr auto kBlink = HandleIn<forms::Timer>(kControls, "Timer1");
constexpr auto kBooks = HandleIn<forms::CommandButton>(kControls, "Command1");
constexpr auto kVideo = HandleIn<forms::CommandButton>(kControls, "Command2");
constexpr auto kAudio = HandleIn<forms::CommandButton>(kControls, "Command3");
constexpr auto kCds = HandleIn<forms::CommandButton>(kControls, "Command4");
constexpr auto kDiskettes = HandleIn<forms::CommandButton>(kControls, "Command5");
constexpr auto kNotes = HandleIn<forms::CommandButton>(kControls, "Command6");
constexpr auto kLending = HandleIn<forms::CommandButton>(kControls, "Command7");
constexpr auto kSearchEverywhere = HandleIn(kMenus, "miVsu");
constexpr auto kPrint = HandleIn(kMenus, "miTis");
constexpr auto kInstructions = HandleIn(kMenus, "miIns");
constexpr auto kLetters = HandleIn(kMenus, "miPsa");
constexpr auto kAbout = HandleIn(kMenus, "miOp");
constexpr auto kHistory = HandleIn(kMenus, "miHis");
constexpr auto kBackups = HandleIn(kMenus, "miZal");
constexpr auto kIntake = HandleIn(kMenus, "miPre");

// The label of each catalogue beside its button, with the text it shows.
struct SectionLabel {
  forms::Handle<forms::TextBox> box;
  const char* text;
};
constexpr SectionLabel kSectionLabels[] = {
    {HandleIn<forms::TextBox>(kControls, "Text2"), " Knihovna"},
    {HandleIn<forms::TextBox>(kControls, "Text3"), " Videokazety"},
    {HandleIn<forms::TextBox>(kControls, "Text4"), " Audiokazety"},
    {HandleIn<forms::TextBox>(kControls, "Text5"), " CD "},
    {HandleIn<forms::TextBox>(kControls, "Text6"), " Diskety "},
    {HandleIn<forms::TextBox>(kControls, "Text9"), " Půjčovna"},
    {HandleIn<forms::TextBox>(kControls, "Text7"), " Poznámky"},
};

}  // namespace

MainWindow::MainWindow(CatalogueDesk& desk)
    : Form(kForm, kControls, kMenus, kTabOrder),
      desk_(desk),
      returnDates_(new lending::ReturnDateWatch(this, desk.files().loans())) {
  using records::CatalogueKind;
  button(kBooks).onClick = [this] { forms::ShowModeless<SectionChooser>(desk_); };
  button(kVideo).onClick = [this] { desk_.open(CatalogueKind::Video); };
  button(kAudio).onClick = [this] { desk_.open(CatalogueKind::Audio); };
  button(kCds).onClick = [this] { desk_.open(CatalogueKind::Cd); };
  button(kDiskettes).onClick = [this] { desk_.open(CatalogueKind::Disk); };
  button(kNotes).onClick = [this] { desk_.open(CatalogueKind::Notes); };
  button(kLending).onClick = [this] { desk_.open(CatalogueKind::Lending); };
  timer(kBlink).onTimer = [this] { Timer1_Timer(); };
  menuItem(kInstructions).onClick = [this] { miIns_Click(); };
  menuItem(kLetters).onClick = [] { forms::ShowModeless<LetterCard>(); };
  menuItem(kAbout).onClick = [this] { miOp_Click(); };
  menuItem(kSearchEverywhere).onClick = [this] {
    forms::ShowModeless<everywhere::SearchEverywhere>(desk_);
  };
  menuItem(kSearchEverywhere).action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  menuItem(kPrint).onClick = [this] { forms::ShowModeless<print::InventoryWindow>(desk_); };
  menuItem(kPrint).action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  menuItem(kHistory).onClick = [this] { forms::ShowModeless<undo::HistoryWindow>(desk_); };
  menuItem(kBackups).onClick = [this] { forms::ShowModeless<undo::BackupsWindow>(desk_); };
  menuItem(kIntake).onClick = [this] { forms::ShowModeless<IntakeWindow>(desk_); };
  connect(returnDates_, &lending::ReturnDateWatch::returnDatesChecked, this,
          &MainWindow::Register_ReturnDatesChecked);
  // Connected before the register loads, so that the check of its opening reaches this window.
  // The register made first takes over from the watch: it opens as the watch's last look left
  // it, without checking again.
  desk_.registerLoading = [this](lending::LendingRegister& ledger) {
    connect(&ledger, &lending::LendingRegister::returnDatesChecked, this,
            &MainWindow::Register_ReturnDatesChecked);
    connect(&ledger, &lending::LendingRegister::leftWithNoneDue, this,
            &MainWindow::Register_LeftWithNoneDue);
    if (returnDates_->watching()) {
      ledger.takeOverWatch(returnDates_->seen());
      returnDates_->stop();
    }
  };
}

MainWindow::~MainWindow() {
  desk_.registerLoading = nullptr;
}

void MainWindow::Form_Load() {
  centerOnScreen();
  for (const SectionLabel& section : kSectionLabels)
    textBox(section.box).setText(QString::fromUtf8(section.text));
  // The return dates are watched from the start, from the file alone: the register's window is
  // made when it is first opened, and then shows what this check found.
  returnDates_->check();
  // The blinking light is not seen by everyone: a due loan is said once, with the control that
  // has the focus when the window opens.
  if (anyDue_) speech().say(QStringLiteral("Pozor, výpůjčka je po termínu vrácení."));
  showModeless();
}

void MainWindow::Form_Unload() {
  forms::Unload<SectionChooser>();
  forms::Unload<lending::LendingRegister>();
  // A register never opened closes as a loaded one would: its check at the end, the light steady
  // green when that finds no loan due.
  if (returnDates_->watching()) {
    returnDates_->check();
    returnDates_->stop();
    if (!anyDue_) Register_LeftWithNoneDue();
  }
}

// The blinking says nothing to a screen reader; the indicator's name says it. A check that finds
// what the last one found leaves the name as it is, so that a screen reader hears of no change.
void MainWindow::Register_ReturnDatesChecked(bool anyDue) {
  anyDue_ = anyDue;
  const QString name =
      anyDue_ ? QStringLiteral("Výpůjčka po termínu") : QStringLiteral("Výpůjčky v termínu");
  if (textBox(kLendingLight).accessibleName() != name)
    textBox(kLendingLight).setAccessibleName(name);
}

// Closing the register with no loan due turns the lending light steady green.
void MainWindow::Register_LeftWithNoneDue() {
  textBox(kLendingLight).setBackColor(QColor(0, 255, 0));
}

void MainWindow::Form_Paint(forms::Canvas& canvas) {
  textBox(kProductName).setText(QStringLiteral(" Tamvero"));
  canvas.setDrawWidth(kBandPenPixels);
  for (const BandLine& line : BandLines())
    canvas.line(line.twips.p1(), line.twips.p2(), line.color);
  // Conflict copies that a sync engine left are offered once the window is on screen: after its
  // first painting, which the look through the folder does not hold up.
  if (!copiesOffered_) {
    copiesOffered_ = true;
    QTimer::singleShot(0, this, [this] { screens::OfferAllConflictCopies(desk_); });
  }
}

void MainWindow::Timer1_Timer() {
  if (!anyDue_) return;
  if (blinkPhase_ == 0) {
    textBox(kLendingLight).setBackColor(QColor(255, 0, 0));
    blinkPhase_ = 1;
  } else {
    textBox(kLendingLight).setBackColor(QColor(0, 255, 0));
    blinkPhase_ = 0;
  }
}

// The instructions are loaded (reading napo.dat) before they are centred and shown.
void MainWindow::miIns_Click() {
  InstructionsWindow& instructions = forms::Load<InstructionsWindow>(desk_.files().folder());
  instructions.centerOnScreen();
  instructions.showModal();
}

void MainWindow::miOp_Click() {
  forms::MsgBox(this,
                QStringLiteral("Tamvero %1\n\nKatalog domácích sbírek: knihy, videokazety, "
                               "audiokazety, CD, diskety, výpůjčky a poznámky.")
                    .arg(QStringLiteral(TAMVERO_VERSION)),
                QStringLiteral(" Informace o produktu "));
}

}  // namespace shell
