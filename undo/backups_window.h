// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Zálohy": the backups of the data folder, newest first, with their time, size and
// the catalogues' page counts; "Obnovit" puts the chosen one back after a question that names
// what will change, and "Otevřít složku" shows the backups' folder in the file manager.

#include <vector>

#include "backups/folder_backup.h"
#include "forms/form.h"
#include "records/catalogue_files.h"

class QTableWidget;

namespace screens {
class Desk;
}

namespace undo {

class BackupsWindow : public forms::Form {
  Q_OBJECT

 public:
  explicit BackupsWindow(screens::Desk& desk);

 protected:
  void Form_Load() override;

 private:
  void Command1_Click();
  void Command2_Click();
  void reload();

  screens::Desk& desk_;
  records::CatalogueFiles& files_;
  QTableWidget* list_;
  std::vector<backups::BackupInfo> backups_;
};

}  // namespace undo
