// SPDX-License-Identifier: GPL-3.0-or-later
// The book-section chooser: names shown from obor.dat, written back as they are typed, the
// section buttons, the window's place, and files that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <cerrno>

#include "forms/form_registry.h"
#include "records/section_names_file.h"
#include "shell/catalogue_desk.h"
#include "shell/main_window.h"
#include "shell/section_chooser.h"
#include "tests/support/fake_system.h"
#include "tests/support/file_limits.h"
#include "tests/support/message_boxes.h"
#include "tests/support/section_name_record.h"
#include "tests/support/tab_order.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/typing.h"

namespace {

using records::SectionNamesFile;
using shell::SectionChooser;
using testing_support::SectionNameRecord;

// A record is 128 bytes: a two-byte length, low byte first, and room for 126 bytes of name in code
// page 1250. Section k starts at (k - 1) * kRecord, so section 3 starts at byte 256.
constexpr int kRecord = SectionNamesFile::kRecordLength;

void Type(forms::TextBox& box, const QString& text) {
  testing_support::TypeInto(box.widget(), text);
}

using testing_support::MessageBoxes;

// Opens the chooser over a data folder of its own and compares obor.dat byte by byte with what the
// window shows. The folder comes before the desk that is built from its files.
class Chooser : public ::testing::Test {
 protected:
  testing_support::FakeSystem system_;

  // Some tests leave names that cannot be written. The answer is set to giving them up first,
  // since the default answer would keep the chooser open.
  void TearDown() override {
    boxes_.giveUpUnwrittenChanges(true);
    close();
    forms::Unload<shell::MainWindow>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  SectionChooser& open() { return forms::ShowModeless<SectionChooser>(desk_); }
  // Also carries out the deferred deletion, so that the window is really gone afterwards unless it
  // refused to close over unwritten names.
  void close() {
    forms::Unload<SectionChooser>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QByteArray file() const { return dir_.read(QStringLiteral("obor.dat")); }
  // Linux opens /dev/full without complaint and fails each write to it with ENOSPC, code 28. The
  // link makes the disk look full for obor.dat alone.
  void linkToDevFull() const {
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/dev/full"), dir_.filePath(QStringLiteral("obor.dat"))));
  }

  testing_support::TempDataDir dir_;
  shell::CatalogueDesk desk_{dir_.files()};
  MessageBoxes boxes_;  // lives until the chooser is unloaded, which may ask too
};

TEST_F(Chooser, NewFileStaysEmptyUntilANameIsTypedAndThenTakesEachKeystroke) {
  SectionChooser& chooser = open();
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(chooser.sectionName(k), QString()) << k;
  ASSERT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("obor.dat"))));
  // Moving the focus between boxes is no edit, so the file, already created by opening the window,
  // keeps its zero length.
  chooser.textBox("Text1").setFocus();
  chooser.textBox("Text5").setFocus();
  EXPECT_EQ(dir_.size(QStringLiteral("obor.dat")), 0);

  const QString word = QStringLiteral("Dějiny");
  const QByteArray stored("D\xECjiny");  // code page 1250
  for (int j = 1; j <= word.size(); ++j) {
    Type(chooser.textBox("Text3"), word.mid(j - 1, 1));
    // The whole file is compared after each letter. Section 3 is written although sections 1 and 2
    // never were, so their 256 bytes are filled with zeros.
    ASSERT_EQ(file(), QByteArray(2 * kRecord, '\0') + SectionNameRecord(stored.left(j)))
        << "keystroke " << j;
  }
  // The same result spelled out without the helper: 256 zero bytes, the length 6, six letters,
  // then 120 zero bytes, which makes 384 bytes or three records.
  EXPECT_EQ(file(), QByteArray(256, '\0') + QByteArray::fromHex("0600") + stored +
                        QByteArray(384 - 256 - 8, '\0'));
  EXPECT_EQ(chooser.sectionName(3), word);

  SectionNamesFile names(dir_.folder());
  ASSERT_TRUE(names.open().ok());
  for (int k : {1, 2}) {
    // The variable starts with a text of its own, so a read that reports success but leaves it
    // untouched would be noticed.
    QString name = QStringLiteral("not read");
    EXPECT_TRUE(names.readName(k, name).ok());
    EXPECT_EQ(name, QString()) << "section " << k << " was never written";
  }
}

