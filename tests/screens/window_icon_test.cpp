// SPDX-License-Identifier: GPL-3.0-or-later
// The screens' windows bear the program's icon by themselves, without the main window's
// resources linked beside them (as in the benchmarks): every title-bar size is there and Qt is
// asked for no picture it cannot find.
#include <gtest/gtest.h>

#include <QIcon>
#include <QList>
#include <QSize>
#include <QStringList>

#include "forms/form_registry.h"
#include "screens/search_dialog.h"

namespace {

QStringList* warnings = nullptr;

// Keeps what Qt says about the program's own pictures.
void Collect(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (warnings != nullptr && message.contains(QLatin1String(":/tamvero/")))
    warnings->append(message);
}

TEST(WindowIcon, ScreenWindowBearsTheProgramsIconWithoutTheMainWindow) {
  QStringList said;
  warnings = &said;
  const QtMessageHandler former = qInstallMessageHandler(Collect);
  screens::Hled& dialog = forms::Load<screens::Hled>();
  const QList<QSize> sizes = dialog.windowIcon().availableSizes();
  const bool drawn = !dialog.windowIcon().pixmap(QSize(16, 16)).isNull();
  forms::Unload<screens::Hled>();
  qInstallMessageHandler(former);
  warnings = nullptr;

  EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
}

}  // namespace
