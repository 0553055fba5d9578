// Tamvero: a household's catalogue of books, cassettes, CDs, diskettes, loans and notes. Its data
// files live in the current directory.
#include <QApplication>
#include <QIcon>

#include "forms/form_registry.h"
#include "screens/book_section.h"
#include "shell/tamvero.h"
#include "shell/window_openers.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tamvero"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tamvero/tamvero-icon.svg")));
  shell::Openers().bookSection = screens::ShowBookSection;
  forms::Load<shell::Tamvero>();
  return QApplication::exec();
}