TEST_F(Chooser, DeletingEveryLetterWritesAnEmptyName) {
  dir_.write(QStringLiteral("obor.dat"),
             SectionNameRecord("Beletrie") + SectionNameRecord("Pr\xF3za"));
  SectionChooser& chooser = open();
  forms::TextBox& box = chooser.textBox("Text2");
  box.setFocus();
  // The cursor is moved to the end first, since five backspaces at the start of the name would
  // delete nothing. "Próza" has five letters.
  QTest::keyClick(box.widget(), Qt::Key_End);
  for (int i = 0; i < 5; ++i) QTest::keyClick(box.widget(), Qt::Key_Backspace);
  EXPECT_EQ(chooser.sectionName(2), QString());
  // An emptied name keeps its record with a length of 0; the file is not made shorter.
  EXPECT_EQ(file(), SectionNameRecord("Beletrie") + SectionNameRecord(""));
}

TEST_F(Chooser, OpeningAndClosingChangeNoByteAndOnlyTheEditedNameIsWritten) {
  // Section 1 keeps leftovers of a longer name behind its own; section 2 holds a zero byte inside
  // its name; section 3 is a record of meaningless bytes whose length is far too big; section 4
  // is cut short by the end of the file; section 5 is missing.
  QByteArray meaningless(kRecord, '\x81');
  // The two length bytes give 65535, while only 126 bytes of name follow. The length is cut to
  // what the record holds, so 126 characters are expected below.
  meaningless[0] = '\xFF';
  meaningless[1] = '\xFF';
  // The length of "ab\0cd" is passed explicitly, because a plain literal would end at the zero
  // byte. The last record claims 6 letters but has 3 before the file ends, and is shown as "Poe".
  const QByteArray before = SectionNameRecord("Beletrie", QByteArray("ura", 3)) +
                            SectionNameRecord(QByteArray("ab\0cd", 5)) + meaningless +
                            QByteArray::fromHex("0600") + "Poe";
  dir_.write(QStringLiteral("obor.dat"), before);
  SectionChooser& chooser = open();
  EXPECT_EQ(chooser.sectionName(1), QStringLiteral("Beletrie"));
  EXPECT_EQ(chooser.sectionName(2), QStringLiteral("abcd")) << "not cut at the zero byte";
  EXPECT_EQ(chooser.sectionName(3), QString(126, QChar(0x81)));
  EXPECT_EQ(chooser.sectionName(4), QStringLiteral("Poe"));
  EXPECT_EQ(chooser.sectionName(5), QString());
  EXPECT_EQ(file(), before) << "opening writes nothing";

  chooser.textBox("Text1").setFocus();
  QTest::keyClick(chooser.textBox("Text1").widget(), Qt::Key_End);
  Type(chooser.textBox("Text1"), QStringLiteral("!"));
  // Rewriting the name replaces its whole record, so the leftover "ura" behind the old name
  // disappears.
  EXPECT_EQ(file().left(kRecord), SectionNameRecord("Beletrie!"));
  // The incomplete fourth record stays incomplete too: writing section 1 does not pad the file.
  EXPECT_EQ(file().mid(kRecord), before.mid(kRecord)) << "the other names are left alone";
  close();
  EXPECT_EQ(file(), SectionNameRecord("Beletrie!") + before.mid(kRecord))
      << "closing writes nothing";
}

TEST_F(Chooser, RenamedSectionIsReadByTheNextChooser) {
  dir_.write(QStringLiteral("obor.dat"),
             SectionNameRecord("Beletrie") + SectionNameRecord("Pr\xF3za"));
  forms::TextBox& box = open().textBox("Text2");
  box.setFocus();
  // Selects the old name so that the typing replaces it instead of going in front of it.
  QTest::keyClick(box.widget(), Qt::Key_A, Qt::ControlModifier);
  Type(box, QStringLiteral("Naučná"));
  close();
  // If the old window were still loaded, open() would hand it back and the test would not show
  // that the name was read from the file. The reference "box" is not used any more from here on.
  ASSERT_EQ(forms::Find<SectionChooser>(), nullptr);
  SectionChooser& next = open();
  EXPECT_EQ(next.sectionName(2), QStringLiteral("Naučná"));
  EXPECT_EQ(next.sectionName(1), QStringLiteral("Beletrie"));
}

