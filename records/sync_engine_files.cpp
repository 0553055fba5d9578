// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/sync_engine_files.h"

#include <QRegularExpression>

#include "records/catalogue_schema.h"

namespace records {

namespace {

// Recognises by name alone what sync engines leave in a folder. The conflict marks serve two
// routes: EngineEntry matches a whole entry name, while ConflictCopyEngine removes a data file's
// stem and extension and matches what remains between them. IsSyncEngineEntry tries the first
// route, then the second for the known data files, which is how a OneDrive copy is caught.
constexpr auto kAnyCase = QRegularExpression::CaseInsensitiveOption;

// What an engine puts between a file's name and its extension to make a conflict copy.
const QString kSyncthingMark = QStringLiteral(R"(\.sync-conflict-\d{8}-\d{6}-[A-Z0-9]{7})");
const QString kNextcloudMark =
    QStringLiteral(R"( \(conflicted copy (?:[^()]+ )?\d{4}-\d{2}-\d{2} \d{6}\))");
const QString kDropboxMark =
    QStringLiteral(R"( \([^()]+['’]s conflicted copy \d{4}-\d{2}-\d{2}(?: \d+)?\))");
// A computer's name as Windows gives it, in capitals: never in any letter case.
const QString kOneDriveMark =
    QStringLiteral(R"(-(?=[A-Z0-9-]*[A-Z])[A-Z0-9](?:[A-Z0-9-]{0,13}[A-Z0-9])?)");

// The group keeps alternatives inside both anchors; without it, `^` would bind to the first
// alternative and `$` to the last.
QRegularExpression Whole(const QString& pattern, bool anyCase = true) {
  return QRegularExpression(
      QStringLiteral("^(?:%1)$").arg(pattern),
      anyCase ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
}

// The engine's own files, and a conflict copy of any file: the mark after a name and before
// its extension, if it has one.
const QRegularExpression& EngineEntry() {
  static const QRegularExpression entry =
      Whole(QStringLiteral(
                R"(\.stfolder|\.stignore|\.stversions|\.syncthing\..*\.tmp|~syncthing~.*\.tmp|)"
                R"(\._?sync_.*\.db(?:-wal|-shm)?|\..+\.~[0-9a-f]+|\.dropbox.*|)"
                R"(.+(?:%1|%2|%3)(?:\.[^.]*)?)")
                .arg(kSyncthingMark, kNextcloudMark, kDropboxMark));
  return entry;
}

bool Matches(const QRegularExpression& pattern, QStringView text) {
  return pattern.match(text).hasMatch();
}

}  // namespace

const std::vector<QString>& KnownDataFileNames() {
  // Built on the first call and shared afterwards, so the returned reference stays valid.
  static const std::vector<QString> names = [] {
    std::vector<QString> all;
    for (const CatalogueSchema* schema : kAllCatalogues)
      for (const char* file : schema->files) all.push_back(QString::fromUtf8(file));
    all.push_back(QStringLiteral("obor.dat"));
    all.push_back(QStringLiteral("napo.dat"));
    return all;
  }();
  return names;
}

bool IsSyncEngineEntry(QStringView entry) {
  if (Matches(EngineEntry(), entry)) return true;
  for (const QString& name : KnownDataFileNames())
    if (ConflictCopyEngine(entry, name).has_value()) return true;
  return false;
}

std::optional<SyncEngine> ConflictCopyEngine(QStringView entry, QStringView dataName) {
  // A leading dot starts no extension: a name such as ".x", or one without a dot, is all stem.
  const qsizetype dot = dataName.lastIndexOf(u'.');
  const QStringView stem = dot > 0 ? dataName.first(dot) : dataName;
  const QStringView extension = dot > 0 ? dataName.sliced(dot) : QStringView();
  // The length test also ensures that stem and extension do not overlap in the entry, so the mark
  // below has at least one character.
  if (entry.size() <= dataName.size() || !entry.startsWith(stem, Qt::CaseInsensitive) ||
      !entry.endsWith(extension, Qt::CaseInsensitive))
    return std::nullopt;
  // For kniho1.dat and kniho1-DESKTOP-7H3K2QF.dat this takes 26 - 6 - 4 = 16 characters:
  // "-DESKTOP-7H3K2QF".
  const QStringView mark = entry.sliced(stem.size(), entry.size() - stem.size() - extension.size());
  static const QRegularExpression syncthing = Whole(kSyncthingMark);
  static const QRegularExpression nextcloud = Whole(kNextcloudMark);
  static const QRegularExpression dropbox = Whole(kDropboxMark);
  // Case counts here, unlike in the other three. The pattern also wants a letter, so "-2027" is no
  // computer name.
  static const QRegularExpression oneDrive = Whole(kOneDriveMark, false);
  if (Matches(syncthing, mark)) return SyncEngine::Syncthing;
  if (Matches(nextcloud, mark)) return SyncEngine::Nextcloud;
  if (Matches(dropbox, mark)) return SyncEngine::Dropbox;
  // Tried last and only for known names, because this mark looks most like an ordinary ending a
  // user might type.
  for (const QString& known : KnownDataFileNames())
    if (known.compare(dataName, Qt::CaseInsensitive) == 0 && Matches(oneDrive, mark))
      return SyncEngine::OneDrive;
  return std::nullopt;
}

QString SyncEngineName(SyncEngine engine) {
  switch (engine) {
    case SyncEngine::Syncthing:
      return QStringLiteral("Syncthing");
    case SyncEngine::Nextcloud:
      return QStringLiteral("Nextcloud");
    case SyncEngine::Dropbox:
      return QStringLiteral("Dropbox");
    case SyncEngine::OneDrive:
      return QStringLiteral("OneDrive");
  }
  return {};
}

}  // namespace records
