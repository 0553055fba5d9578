// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the command line asks of a run: the catalogue in a folder, or only a text to print.

#include <QString>
#include <QStringList>

namespace app {

struct StartOptions {
  enum class Action {
    Run,        // open the catalogue in `folder`
    Print,      // print `text` on standard output and end successfully (--help, --version)
    Refuse,     // print `text` on standard error and end with exit code 2
    Inventory,  // write the inventory of the catalogue in `folder` as the PDF `inventoryFile`
  };
  Action action = Action::Run;
  QString folder;  // Run: the data folder, as given or derived
  QString text;
  QString inventoryFile = {};
  // Inventory: "kniho1", "video:nazev" … as given after --katalog; none chooses every catalogue.
  QStringList inventoryCatalogues = {};
  // Refused for an option this program does not know that has the name of one of Qt's own
  // (-platform, -style …): the refusal stands only if Qt, taking its options off the command
  // line, leaves it there. Any other unknown option is refused at once, display or none.
  bool maybeQtOption = false;
};

// `arguments` as the program got them, the program's name first. Without a folder the catalogue
// is the current directory's; "--menu" (the desktop menu's start) chooses the folder "Tamvero"
// in `homeFolder`. "--tisk FILE.pdf" (with "--katalog NAME[:ORDER]" any number of times) writes
// the inventory instead of opening a window.
StartOptions ParseStartOptions(const QStringList& arguments, const QString& homeFolder);

}  // namespace app