TEST_F(Chooser, StandsAtItsStoredPlaceAndComesBackAsTheSameWindow) {
  // The screen size is set before the window opens, since the place is worked out then.
  system_.setScreenSizeTwips(testing_support::kScreen640x480);
  SectionChooser& chooser = open();
  EXPECT_TRUE(chooser.isVisible());
  EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Knihy - výběr"));
  EXPECT_DOUBLE_EQ(chooser.leftTwips(), 4485);
  EXPECT_DOUBLE_EQ(chooser.topTwips(), 2865);
  // At 15 twips to a pixel, 4485 twips are 299 pixels and 2865 twips are 191.
  EXPECT_EQ(chooser.pos(), QPoint(299, 191)) << "not centred";
  EXPECT_EQ(chooser.clientArea()->size(), QSize(202, 209));
  EXPECT_FALSE(chooser.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(chooser.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(&open(), &chooser);
  EXPECT_TRUE(chooser.isVisible());
}

TEST_F(Chooser, TabVisitsTheButtonsOnly) {
  // Starting at Command1, the fifth Tab is back where it began, so the five name boxes are not
  // among the stops.
  EXPECT_EQ(testing_support::TabVisits(open(), "Command1", 5),
            (QStringList{"Command2", "Command3", "Command4", "Command5", "Command1"}));
}

TEST_F(Chooser, NameStopsAtWhatTheRecordHolds) {
  SectionChooser& chooser = open();
  forms::TextBox& box = chooser.textBox("Text4");
  box.setText(QString(125, u'x'));
  box.setFocus();
  QTest::keyClick(box.widget(), Qt::Key_End);
  // The name has 125 letters and the record holds 126, so "ě" still fits and "š" and "č" are
  // refused. The box and the file must agree on this, or the window would show letters that were
  // never stored.
  Type(box, QStringLiteral("ěšč"));
  EXPECT_EQ(chooser.sectionName(4), QString(125, u'x') + u'ě');
  EXPECT_EQ(file().mid(3 * kRecord), SectionNameRecord(QByteArray(125, 'x') + '\xEC'));
}

TEST_F(Chooser, EachButtonOpensItsSection) {
  QStringList opened;
  SectionChooser& chooser = open();
  // The buttons are pressed out of order, so that a window opened by turn rather than by button
  // would be caught.
  for (int k : {3, 1, 5, 2, 4}) {
    // Queued before the click because the section's window is modal: click() returns only after
    // this handler, run by the window's event loop, has closed it.
    QTimer::singleShot(0, [&opened] {
      auto* section = qobject_cast<forms::Form*>(QApplication::activeModalWidget());
      ASSERT_NE(section, nullptr);
      opened << section->formName();
      section->close();
    });
    chooser.button(QStringLiteral("Command%1").arg(k)).click();
  }
  EXPECT_EQ(opened, (QStringList{"Obor3", "Obor1", "Obor5", "Obor2", "Obor4"}));
}

TEST_F(Chooser, MainWindowsFirstButtonOpensItAndItsUnloadClosesIt) {
  dir_.write(QStringLiteral("obor.dat"), SectionNameRecord("Beletrie"));
  shell::MainWindow& main = forms::Load<shell::MainWindow>(desk_);
  ASSERT_EQ(forms::Find<SectionChooser>(), nullptr);
  main.button("Command1").click();
  SectionChooser* chooser = forms::Find<SectionChooser>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_EQ(chooser->sectionName(1), QStringLiteral("Beletrie"));
  // A second click must find the chooser already open and not make another.
  main.button("Command1").click();
  EXPECT_EQ(forms::Find<SectionChooser>(), chooser);

  // The chooser is not modal and could outlive the main window; unloading the main window has to
  // take it along.
  forms::Unload<shell::MainWindow>();
  EXPECT_EQ(forms::Find<SectionChooser>(), nullptr);
}

TEST_F(Chooser, FailedWriteIsReportedOnceKeepsTheTypingAndIsRetried) {
  linkToDevFull();
  SectionChooser& chooser = open();
  EXPECT_TRUE(boxes_.texts().isEmpty()) << "nothing to write while opening";

  // Each of the two letters is a write of its own, and both fail.
  Type(chooser.textBox("Text1"), QStringLiteral("Zá"));
  ASSERT_EQ(boxes_.texts().size(), 1) << "one message for two failed keystrokes";
  EXPECT_EQ(boxes_.texts()[0],
            QStringLiteral("Soubor „obor.dat“ nelze zapsat: disk je plný (kód 28)."));
  EXPECT_EQ(chooser.sectionName(1), QStringLiteral("Zá"));

  // obor.dat is an ordinary file again: the next keystroke writes the whole name.
  ASSERT_TRUE(QFile::remove(dir_.filePath(QStringLiteral("obor.dat"))));
  // Only "ř" is typed now, but all of "Zář" must arrive, because the first two letters never
  // reached the disk.
  Type(chooser.textBox("Text1"), QStringLiteral("ř"));
  EXPECT_EQ(file(), SectionNameRecord("Z\xE1\xF8"));
  EXPECT_EQ(boxes_.texts().size(), 1);

  // After a success, a new failure is reported again, once.
  testing_support::FileSizeLimit limit(kRecord);
  ASSERT_TRUE(limit.isSet());
  Type(chooser.textBox("Text2"), QStringLiteral("ab"));
  ASSERT_EQ(boxes_.texts().size(), 2);
  EXPECT_TRUE(boxes_.texts()[1].contains(QStringLiteral("obor.dat")));
  EXPECT_EQ(chooser.sectionName(2), QStringLiteral("ab"));
  EXPECT_EQ(file(), SectionNameRecord("Z\xE1\xF8"));

  // Unloading tries the unwritten name once more.
  limit.lift();
  close();
  EXPECT_EQ(file(), SectionNameRecord("Z\xE1\xF8") + SectionNameRecord("ab"));
  // The count is unchanged, so the successful retry on unloading says nothing.
  EXPECT_EQ(boxes_.texts().size(), 2);
}

// Two names fail to reach a full disk; closing tries them again, reports the failure and asks.
class ClosingWithUnwrittenNames : public Chooser {
 protected:
  // Returns the chooser for tests that keep it open. Once the changes are given up the window is
  // closed and the reference must not be used.
  SectionChooser& closeWithTwoUnwrittenNames() {
    linkToDevFull();
    SectionChooser& chooser = open();
    Type(chooser.textBox("Text5"), QStringLiteral("abc"));
    Type(chooser.textBox("Text2"), QStringLiteral("Próza"));
    EXPECT_EQ(boxes_.texts().size(), 1);
    // Closes the window as a user would, without unloading it by force. The close adds two
    // messages to the first: the failed retry and the question.
    chooser.close();
    EXPECT_EQ(boxes_.texts().size(), 3);
    // EXPECT does not stop at a wrong count, and ASSERT cannot be used in a function that returns
    // a value, so the check guards the indexing.
    if (boxes_.texts().size() == 3) {
      EXPECT_EQ(boxes_.texts()[1],
                QStringLiteral("Soubor „obor.dat“ nelze zapsat: disk je plný (kód 28)."));
      // Only the first line of the question is compared. The names are listed by section, 2 before
      // 5, although 5 was typed first.
      EXPECT_EQ(boxes_.texts()[2].section(u'\n', 0, 0),
                QStringLiteral("Změny v názvech oddílů 2 a 5 („Próza“, „abc“) se nepodařilo "
                               "zapsat do souboru „obor.dat“."));
    }
    return chooser;
  }
};

TEST_F(ClosingWithUnwrittenNames, KeepingItOpenKeepsTheNamesAndTheNextCloseWritesThem) {
  SectionChooser& chooser = closeWithTwoUnwrittenNames();
  ASSERT_EQ(forms::Find<SectionChooser>(), &chooser);
  EXPECT_TRUE(chooser.isVisible());
  EXPECT_EQ(chooser.sectionName(2), QStringLiteral("Próza"));
  EXPECT_EQ(chooser.sectionName(5), QStringLiteral("abc"));

  // With the link gone, the next write creates an ordinary file under the name.
  ASSERT_TRUE(QFile::remove(dir_.filePath(QStringLiteral("obor.dat"))));
  chooser.close();
  EXPECT_EQ(forms::Find<SectionChooser>(), nullptr);
  EXPECT_EQ(boxes_.texts().size(), 3);
  // Sections 1, 3 and 4 were never named and come out as zero bytes around the two stored names,
  // five records in all.
  EXPECT_EQ(file(), QByteArray(kRecord, '\0') + SectionNameRecord("Pr\xF3za") +
                        QByteArray(2 * kRecord, '\0') + SectionNameRecord("abc"));
}

TEST_F(ClosingWithUnwrittenNames, GivingUpClosesTheWindowWithoutAnotherTry) {
  // Has to be set before the helper, because the question is asked while the window closes.
  boxes_.giveUpUnwrittenChanges(true);
  closeWithTwoUnwrittenNames();
  EXPECT_EQ(forms::Find<SectionChooser>(), nullptr);
  // One more try at writing would have failed on the full disk and shown a fourth message.
  EXPECT_EQ(boxes_.texts().size(), 3);
}

TEST_F(Chooser, FileThatCannotBeOpenedIsReportedOnceAndTheWindowStillOpens) {
  // A folder in the way of the file: it can be neither opened nor created.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("obor.dat")));
  SectionChooser& chooser = open();
  EXPECT_TRUE(chooser.isVisible());
  ASSERT_EQ(boxes_.texts().size(), 1);
  EXPECT_TRUE(boxes_.texts()[0].startsWith(QStringLiteral("Soubor „obor.dat“ nelze otevřít")));
  EXPECT_TRUE(boxes_.texts()[0].contains(QStringLiteral("(kód %1)").arg(EISDIR)))
      << "the reason the file did not open";
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(chooser.sectionName(k), QString()) << k;
  // The window keeps working without its file: the name stays in the box as unwritten, and the
  // close below has to deal with it.
  Type(chooser.textBox("Text1"), QStringLiteral("x"));
  EXPECT_EQ(chooser.sectionName(1), QStringLiteral("x"));
  EXPECT_EQ(boxes_.texts().size(), 1) << "the failure is already told";
  close();
  EXPECT_EQ(boxes_.texts().size(), 3) << "the unwritten name is tried, reported and asked about";
  EXPECT_NE(forms::Find<SectionChooser>(), nullptr) << "kept open, the first answer";
}

TEST_F(Chooser, ReadOnlyFileShowsItsNamesAndIsReportedOnce) {
  // Root may write to a file whatever its permission bits say, so the test gives that power up
  // first and is skipped where this is impossible.
  testing_support::PermissionBitsEnforced enforced;
  if (!enforced.active())
    GTEST_SKIP() << "root could not give up writing past permission bits: " << enforced.why();
  const QByteArray stored = SectionNameRecord("Beletrie") + SectionNameRecord("Pr\xF3za");
  dir_.write(QStringLiteral("obor.dat"), stored);
  // Everyone may read the file and nobody may write it, so the names can be shown while writing is
  // refused with EACCES, code 13.
  ASSERT_EQ(::chmod(QFile::encodeName(dir_.filePath(QStringLiteral("obor.dat"))).constData(), 0444),
            0);
  SectionChooser& chooser = open();
  ASSERT_EQ(boxes_.texts().size(), 1);
  EXPECT_EQ(boxes_.texts()[0],
            QStringLiteral("Soubor „obor.dat“ nelze zapsat: chybí oprávnění k zápisu (kód 13)."));
  EXPECT_EQ(chooser.sectionName(1), QStringLiteral("Beletrie"));
  EXPECT_EQ(chooser.sectionName(2), QStringLiteral("Próza")) << "read after a failed write-back";
  close();
  EXPECT_EQ(file(), stored);
}

}  // namespace
