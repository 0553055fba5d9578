// SPDX-License-Identifier: GPL-3.0-or-later
// An add that spans two catalogues (books and their loans) against a power cut at any moment: the
// folder is kept as it was before every file call of the add (what the disk holds when the power
// goes just then), and torn between two such states; each state is opened like after a restart,
// the books first or the register first. Both catalogues come back old or both new, and once the
// add had waited for its records, both new.
#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "records/append_journal.h"
#include "records/file_calls.h"
#include "records/rollback_journal.h"
#include "tests/intake/intake_folder.h"
#include "tests/support/power_cuts.h"
#include "tools/intake/intake.h"

namespace {

using namespace intake_testing;
using Files = testing_support::KeptFiles;
using testing_support::TornBetween;

// The two data files and every place of their run's journals.
struct Folder {
  const testing_support::TempDataDir& dir;
  QStringList paths() const {
    QStringList paths;
    for (const char* name : {"kniho1.dat", "Pujc.dat"}) {
      const QString data = dir.filePath(QString::fromUtf8(name));
      paths << data << records::AppendJournal::PathFor(data)
            << records::RollbackJournal::StatePathFor(data) + QStringLiteral("-run");
    }
    return paths;
  }
  Files keep() const { return testing_support::KeepFiles(paths()); }
  void restore(const Files& files) const { testing_support::RestoreFiles(paths(), files); }
};

TEST(AddPowerCut, BothCataloguesComeBackOldOrBothNew) {
  testing_support::TempDataDir dir;
  const Folder folder{dir};
  FillFolder(dir);
  SourceCopy source("tellico-knihy.tc");
  QString problem;
  std::unique_ptr<intake::Source> opened = intake::OpenSource(source.path(), problem);
  ASSERT_TRUE(opened) << problem.toStdString();
  intake::Choices choices;
  choices.tooLong = intake::Choices::TooLong::Cut;
  std::vector<Files> states;
  std::size_t landed = 0;
  {
    testing_support::PowerCuts cuts(folder.paths());
    const intake::Outcome outcome = intake::AddIntake(*opened, dir.files(), choices, source.path());
    ASSERT_TRUE(outcome.ok) << outcome.problem.toStdString();
    states = cuts.states_;
    // Once the add has waited for the records of both catalogues, the disk holds them, whatever
    // becomes of the journal's death that follows without a wait (a byte written, the name
    // removed); the history of pages is written behind it.
    const auto& calls = cuts.calls_;
    for (std::size_t i = 1; i + 1 < calls.size() && landed == 0; ++i)
      if (calls[i - 1] == records::os::Call::Sync && calls[i] == records::os::Call::Write &&
          calls[i + 1] == records::os::Call::Remove)
        landed = i;
    ASSERT_GT(landed, 0u);
  }
  states.push_back(folder.keep());
  const QByteArray books = dir.read("kniho1.dat");
  const QByteArray loans = dir.read("Pujc.dat");
  ASSERT_GT(books.size(), BooksBefore().size());
  ASSERT_GT(loans.size(), LoansBefore().size());

  std::vector<std::pair<Files, bool>> cases;  // the state, whether the new pages must be there
  for (std::size_t i = 0; i < states.size(); ++i) {
    cases.emplace_back(states[i], i >= landed);
    if (i + 1 < states.size())
      cases.emplace_back(TornBetween(states[i], states[i + 1]), i >= landed);
  }
  for (const bool booksFirst : {true, false}) {
    for (std::size_t c = 0; c < cases.size(); ++c) {
      SCOPED_TRACE(testing::Message() << "state " << c << " of " << cases.size()
                                      << (booksFirst ? ", books opened first" : ", loans first"));
      folder.restore(cases[c].first);
      records::RecordFileOf<records::BookPage> bookFile(dir.folder(), QStringLiteral("kniho1.dat"));
      records::RecordFileOf<records::LoanRecord> loanFile(dir.folder(), QStringLiteral("Pujc.dat"));
      const records::FileStatus first =
          booksFirst ? bookFile.OpenRecordFile() : loanFile.OpenRecordFile();
      EXPECT_TRUE(first.ok()) << first.message().toStdString();
      const records::FileStatus second =
          booksFirst ? loanFile.OpenRecordFile() : bookFile.OpenRecordFile();
      EXPECT_TRUE(second.ok()) << second.message().toStdString();
      const bool oldBoth =
          dir.read("kniho1.dat") == BooksBefore() && dir.read("Pujc.dat") == LoansBefore();
      const bool newBoth = dir.read("kniho1.dat") == books && dir.read("Pujc.dat") == loans;
      if (cases[c].second) {
        EXPECT_TRUE(newBoth) << "an add that had landed is never undone";
      } else {
        EXPECT_TRUE(oldBoth || newBoth) << "never one catalogue's new pages without the other's";
      }
      for (const QString& path : folder.paths()) {
        if (path.endsWith(u"-run")) {
          EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
        }
      }
    }
  }
}

}  // namespace
