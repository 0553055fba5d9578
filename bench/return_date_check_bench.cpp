// SPDX-License-Identifier: GPL-3.0-or-later
// The return-date watch over a full lending register (32 767 loans, 24.6 MB) in which no loan
// is due, so that every return date is read.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "forms/form_registry.h"
#include "lending/lending_register.h"
#include "records/catalogue_files.h"
#include "records/due_loans.h"
#include "tests/support/fake_system.h"

namespace {

using namespace std::chrono;

class FullRegister {
 public:
  FullRegister() : files_(records::DataFolder(dir_.path())) {
    records::LoanRecord loan;
    loan.setField(records::LoanRecord::Place, QStringLiteral("Městská knihovna Kroměříž"));
    loan.setField(records::LoanRecord::BorrowedOn, QStringLiteral("1.12.2024"));
    loan.setField(records::LoanRecord::ReturnBy, QStringLiteral("31. 12."));
    for (int t = 1; t <= records::LoanRecord::kTitles; ++t)
      loan.setField(records::LoanRecord::titleField(t), QStringLiteral("Babička %1").arg(t));
    QFile file(dir_.filePath(QStringLiteral("Pujc.dat")));
    file.open(QIODevice::WriteOnly);
    file.write(loan.bytes().repeated(records::RecordFile::kMaxRecords));
  }
  records::CatalogueFiles& files() { return files_; }

 private:
  QTemporaryDir dir_;
  records::CatalogueFiles files_;
};

void BM_FindDueLoansInFullRegister(benchmark::State& state) {
  FullRegister full;
  auto& file = full.files().loans();
  (void)file.OpenRecordFile();
  bool due = false;
  for (auto _ : state) due = records::FindDueLoans(file, 2024y / December / 15d).anyDue;
  if (due) state.SkipWithError("a loan was due");
  file.CloseRecordFile();
}
BENCHMARK(BM_FindDueLoansInFullRegister)->Unit(benchmark::kMillisecond);

// The same on the register window: the watch, the face and the last page put into the boxes, as
// at every opening and closing.
void BM_RegisterWindowCheckReturnDates(benchmark::State& state) {
  FullRegister full;
  testing_support::FakeSystem system;
  system.setToday(2024y / December / 15d);
  auto& window = forms::Load<lending::LendingRegister>(full.files());
  for (auto _ : state) window.CheckReturnDates();
  if (window.currentPage() != records::RecordFile::kMaxRecords)
    state.SkipWithError("not the last page");
  window.unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_RegisterWindowCheckReturnDates)->Unit(benchmark::kMillisecond);

}  // namespace
