// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readers behind OpenSource, one for each kind of file.

#include <QString>
#include <memory>

#include "tools/intake/source.h"

namespace intake {

enum class TableKind { Csv, Xlsx, Ods };
std::unique_ptr<Source> OpenTable(const QString& path, TableKind kind, QString& problem);
// Tellico's collection, zipped (`zipped`) or bare XML, and GCstar's.
std::unique_ptr<Source> OpenTellico(const QString& path, bool zipped, QString& problem);
std::unique_ptr<Source> OpenGcstar(const QString& path, QString& problem);

}  // namespace intake
