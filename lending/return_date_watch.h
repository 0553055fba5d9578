// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The watch on the return dates while the lending register's window is not made: the main
// window's lending light follows it from the start, and the register's window is made only when
// the user first opens it. It only reads "Pujc.dat" (no lock, no file created, the file closed
// again after each look) and looks again whenever the file or its folder changes.

#include <QObject>

#include "records/record_file.h"
#include "records/record_types.h"

class QWidget;

namespace forms {
class FileWatch;
}

namespace lending {

// What the last look found: whether a loan is due, and the last page then, which the register
// shows when it opens (its own check would have left it there).
struct ReturnDatesSeen {
  bool anyDue = false;
  int lastPage = 0;
};

class ReturnDateWatch : public QObject {
  Q_OBJECT

 public:
  // Watches for `window`: a problem reading the file is told over it.
  ReturnDateWatch(QWidget* window, records::RecordFileOf<records::LoanRecord>& loans);

  // Reads the register and tells what it found (returnDatesChecked).
  void check();
  // The register's window took over: no more looks.
  void stop();
  bool watching() const { return watching_; }
  const ReturnDatesSeen& seen() const { return seen_; }

 signals:
  void returnDatesChecked(bool anyDue);

 private:
  QWidget* window_;
  records::RecordFileOf<records::LoanRecord>& loans_;
  forms::FileWatch* fileWatch_;
  ReturnDatesSeen seen_;
  bool watching_ = true;
  bool checkedOnce_ = false;
};

}  // namespace lending
