// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_options.h"

#include <QCommandLineParser>
#include <algorithm>

#include "records/data_directory.h"

namespace app {

namespace {

// Ends with its own newline, because `Printed` in main writes the text with `fputs`, which adds
// none.
const QString kHelp = QStringLiteral(
    "Použití: tamvero [SLOŽKA]\n"
    "        tamvero --menu\n"
    "        tamvero --tisk SOUBOR.pdf [--katalog KATALOG[:POŘADÍ]]... [SLOŽKA]\n"
    "\n"
    "Tamvero, katalog domácích sbírek: knihy, videokazety, audiokazety, CD, diskety,\n"
    "výpůjčky a poznámky. Katalogy jsou soubory .dat ve SLOŽCE (bez ní v aktuální\n"
    "složce); chybějící složka se vytvoří.\n"
    "\n"
    "  --menu        pracuje ve složce ~/Tamvero (tak program spouští nabídka plochy)\n"
    "  -h, --help    vypíše tuto nápovědu\n"
    "  -v, --version vypíše verzi programu\n"
    "  --tisk SOUBOR.pdf\n"
    "                zapíše inventář katalogů do PDF a skončí (bez okna, bez displeje);\n"
    "                soubory katalogů jen čte\n"
    "  --katalog KATALOG[:POŘADÍ]\n"
    "                katalog inventáře, lze opakovat (bez volby všechny katalogy):\n"
    "                kniho1 až kniho5, video, audio, cd, disk, zapis, pujc; pořadí\n"
    "                zapis (jak jsou zapsány, výchozí), autor, nazev, cislo, termin\n"
    "\n"
    "Převod katalogů do CSV a zpět: tamvero-csv --help\n");

// The options QApplication and its platforms take off the command line themselves.
bool IsQtOption(const QString& name) {
  // Names stand without dashes and without a value, the form in which the parser reports an
  // unknown option. The comparison is exact, so a difference in case is no match.
  static const char* const kQtOptions[] = {"platform",
                                           "platformpluginpath",
                                           "platformtheme",
                                           "plugin",
                                           "qwindowgeometry",
                                           "qwindowicon",
                                           "qwindowtitle",
                                           "qmljsdebugger",
                                           "reverse",
                                           "session",
                                           "style",
                                           "stylesheet",
                                           "widgetcount",
                                           "testability",
                                           "display",
                                           "geometry",
                                           "title",
                                           "icon",
                                           "name",
                                           "visual",
                                           "ncols",
                                           "cmap",
                                           "im",
                                           "nograb",
                                           "dograb",
                                           "sync"};
  return std::ranges::any_of(kQtOptions,
                             [&](const char* option) { return name == QLatin1String(option); });
}

// The text gets a second line pointing to --help. The folder stays empty, as a refused run opens
// none.
StartOptions Refuse(const QString& why) {
  return {
      StartOptions::Action::Refuse, {}, QStringLiteral("%1\nNápověda: tamvero --help").arg(why)};
}

}  // namespace

// Depends only on its arguments, so main can call it before Qt starts and again with what
// QApplication has left. The first rule that applies decides: a parse error comes before --help,
// --help before --version, and both before the checks on folders.
StartOptions ParseStartOptions(const QStringList& arguments, const QString& homeFolder) {
  QCommandLineParser parser;
  // Reads "-platform" as the one option "platform". Read as bundled letters, "-visual" would begin
  // with -v.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
  const QCommandLineOption menu(QStringLiteral("menu"), {});
  // The value name makes the option take the next argument; without it "out.pdf" in "--tisk
  // out.pdf" would count as the folder.
  const QCommandLineOption inventory(QStringLiteral("tisk"), {}, QStringLiteral("file"));
  const QCommandLineOption catalogue(QStringLiteral("katalog"), {}, QStringLiteral("catalogue"));
  parser.addOptions({help, version, menu, inventory, catalogue});
  parser.addPositionalArgument(QStringLiteral("folder"), {});

  // `parse` reports errors to the caller, where `process` would end the program itself.
  if (!parser.parse(arguments)) {
    // Empty when the error is of another kind, such as --tisk without its value; the parser's own
    // text is shown then.
    const QStringList unknown = parser.unknownOptionNames();
    StartOptions refused =
        Refuse(unknown.isEmpty() ? parser.errorText()
                                 : QStringLiteral("neznámá volba „%1“").arg(unknown.constFirst()));
    // Only the first unknown name counts. "-platform offscreen --foo" may wait for Qt, and the
    // second parse then refuses "foo"; "--foo -platform offscreen" is refused at once.
    refused.maybeQtOption = !unknown.isEmpty() && IsQtOption(unknown.constFirst());
    return refused;
  }
  if (parser.isSet(help)) return {StartOptions::Action::Print, {}, kHelp};
  if (parser.isSet(version))
    return {StartOptions::Action::Print,
            {},
            QStringLiteral("Tamvero %1\n").arg(QStringLiteral(TAMVERO_VERSION))};

  const QStringList folders = parser.positionalArguments();
  // The parser itself sets no limit on positional arguments.
  if (folders.size() > 1) return Refuse(QStringLiteral("zadejte nejvýš jednu složku"));
  QString folder = QStringLiteral(".");
  if (parser.isSet(menu)) {
    if (!folders.isEmpty())
      return Refuse(QStringLiteral("volba --menu už složku určuje, další nelze zadat"));
    folder = records::MenuDataFolder(homeFolder);
  } else if (!folders.isEmpty()) {
    // An empty argument, as from an unset shell variable in quotes, is refused and not taken for
    // the current directory.
    if (folders.constFirst().isEmpty()) return Refuse(QStringLiteral("prázdný název složky"));
    folder = folders.constFirst();
  }
  if (parser.isSet(inventory)) {
    // `--tisk ""` counts as set, so the value needs its own check. If the option is repeated, the
    // last value holds.
    if (parser.value(inventory).isEmpty())
      return Refuse(QStringLiteral("prázdný název souboru PDF"));
    StartOptions options{StartOptions::Action::Inventory, folder, {}};
    options.inventoryFile = parser.value(inventory);
    // Kept in the order given and not checked here: "--katalog video --katalog kniho1:autor"
    // yields "video", "kniho1:autor".
    options.inventoryCatalogues = parser.values(catalogue);
    return options;
  }
  // Reached only without --tisk, where the chosen catalogues would otherwise be dropped silently.
  if (parser.isSet(catalogue))
    return Refuse(QStringLiteral("volba --katalog patří k volbě --tisk"));
  return {StartOptions::Action::Run, folder, {}};
}

}  // namespace app
