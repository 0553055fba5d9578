// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers the search dialog whenever a screen shows it modally: notes what it shows and what
// the screen behind it shows, then acts as the user would.

#include <QTimer>
#include <functional>
#include <vector>

#include "forms/form_registry.h"
#include "screens/search_dialog.h"

namespace screens_test {

struct DialogView {
  QString searchText;    // Text1
  QString catalogue;     // Text2
  QString status;        // Label2
  QString message;       // Label3
  QString value;         // Label4
  QString pageOnScreen;  // the page number of the screen behind the dialog
  int markedBox = 0;     // the number of the box marked on that screen; 0 for none
};

class DialogDriver {
 public:
  using Answer = std::function<void(screens::Hled&)>;

  // `pageLabel` reads the page number of the screen behind the dialog, `markedBox` which of its
  // boxes is marked.
  DialogDriver(
      std::vector<Answer> answers, std::function<QString()> pageLabel,
      std::function<int()> markedBox = [] { return 0; })
      : answers_(std::move(answers)),
        pageLabel_(std::move(pageLabel)),
        markedBox_(std::move(markedBox)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { answerIfShown(); });
    poll_.start(1);
  }

  std::vector<DialogView> seen;

  static Answer Type(const QString& text, const char* button = "Command1") {
    return [text, button](screens::Hled& dialog) {
      dialog.textBox("Text1").setText(text);
      dialog.button(button).click();
    };
  }
  static Answer Press(const char* button) {
    return [button](screens::Hled& dialog) { dialog.button(button).click(); };
  }
  static Answer Close() {
    return [](screens::Hled& dialog) { dialog.close(); };
  }
  // Any further showing is answered with "Start".
  bool usedUp() const { return next_ >= answers_.size(); }

 private:
  void answerIfShown() {
    screens::Hled* dialog = forms::Find<screens::Hled>();
    if (dialog == nullptr || !dialog->isShownModally() || !dialog->isVisible()) return;
    seen.push_back({dialog->textBox("Text1").text(), dialog->textBox("Text2").text(),
                    dialog->label("Label2").caption(), dialog->label("Label3").caption(),
                    dialog->label("Label4").caption(), pageLabel_(), markedBox_()});
    const Answer answer = next_ < answers_.size() ? answers_[next_] : Press("Command1");
    ++next_;
    answer(*dialog);
  }

  std::vector<Answer> answers_;
  std::size_t next_ = 0;
  std::function<QString()> pageLabel_;
  std::function<int()> markedBox_;
  QTimer poll_;
};

}  // namespace screens_test
