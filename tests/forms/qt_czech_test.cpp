// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in the program's language: the context menu of a text box speaks Czech even
// where the locale is English.
#include "forms/qt_czech.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTranslator>

#include "forms/form.h"
#include "tests/forms/box_form.h"

namespace {

// The entries of the menu that a right click on the widget opens, as the user sees them. A text
// box pops its menu up without waiting for it.
QStringList ContextMenuOf(QWidget* widget) {
  QWidget* target = widget;
  if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) target = edit->viewport();
  const QPoint at(5, 5);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return {};
  QStringList entries;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) entries << action->text().remove(u'&').section(u'\t', 0, 0);
  menu->close();
  return entries;
}

TEST(QtCzech, TextBoxContextMenusAreInCzechWhateverTheLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QTranslator* translator = forms::InstallQtCzechTexts();
  ASSERT_NE(translator, nullptr) << "Qt's Czech translation (qt6-translations-l10n) is missing";
  {
    forms::Form form(probe::kBoxesLayout, probe::kBoxes);
    form.show();
    form.textBox("Single").setText("text");
    for (const char* box : {"Single", "Multi"}) {
      SCOPED_TRACE(box);
      const QStringList entries = ContextMenuOf(form.control(box).widget());
      for (const char* czech : {"Zpět", "Vyjmout", "Kopírovat", "Vložit", "Smazat", "Vybrat vše"})
        EXPECT_TRUE(entries.contains(QString::fromUtf8(czech))) << entries.join(", ").toStdString();
      EXPECT_FALSE(entries.contains("Paste"));
    }
  }
  delete translator;  // which takes it out of the application
  QLocale::setDefault(before);
}

}  // namespace
