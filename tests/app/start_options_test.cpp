// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the program: which folder a run works in, and what it only prints.
#include "app/start_options.h"

#include <gtest/gtest.h>

namespace {

using app::ParseStartOptions;
using Action = app::StartOptions::Action;

// Passes argument lists to ParseStartOptions and checks the returned options, so no window opens
// and no process starts. The program name goes in front of every list, and the second argument is
// the home folder from which --menu derives its own folder. The tests split by the action that
// comes back: an ordinary run, a text to print or a refusal, and an inventory written to a file.
TEST(StartOptions, FolderOfTheRun) {
  const std::pair<QStringList, QString> cases[] = {
      {{}, "."},
      {{"katalog"}, "katalog"},
      {{"/data/sbírka"}, "/data/sbírka"},
      {{"--", "--menu"}, "--menu"},  // a folder whose name looks like an option
      {{"--menu"}, "/home/eva/Tamvero"},
  };
  for (const auto& [arguments, folder] : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    // The home folder matters to the --menu case alone, which turns "/home/eva" into
    // "/home/eva/Tamvero". With no arguments the list still holds the program name, and the folder
    // becomes ".".
    const app::StartOptions options =
        ParseStartOptions(QStringList{"tamvero"} + arguments, "/home/eva");
    EXPECT_EQ(options.action, Action::Run);
    EXPECT_EQ(options.folder, folder);
  }
}

TEST(StartOptions, HelpAndVersionArePrintedAndWrongUseRefused) {
  const struct {
    QStringList arguments;
    Action action;
    const char* says;
    bool maybeQtOption = false;  // left for Qt to take off the command line first
  } cases[] = {
      {{"--help"}, Action::Print, "Použití: tamvero [SLOŽKA]"},
      {{"-h", "katalog"}, Action::Print, "--menu"},
      {{"--version"}, Action::Print, "Tamvero 1."},
      {{"-v"}, Action::Print, "Tamvero 1."},
      {{"--barvy"}, Action::Refuse, "neznámá volba „barvy“"},
      {{"-platform", "offscreen"}, Action::Refuse, "neznámá volba „platform“", true},
      {{"--style=fusion", "katalog"}, Action::Refuse, "neznámá volba „style“", true},
      {{"jedna", "druhá"}, Action::Refuse, "nejvýš jednu složku"},
      {{"--menu", "katalog"}, Action::Refuse, "--menu"},
      {{""}, Action::Refuse, "prázdný název"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const app::StartOptions options = ParseStartOptions(QStringList{"tamvero"} + c.arguments, "/h");
    EXPECT_EQ(options.action, c.action);
    EXPECT_TRUE(options.text.contains(QString::fromUtf8(c.says))) << options.text.toStdString();
    // A folder on the command line is dropped when nothing is to be run: "-h katalog" prints the
    // help and leaves the folder empty.
    EXPECT_TRUE(options.folder.isEmpty());
    // Rows that leave the flag out get false from its initializer, so "--barvy" must come back as
    // plainly unknown, while "-platform" and "--style=fusion" are refused with the flag set.
    EXPECT_EQ(options.maybeQtOption, c.maybeQtOption);
  }
}

TEST(StartOptions, InventoryWithItsCataloguesAndFolder) {
  const struct {
    QStringList arguments;
    QString folder;
    QStringList catalogues;
  } cases[] = {
      {{"--tisk", "a.pdf"}, ".", {}},
      {{"--tisk", "a.pdf", "sbírka"}, "sbírka", {}},
      {{"--tisk", "a.pdf", "--katalog", "kniho1:autor", "--katalog", "video", "--menu"},
       "/home/eva/Tamvero",
       {"kniho1:autor", "video"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const app::StartOptions options =
        ParseStartOptions(QStringList{"tamvero"} + c.arguments, "/home/eva");
    EXPECT_EQ(options.action, Action::Inventory);
    EXPECT_EQ(options.inventoryFile, "a.pdf");
    EXPECT_EQ(options.folder, c.folder);
    // The catalogues keep the order of the command line, and a part after a colon stays attached:
    // "kniho1:autor" is passed on whole.
    EXPECT_EQ(options.inventoryCatalogues, c.catalogues);
  }
  // A catalogue without --tisk, an empty file name and --tisk with nothing after it are each
  // refused, so an inventory needs a file with a name.
  for (const QStringList& wrong :
       {QStringList{"--katalog", "video"}, QStringList{"--tisk", ""}, QStringList{"--tisk"}})
    EXPECT_EQ(ParseStartOptions(QStringList{"tamvero"} + wrong, "/h").action, Action::Refuse)
        << wrong.join(' ').toStdString();
}

}  // namespace
