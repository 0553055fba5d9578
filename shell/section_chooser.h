// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The book-section chooser: the names of the five book sections, each edited in place and kept
// in obor.dat as it is typed, with a button beside each name that opens the section's pages.

#include <array>

#include "forms/form.h"
#include "records/catalogue_files.h"
#include "records/file_status.h"
#include "records/section_names_file.h"
#include "screens/section_names.h"

namespace shell {

class SectionChooser : public forms::Form, public screens::SectionNameSource {
  Q_OBJECT

 public:
  // Names the sections in obor.dat of the folder of `files` and opens their files.
  explicit SectionChooser(records::CatalogueFiles& files);

  QString sectionName(int section) const override;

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

  records::CatalogueFiles& files_;
  records::SectionNamesFile names_;
  std::array<bool, records::SectionNamesFile::kSections> unsaved_{};
  bool loading_ = false;      // the names read from the file are being shown
  bool writeFailed_ = false;  // the last write did not reach the file
  bool problemReported_ = false;
};

}  // namespace shell
