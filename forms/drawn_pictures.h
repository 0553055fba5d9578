// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own pictures and window icons. Each SVG picture of the resources is also drawn
// when the program is built (cmake/drawn_pictures.cmake) into the pixels that it shows, which are
// copied here as they are: starting the program and showing its windows then loads neither Qt's
// SVG module nor its image plugins, which only a picture of another kind (an icon file of the
// data folder) brings in, and decodes no PNG.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace forms {

// The picture of a file: for an SVG of the resources drawn when the program was built, that
// drawing ("name.pixels" beside "name.svg"); any other file as Qt reads it. Null when unreadable.
QPixmap ReadPicture(const QString& path);

// A window icon: of an SVG of the resources, its drawings in every size ("name-16.pixels" …), else
// the file as Qt reads it.
QIcon ReadIcon(const QString& path);

}  // namespace forms
