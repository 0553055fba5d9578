// SPDX-License-Identifier: GPL-3.0-or-later
// tamvero-csv: the catalogues of a Tamvero data folder as CSV tables, and back.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "records/problem_report.h"
#include "tools/csv/backup_command.h"
#include "tools/csv/catalogue_csv.h"
#include "tools/csv/find_command.h"
#include "tools/csv/history_command.h"
#include "tools/intake/add_command.h"

namespace {

// Picks the command from the first argument and turns its result into the exit code of the
// process. Help, version and find are answered before a QCoreApplication exists; the other
// commands run after it is made. add, history, undo, backup and restore get the arguments behind
// their name and check these themselves, while export and import are checked here and share one
// path that prints their report. This text goes to the standard output when asked for, and to the
// standard error with exit code 2 when export, import or the command itself is wrongly given.
const char kUsage[] =
    "Použití: tamvero-csv export [--format csv|xlsx] SLOŽKA VÝSTUP\n"
    "         tamvero-csv import VSTUP SLOŽKA\n"
    "         tamvero-csv find [--threads N] TEXT [SLOŽKA]\n"
    "         tamvero-csv history SLOŽKA\n"
    "         tamvero-csv undo SLOŽKA ČÍSLO\n"
    "         tamvero-csv backup SLOŽKA\n"
    "         tamvero-csv restore ZÁLOHA SLOŽKA\n"
    "         tamvero-csv add ZDROJ SLOŽKA [--to KATALOG] [--map SLOUPEC=POLE]… [--cut]\n"
    "                         [--replace] [--keep-duplicates] [--dry-run]\n"
    "\n"
    "export  zapíše každý katalog datové SLOŽKY (kniho1.dat … zapis.dat) jako tabulku CSV\n"
    "        v UTF-8 do složky VÝSTUP: kniho1.csv, Video.csv … se záhlavím sloupců;\n"
    "        s --format xlsx do jednoho sešitu VÝSTUP (např. katalog.xlsx), list pro\n"
    "        každý katalog, všechny buňky textové: ten v tabulkovém procesoru nic nezmění.\n"
    "import  zapíše katalogy z tabulek ve složce VSTUP, nebo z listů sešitu VSTUP (.xlsx),\n"
    "        do SLOŽKY, která je ještě nemá.\n"
    "        Tabulka, která se do katalogu nevejde, je odmítnuta s číslem řádku\n"
    "        a nezapíše se nic.\n"
    "find    vypíše každé pole katalogů SLOŽKY (jinak aktuální složky), které obsahuje TEXT,\n"
    "        jako řádek CSV: katalog, strana, řádek, sloupec a text pole. Hledá jako\n"
    "        Hledej všude (\"capek\" najde \"Čapek\"). Vrací 0, když něco našel, 1, když nic,\n"
    "        a 2 při chybě. --threads N hledá v N vláknech (jinak ve všech jádrech).\n"
    "history vypíše historii změn stránek SLOŽKY jako řádky CSV: číslo změny, čas, katalog,\n"
    "        soubor, strana, obrazovka a texty předtím a potom.\n"
    "undo    vrátí stranu, jak byla před změnou ČÍSLO, jen když od ní drží, co ta změna\n"
    "        zapsala, a složku nemá otevřenou Tamvero. Vrací 0, když je vrácena, 1, když to\n"
    "        odmítne (s důvodem), 2 při chybném příkazu.\n"
    "backup  uloží zálohu datových souborů SLOŽKY (zip) a vypíše, kam.\n"
    "restore vrátí do SLOŽKY soubory ZÁLOHY, jen když složku nemá otevřenou Tamvero ani\n"
    "        jiný program, a nejdřív zazálohuje, co v ní je. Vrací 0, když obnovil, 1, když\n"
    "        to odmítne (s důvodem), 2 při chybném příkazu.\n"
    "add     přidá za poslední stránky katalogů SLOŽKY, co drží ZDROJ: tabulka CSV,\n"
    "        sešit .xlsx či .ods, sbírka Tellico (.tc) nebo GCstar (.gcs), export\n"
    "        Goodreads, LibraryThing či Discogs. Sloupce pozná podle jmen; --map je\n"
    "        určí. Knihy jdou do oddílu --to (kniho1 … kniho5, jinak kniho1), filmy\n"
    "        do video, hudba do cd nebo audio podle nosiče, výpůjčky do pujc. Příliš\n"
    "        dlouhé texty zkrátí jen s --cut, řádky s nimi vynechá jen s --leave-out,\n"
    "        znaky mimo Windows-1250 nahradí jen s --replace, duplicity přidá jen s\n"
    "        --keep-duplicates; --dry-run jen vypíše nové řádky. Vrací 0, když\n"
    "        přidal, 1, když odmítl (a nezapsal nic), a 2 při chybném příkazu.\n"
    "\n"
    "  -h, --help     vypíše tuto nápovědu\n"
    "  -v, --version  vypíše verzi programu\n";

// The arguments after the program's name, read as Qt reads them (the system's encoding, UTF-8).
QStringList ArgumentsOf(int argc, char** argv) {
  // Built by hand because QCoreApplication::arguments() needs an application object, which does
  // not exist yet when this runs. The guard in reserve keeps the size from going negative when
  // argc is 0.
  QStringList arguments;
  arguments.reserve(argc > 1 ? argc - 1 : 0);
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments = ArgumentsOf(argc, argv);
  // The help, the version and find use nothing of a Qt application (no event loop, no locale of
  // the C library), so they run without one: its set-up is a good part of a quick search's time.
  if (arguments.size() == 1 &&
      (arguments[0] == QLatin1String("--help") || arguments[0] == QLatin1String("-h"))) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (arguments.size() == 1 &&
      (arguments[0] == QLatin1String("--version") || arguments[0] == QLatin1String("-v"))) {
    std::puts("tamvero-csv " TAMVERO_VERSION);
    return 0;
  }
  // This test must stay above the making of QCoreApplication, or find pays for the set-up it is
  // meant to avoid. mid(1) drops the command's own name, as for the commands below.
  if (!arguments.isEmpty() && arguments[0] == QLatin1String("find")) {
    const csv::FindRequest request = csv::ParseFindArguments(arguments.mid(1));
    // A wrong command line returns 2, the same code that FindInCatalogues gives for a file it
    // cannot read, so that 1 keeps the single meaning of nothing found.
    if (!request.error.isEmpty()) {
      records::ReportWithoutWindow(request.error);
      return 2;
    }
    return csv::FindInCatalogues(request, stdout);
  }
  QCoreApplication app(argc, argv);
  if (!arguments.isEmpty() && arguments[0] == QLatin1String("add"))
    return intake::AddCommand(arguments.mid(1), stdout);
  if (!arguments.isEmpty() && arguments[0] == QLatin1String("history"))
    return csv::ListHistory(arguments.mid(1), stdout);
  if (!arguments.isEmpty() && arguments[0] == QLatin1String("undo"))
    return csv::UndoChange(arguments.mid(1));
  if (!arguments.isEmpty() && arguments[0] == QLatin1String("backup"))
    return csv::BackUpFolder(arguments.mid(1));
  if (!arguments.isEmpty() && arguments[0] == QLatin1String("restore"))
    return csv::RestoreFolder(arguments.mid(1));
  // "export --format xlsx SLOŽKA SEŠIT" (or "--format=xlsx")
  csv::Format format = csv::Format::Csv;
  // The option is recognised only directly behind "export". Anywhere else, or with "import", it
  // stays among the arguments and the count below refuses the command.
  if (arguments.size() >= 2 && arguments[0] == QLatin1String("export") &&
      (arguments[1] == QLatin1String("--format") ||
       arguments[1].startsWith(QLatin1String("--format=")))) {
    const bool separate = arguments[1] == QLatin1String("--format");
    // The name is the next argument, or what follows the 9 characters of "--format=". When nothing
    // follows "--format", value(2) gives an empty string instead of reading past the end, and the
    // empty name is refused below.
    const QString name = separate ? arguments.value(2) : arguments[1].mid(9);
    if (name == QLatin1String("xlsx")) {
      format = csv::Format::Workbook;
    } else if (name != QLatin1String("csv")) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    // Takes the option out so that both spellings leave the same three arguments: "export --format
    // xlsx data out.xlsx" loses two and "export --format=xlsx data out.xlsx" loses one, and each
    // becomes "export data out.xlsx".
    arguments.remove(1, separate ? 2 : 1);
  }
  // Also catches a call with no arguments and an unknown command. The count is tested first, so
  // arguments[0] is not read from an empty list, and arguments[1] and arguments[2] exist below.
  if (arguments.size() != 3 ||
      (arguments[0] != QLatin1String("export") && arguments[0] != QLatin1String("import"))) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The data folder is the first argument of an export but the second of an import. Only the
  // export takes a format.
  const csv::Outcome outcome = arguments[0] == QLatin1String("export")
                                   ? csv::ExportCatalogues(arguments[1], arguments[2], format)
                                   : csv::ImportCatalogues(arguments[1], arguments[2]);
  // A command that was well formed but failed returns 1, apart from the 2 of a wrong command line.
  // Its report goes out as one message, with the lines joined.
  if (!outcome.ok) {
    records::ReportWithoutWindow(outcome.report.join(u'\n'));
    return 1;
  }
  // On success the report goes to the standard output, line by line and as UTF-8 whatever the
  // system's encoding is.
  for (const QString& line : outcome.report) std::printf("%s\n", line.toUtf8().constData());
  return 0;
}
