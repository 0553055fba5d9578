#pragma once
// Every data file is addressed by its bare name inside one folder: the current directory unless
// a test (or a later setting) chooses another.

#include <QString>

namespace records {

void SetDataDirectory(const QString& path);
QString DataDirectory();

// The path under which the named file is opened: the exact name when it exists; otherwise a file
// of the same name in other letter case (copies from an old FAT disk are often "KNIHO1.DAT");
// otherwise the exact name, to be created.
QString ResolveDataFile(const QString& name);

}  // namespace records
