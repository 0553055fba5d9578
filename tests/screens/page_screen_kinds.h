// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every page screen as a type, for tests that run over all of them: the screen, its catalogue,
// its window's name, the number of its first field's box and which of the catalogue's files it
// shows.

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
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

// A window's name as it is called at run time, given as a template argument.
template <std::size_t N>
struct WindowName {
  char text[N];
  consteval WindowName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// The screen S of the catalogue kSchema, named kWindow ("Video"; a book section's number
// follows: "Obor3"), its first field in box kFirstBox, showing the catalogue's file kFile.
template <typename S, const records::CatalogueSchema& kSchema, WindowName kWindow, int kFirstBox,
          int kFile = 0>
struct ScreenOf {
  using Screen = S;
  static const records::CatalogueSchema& schema() { return kSchema; }
  static constexpr int firstBox = kFirstBox;
  static constexpr int lastBox = kFirstBox + records::FieldCount(kSchema) - 1;
  static QString file() { return QString::fromUtf8(kSchema.files[kFile]); }
  static constexpr records::CatalogueKind kind = kSchema.kind;
  static constexpr int section =
      kSchema.kind == records::CatalogueKind::BookSection ? kFile + 1 : 0;
  static QString window() {
    const QString name = QString::fromLatin1(kWindow.text);
    return section > 0 ? name + QString::number(section) : name;
  }
};

template <int kSection>
using BookSectionScreen =
    ScreenOf<screens::Obor<kSection>, records::kBookSections, "Obor", 2, kSection - 1>;
using VideoScreenKind = ScreenOf<screens::Video, records::kVideoCassettes, "Video", 2>;
using AudioScreenKind = ScreenOf<screens::Audio, records::kAudioCassettes, "Audio", 1>;
using CdScreenKind = ScreenOf<screens::CD, records::kCds, "CD", 1>;
using DiskScreenKind = ScreenOf<screens::Disk, records::kDiskettes, "Disk", 2>;
using RegisterScreenKind = ScreenOf<lending::LendingRegister, records::kLoans, "Pujc", 1>;
using NotebookScreenKind = ScreenOf<lending::Notebook, records::kNotes, "Zapis", 1>;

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
