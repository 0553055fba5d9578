// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every page screen as a type, for tests that run over all of them: the screen, its catalogue,
// the number of its first field's box and which of the catalogue's files it shows.

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "lending/lending_register.h"
#include "lending/notebook.h"
#include "records/catalogue_schema.h"
#include "screens/audio.h"
#include "screens/book_section.h"
#include "screens/cd.h"
#include "screens/disk.h"
#include "screens/video.h"

namespace screens_test {

template <typename S, const records::CatalogueSchema& kSchema, int kFirstBox, int kFile = 0>
struct ScreenOf {
  using Screen = S;
  static const records::CatalogueSchema& schema() { return kSchema; }
  static constexpr int firstBox = kFirstBox;
  static constexpr int lastBox = kFirstBox + records::FieldCount(kSchema) - 1;
  static QString file() { return QString::fromUtf8(kSchema.files[kFile]); }
  // "Video", "Obor3".
  static QString window() { return records::WindowOf(kSchema, kFile + 1); }
};

template <int kSection>
using BookSectionScreen =
    ScreenOf<screens::Obor<kSection>, records::kBookSections, 2, kSection - 1>;
using VideoScreenKind = ScreenOf<screens::Video, records::kVideoCassettes, 2>;
using AudioScreenKind = ScreenOf<screens::Audio, records::kAudioCassettes, 1>;
using CdScreenKind = ScreenOf<screens::CD, records::kCds, 1>;
using DiskScreenKind = ScreenOf<screens::Disk, records::kDiskettes, 2>;
using RegisterScreenKind = ScreenOf<lending::LendingRegister, records::kLoans, 1>;
using NotebookScreenKind = ScreenOf<lending::Notebook, records::kNotes, 1>;

using EveryPageScreen =
    ::testing::Types<BookSectionScreen<1>, BookSectionScreen<2>, BookSectionScreen<3>,
                     BookSectionScreen<4>, BookSectionScreen<5>, VideoScreenKind, AudioScreenKind,
                     CdScreenKind, DiskScreenKind, RegisterScreenKind, NotebookScreenKind>;
// The catalogues that the main window opens beside the books.
using OtherCatalogueScreens =
    ::testing::Types<VideoScreenKind, AudioScreenKind, CdScreenKind, DiskScreenKind>;

// Names the cases of a typed test by the screen's window.
struct WindowNames {
  template <typename T>
  static std::string GetName(int) {
    return T::window().toStdString();
  }
};

}  // namespace screens_test
