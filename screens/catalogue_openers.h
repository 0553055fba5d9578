// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lets the main window and the chooser open the catalogue screens: the book sections modally,
// the video, audio, CD and diskette screens without blocking, each at most once.

namespace screens {

void SetCatalogueOpeners();

}  // namespace screens
