// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every page screen as a type, for tests that run over all of them: the screen, its catalogue,
// the number of its first field's box and which of the catalogue's files it shows.

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <type_traits>

#include "lending/lending_register.h"
#include "lending/notebook.h"
#include "records/catalogue_schema.h"
#include "screens/audio.h"
#include "screens/book_section.h"
#include "screens/cd.h"
#include "screens/desk.h"
#include "screens/disk.h"
#include "screens/video.h"

namespace screens_test {

// The window of a catalogue as it is called at run time ("Video", "Obor3").
inline QString WindowName(records::CatalogueKind kind, int section) {
  switch (kind) {
    case records::CatalogueKind::BookSection:
      return QStringLiteral("Obor%1").arg(section);
    case records::CatalogueKind::Video:
      return QStringLiteral("Video");
    case records::CatalogueKind::Audio:
      return QStringLiteral("Audio");
    case records::CatalogueKind::Cd:
      return QStringLiteral("CD");
    case records::CatalogueKind::Disk:
      return QStringLiteral("Disk");
    case records::CatalogueKind::Notes:
      return QStringLiteral("Zapis");
    case records::CatalogueKind::Lending:
      break;
  }
  return QStringLiteral("Pujc");
}

template <typename S, const records::CatalogueSchema& kSchema, int kFirstBox, int kFile = 0>
struct ScreenOf {
  using Screen = S;
  static const records::CatalogueSchema& schema() { return kSchema; }
  static constexpr int firstBox = kFirstBox;
  static constexpr int lastBox = kFirstBox + records::FieldCount(kSchema) - 1;
  static QString file() { return QString::fromUtf8(kSchema.files[kFile]); }
  // "Video", "Obor3".
  static QString window() { return WindowName(kSchema.kind, kFile + 1); }
  static constexpr records::CatalogueKind kind = kSchema.kind;
  static constexpr int section =
      kSchema.kind == records::CatalogueKind::BookSection ? kFile + 1 : 0;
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

// What a screen of type S is made from: the desk for a book section, which names it, else the
// desk's files.
template <typename S>
auto& MadeFrom(screens::Desk& desk) {
  if constexpr (std::is_constructible_v<S, const screens::Desk&>)
    return desk;
  else
    return desk.files();
}

// Names the cases of a typed test by the screen's window.
struct WindowNames {
  template <typename T>
  static std::string GetName(int) {
    return T::window().toStdString();
  }
};

}  // namespace screens_test
