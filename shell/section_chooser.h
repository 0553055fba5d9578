// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The book-section chooser: the names of the five book sections, each edited in place and kept
// in obor.dat as it is typed, with a button beside each name that opens the section's pages.

#include <array>

#include "forms/form.h"
#include "records/file_status.h"
#include "records/section_names_file.h"
#include "screens/desk.h"

namespace forms {
class FileWatch;
}

namespace shell {

class SectionChooser : public forms::Form {
  Q_OBJECT

 public:
  // Names the sections in obor.dat of the desk's folder and opens their screens on the desk.
  explicit SectionChooser(const screens::Desk& desk);

  // The name of section 1..5 as its box shows it, also a name not yet stored.
  QString sectionName(int section) const;

 protected:
  void Form_Load() override;
  bool Form_QueryUnload() override;
  void Form_Unload() override;

 private:
  void Text_Change(int section);
  void Command_Click(int section);

  // Writes the box's name as the section's record; remembers whether it reached the file.
  void saveName(int section);
  // Tells the user about a failure unless one has been told since the last successful write.
  void reportOnce(const records::FileStatus& status);
  // Before a name is written: follows the file's name to a file put in its place, and asks
  // which version stays when the name was changed elsewhere since it was shown. False when the
  // user took the other version, which the box now shows.
  bool keepsMine(int section, records::FileStatus& status);
  // When the window becomes active again or the file changed: the file now under the name is
  // opened, and every name that waits for no write is shown as the file holds it.
  void followNames();
  void showName(int section, const QString& name);
  void watchNames();

  const screens::Desk& desk_;
  records::SectionNamesFile names_;
  std::array<bool, records::SectionNamesFile::kSections> unsaved_{};
  // Each name as the file held it when it was shown or last written.
  std::array<QString, records::SectionNamesFile::kSections> shown_{};
  // Each name as its last failed write tried to keep it: that write may have landed.
  std::array<QString, records::SectionNamesFile::kSections> tried_{};
  forms::FileWatch* watch_;
  bool loading_ = false;      // the names read from the file are being shown
  bool writeFailed_ = false;  // the last write did not reach the file
  bool problemReported_ = false;
};

}  // namespace shell
