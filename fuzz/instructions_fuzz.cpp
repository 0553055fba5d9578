// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as napo.dat: the text that is read, saved and read again is the same text.
#include "fuzz/fuzz_folder.h"
#include "records/instructions_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::Require;
  fuzzing::PlaceFile("napo.dat", data, size);
  const records::DataFolder folder = fuzzing::DataFolderOfRun();
  QString text;
  Require(records::LoadInstructions(folder, text).ok(), "the file reads");
  Require(records::SaveInstructions(folder, text).ok(), "the text saves");
  QString again;
  Require(records::LoadInstructions(folder, again).ok(), "the saved file reads");
  Require(again == text, "saving and reading again keeps the text");
  return 0;
}
