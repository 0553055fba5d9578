// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The book-section chooser: the names of the five book sections, each edited in place and kept
// in obor.dat as it is typed, with a button beside each name that opens the section's pages.

#include <array>

#include "forms/form.h"
#include "records/file_status.h"
#include "records/section_names_file.h"
#include "screens/desk.h"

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

  const screens::Desk& desk_;
  records::SectionNamesFile names_;
  std::array<bool, records::SectionNamesFile::kSections> unsaved_{};
  bool loading_ = false;      // the names read from the file are being shown
  bool writeFailed_ = false;  // the last write did not reach the file
  bool problemReported_ = false;
};

}  // namespace shell
