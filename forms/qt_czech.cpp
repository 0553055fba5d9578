// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/qt_czech.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace forms {

// Gives back a translator only when it was both loaded and installed; if either step fails it is
// deleted at once. The application object must exist before the call.
QTranslator* InstallQtCzechTexts() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_cs"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace forms
