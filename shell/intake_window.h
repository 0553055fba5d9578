// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Převzít": another program's file or a spreadsheet added to the catalogues behind
// their last pages. It shows the format it found, the mapping of the columns (editable, a line
// "column = field" each), the rows, the pages it will add, the texts too long, the characters the
// code page cannot hold and the duplicates; "Převzít" writes, "Zavřít" leaves every file as it
// was.

#include <memory>
#include <vector>

#include "forms/form.h"
#include "records/catalogue_files.h"
#include "screens/desk.h"
#include "tools/intake/intake.h"

namespace shell {

class IntakeWindow : public forms::Form {
  Q_OBJECT

 public:
  explicit IntakeWindow(const screens::Desk& desk);

 protected:
  void Form_Load() override;

 private:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Check1_Click();
  void Check2_Click();
  // The choices as the controls stand; the mapping's lines once the source has been previewed.
  intake::Choices choicesNow() const;
  // Reads the source named in the box and shows what it would add; false when it cannot.
  bool showPreview();

  const screens::Desk& desk_;
  records::CatalogueFiles& files_;
  std::vector<intake::Target> targets_;  // the catalogues the first box offers
  QString previewed_;                    // the source whose mapping the box shows
  std::unique_ptr<intake::Source> source_;
  bool ready_ = false;  // the preview shown can be written as it stands
};

}  // namespace shell
