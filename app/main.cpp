// SPDX-License-Identifier: GPL-3.0-or-later
// Tamvero: a household's catalogue of books, cassettes, CDs, diskettes, loans and notes. Its data
// files live in the folder named on the command line, else in the current directory.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <optional>

#include "app/start_options.h"
#include "forms/alt_codes.h"
#include "forms/drawn_pictures.h"
#include "forms/file_problem.h"
#include "forms/form_registry.h"
#include "forms/problem_report.h"
#include "forms/program_style.h"
#include "forms/qt_czech.h"
#include "forms/single_instance.h"
#include "forms/system.h"
#include "print/inventory_command.h"
#include "records/catalogue_files.h"
#include "records/codepage.h"
#include "records/data_directory.h"
#include "records/page_history.h"
#include "records/problem_report.h"
#include "shell/main_window.h"
#include "undo/backup_schedule.h"

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// Ends a run that only prints: its exit code, or -1 to go on.
int Printed(const app::StartOptions& options) {
  if (options.action == app::StartOptions::Action::Run) return -1;
  if (options.action == app::StartOptions::Action::Refuse) {
    records::ReportWithoutWindow(options.text);
    return 2;
  }
  std::fputs(options.text.toLocal8Bit().constData(), stdout);
  return 0;
}

// Says why on the standard error and, where a person sees the screen, in a message box. Nobody
// can see or close a box on the offscreen platform, where it would wait for ever: a start there
// has no window to report in.
void Warn(const QString& message) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen"))
    records::ReportWithoutWindow(message);
  else
    forms::ReportProblem(nullptr, message);
}

// The inventory as a PDF, for scripts: on Qt's offscreen platform, so that no display is needed.
int WriteInventory(int argc, char** argv, const app::StartOptions& options) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("Tamvero"));
  if (const QString problem = records::CodePageProblem(); !problem.isEmpty()) {
    forms::ReportProblem(nullptr, problem);
    return 1;
  }
  return print::RunInventoryCommand(options.folder, options.inventoryFile,
                                    options.inventoryCatalogues, forms::System::Today());
}

}  // namespace

int main(int argc, char** argv) {
  // --help, --version and a wrong command line need no display, so they are answered before Qt
  // opens one; only an option named as one of Qt's own (-platform, -style …) waits until Qt has
  // taken its options away.
  app::StartOptions options = app::ParseStartOptions(ArgumentsOf(argc, argv), QDir::homePath());
  if (options.action == app::StartOptions::Action::Inventory)
    return WriteInventory(argc, argv, options);
  if (options.action != app::StartOptions::Action::Run && !options.maybeQtOption)
    return Printed(options);

  // The catalogues' files, and the desk that opens their screens, outlive the application and
  // every window that works on them.
  std::optional<records::CatalogueFiles> files;
  std::optional<shell::CatalogueDesk> desk;
  QApplication app(argc, argv);
  QApplication::setStyle(new forms::ProgramStyle);
  QApplication::setApplicationName(QStringLiteral("Tamvero"));
  QApplication::setWindowIcon(forms::ReadIcon(QStringLiteral(":/tamvero/tamvero-icon.svg")));
  QApplication::setDesktopFileName(QStringLiteral("cz.tamvero.tamvero"));
  forms::InstallQtCzechTexts();
  if (forms::RefuseWithoutCodePage()) return 1;
  options = app::ParseStartOptions(QApplication::arguments(), QDir::homePath());
  if (const int code = Printed(options); code >= 0) return code;

  const records::PreparedFolder folder = records::PrepareDataFolder(options.folder);
  files.emplace(records::DataFolder(folder.path));
  desk.emplace(*files);
  // A second start on the folder brings the program that has it open forward, and ends.
  forms::SingleInstance single([&desk] { forms::ShowModeless<shell::MainWindow>(*desk); });
  switch (single.claim(folder.path)) {
    case forms::SingleInstance::Claim::Holder:
      break;
    case forms::SingleInstance::Claim::HandedOver:
      return 0;
    case forms::SingleInstance::Claim::NotAnswering:
      Warn(forms::SingleInstance::NotAnsweringMessage(folder.path));
      return 1;
    case forms::SingleInstance::Claim::HeldByCommand:
      Warn(forms::SingleInstance::HeldByCommandMessage(folder.path));
      return 1;
  }
  if (!folder.status.ok()) Warn(folder.status.message());
  if (folder.state == records::PreparedFolder::State::Unusable) return 1;

  forms::InstallAltCodes();
  // A history of pages that cannot be written is told in a box over the window that wrote.
  records::SetHistoryProblemTeller(
      [](const QString& problem) { forms::ReportProblem(QApplication::activeWindow(), problem); });
  forms::Load<shell::MainWindow>(*desk);
  undo::BackupSchedule backups(files->folder());
  const int code = QApplication::exec();
  backups.atEnd();
  return code;
}
