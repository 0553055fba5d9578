// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instructions window: the instruction text of napo.dat in an editable box, with a button
// that shows the stored text again and one that stores the box's text.

#include "forms/form.h"
#include "records/data_folder.h"

namespace forms {
class FileWatch;
}

namespace shell {

class InstructionsWindow : public forms::Form {
  Q_OBJECT

 public:
  // The instructions kept in `folder`.
  explicit InstructionsWindow(records::DataFolder folder);

 protected:
  void Form_Load() override;

 private:
  void Command1_Click();
  void Command2_Click();

  // Shows the stored text. When the file cannot be read the user is told and the box keeps what
  // it shows.
  void LoadInstructions();
  // Stores the box's text; when that fails the user is told and the stored text stays as it was.
  // When the stored text was changed elsewhere since it was shown, the user chooses which
  // version stays, or keeps both (the box's text behind the other).
  void SaveInstructions();
  // When the window becomes active again or the file changed: a text not edited is shown as the
  // file holds it now.
  void followText();
  void watchText();

  records::DataFolder folder_;
  QString stored_;  // the text as the file held it when it was shown or stored
  forms::FileWatch* watch_;
};

}  // namespace shell
