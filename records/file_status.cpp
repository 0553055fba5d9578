// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/file_status.h"

#include <cerrno>

namespace records {

namespace {

// Every error that opening, reading, writing, synchronising, cutting, renaming or removing a file
// can give.
const char* CzechReason(int error) {
  // These texts are put in the middle of sentences, after a colon or a comma, so they start in
  // lower case and have no full stop. On Linux EWOULDBLOCK equals EAGAIN and ENOTSUP equals
  // EOPNOTSUPP; a case for either would be a duplicate label and would not compile.
  switch (error) {
    case EACCES:
      return "přístup odepřen";
    case EPERM:
      return "operace není povolena";
    case EROFS:
      return "disk je jen pro čtení";
    case ENOSPC:
      return "disk je plný";
    case EDQUOT:
      return "překročena kvóta disku";
    case EFBIG:
      return "soubor by byl příliš velký";
    case EIO:
      return "chyba vstupu/výstupu";
    case EISDIR:
      return "je to složka";
    case ENOTDIR:
      return "část cesty není složka";
    case ELOOP:
      return "příliš mnoho symbolických odkazů (smyčka odkazů)";
    case ENAMETOOLONG:
      return "název je příliš dlouhý";
    case ENOENT:
      return "soubor nebo složka neexistuje";
    case EBUSY:
      return "zařízení nebo soubor je zaneprázdněn";
    case ETXTBSY:
      return "soubor je právě používán jako program";
    case EEXIST:
      return "soubor už existuje";
    case EMFILE:
      return "program má otevřeno příliš mnoho souborů";
    case ENFILE:
      return "systém má otevřeno příliš mnoho souborů";
    case ENOMEM:
      return "nedostatek paměti";
    case ENXIO:
      return "zařízení neexistuje nebo není připojeno";
    case ENODEV:
      return "zařízení to nepodporuje";
    case EOVERFLOW:
      return "soubor je příliš velký";
    case EINVAL:
      return "neplatný požadavek";
    case EBADF:
      return "soubor není otevřen";
    case EFAULT:
      return "chybná adresa v paměti";
    case EINTR:
      return "operace byla přerušena";
    case EAGAIN:
      return "prostředek je dočasně nedostupný";
    case ESPIPE:
      return "v souboru nelze přejít na dané místo";
    case EPIPE:
      return "spojení bylo přerušeno";
    case EXDEV:
      return "soubor nelze přesunout na jiný disk";
    case ENOTEMPTY:
      return "složka není prázdná";
    case EMLINK:
      return "příliš mnoho odkazů";
    case ENOLCK:
      return "soubor nelze zamknout";
    case EDEADLK:
      return "zamčení by vedlo k uváznutí";
    case EOPNOTSUPP:
      return "operace není podporována";
    case ESTALE:
      return "síťový soubor už neplatí";
    case ETIMEDOUT:
      return "vypršel časový limit";
    case ENOTCONN:
      return "síťový disk není připojen";
    case EHOSTDOWN:
      return "počítač se sdíleným diskem nepracuje";
    case ECANCELED:
      return "operace byla zrušena";
    case ENOBUFS:
      return "nedostatek vyrovnávací paměti";
    case EILSEQ:
      return "neplatný znak v názvu";
    case ENOMEDIUM:
      return "v jednotce není médium";
    case EMEDIUMTYPE:
      return "nesprávný typ média";
    case EREMOTEIO:
      return "chyba vstupu/výstupu vzdáleného disku";
    case ELIBACC:
      return "chybí knihovna, kterou program potřebuje";
    case EUCLEAN:
      return "souborový systém je poškozen";
    case ENOTBLK:
      return "není to blokové zařízení";
    default:
      // Reason turns this into a general text and still shows the number, so an error without a
      // case here can be told from others.
      return nullptr;
  }
}

}  // namespace

// Puts the Czech text and the number together: ENOSPC, 28 on Linux, gives "disk je plný (kód 28)".
// The texts hold no percent sign, so the second arg finds only the %2 meant for it.
QString FileStatus::Reason(int osError) {
  const char* reason = CzechReason(osError);
  return QStringLiteral("%1 (kód %2)")
      .arg(reason != nullptr ? QString::fromUtf8(reason) : QStringLiteral("neznámá chyba systému"))
      .arg(osError);
}

// Like inFolder and with, this changes a copy and leaves the original as it was, so the result
// must be used. The calls can be chained on one failure; message() adds its warning when the mark
// is set.
FileStatus FileStatus::notRestored() const {
  FileStatus status = *this;
  status.restored_ = false;
  return status;
}

// The folder changes the sentence for NoPermission alone; other problems carry it unused.
// `replacing` picks the verb: "zapsat" for a file that is to be replaced, "vytvořit" for a new
// one.
FileStatus FileStatus::inFolder(QString folder, bool replacing) const {
  FileStatus status = *this;
  status.folder_ = std::move(folder);
  status.replacing_ = replacing;
  return status;
}

// Replaces the whole list rather than adding to it. The details are read by position, and what
// each position means depends on the problem, so the order given here must match the one
// sentence() reads for that problem.
FileStatus FileStatus::with(QStringList details) const {
  FileStatus status = *this;
  status.details_ = std::move(details);
  return status;
}

// osError 0 stands for no system error; reason() and sentence() then choose words without a code.
FileStatus FileStatus::Failure(Problem problem, QString fileName, int osError) {
  FileStatus status;
  status.problem_ = problem;
  status.fileName_ = std::move(fileName);
  status.osError_ = osError;
  return status;
}

// Packs the kind as a number into detail 0 and the owner's user number into detail 1, where the
// NameTaken case of sentence() unpacks them. The owner is stored for every kind, though only the
// two foreign kinds show it.
FileStatus FileStatus::NameTakenBy(Taken taken, QString fileName, unsigned owner) {
  return Failure(Problem::NameTaken, std::move(fileName), EEXIST)
      .with({QString::number(int(taken)), QString::number(owner)});
}

FileStatus FileStatus::FromErrno(int osError, QString fileName) {
  // Sorts an errno into the three problems it can settle alone. EDQUOT joins ENOSPC and EROFS
  // joins the permission errors, but the number is kept, so sentence() can still word them apart.
  // The other problems need knowledge that only the caller has and are made with Failure.
  switch (osError) {
    case ENOSPC:
    case EDQUOT:
      return Failure(Problem::NoSpace, std::move(fileName), osError);
    case EACCES:
    case EPERM:
    case EROFS:
      return Failure(Problem::NoPermission, std::move(fileName), osError);
    default:
      return Failure(Problem::Other, std::move(fileName), osError);
  }
}

QString FileStatus::reason() const {
  // Without this test an error of 0 would be shown as a system error with the code 0.
  return osError_ != 0 ? Reason(osError_) : QStringLiteral("neznámá chyba");
}

QString FileStatus::message() const {
  QString text = sentence();
  // The added text begins with a space because it follows the full stop of the sentence. A success
  // gets no warning, whatever its mark says.
  if (!ok() && !restored_) {
    text += QStringLiteral(
        " Záznam se nepodařilo vrátit do původního stavu; program to zkusí znovu před dalším "
        "zápisem a při příštím otevření souboru.");
  }
  return text;
}

QString FileStatus::detail(int i) const {
  // A position past the end gives an empty text, so a failure made without details still yields a
  // sentence, with a gap in it. `i` counts from 0 and must not be negative.
  return i < details_.size() ? details_[i] : QString();
}

QString FileStatus::sentence() const {
  // Below, arg binds tighter than +, so it fills only the literal it follows: a file name that
  // itself contains "%1" is left alone. Where several texts go into one literal they are passed to
  // a single arg call, which does not look for markers in what it has just put in.
  const QString file = QStringLiteral("Soubor „%1“").arg(fileName_);
  const QString reason = this->reason();
  // Must come before the switch, whose NoPermission case speaks of the file's own permission. Here
  // the folder refuses, so the sentence names it; with EACCES, 13 on Linux, it ends in "přístup
  // odepřen (kód 13)".
  if (problem_ == Problem::NoPermission && !folder_.isEmpty()) {
    return file + QStringLiteral(" nelze %1: do složky „%2“ nelze zapisovat, %3.")
                      .arg(replacing_ ? QStringLiteral("zapsat") : QStringLiteral("vytvořit"),
                           folder_, reason);
  }
  switch (problem_) {
    case Problem::None:
      return {};
    case Problem::NoSpace:
      // A failure made without an errno falls back to ENOSPC, so the text still says that the disk
      // is full; EDQUOT keeps its own words about the quota.
      return file +
             QStringLiteral(" nelze zapsat: %1.").arg(Reason(osError_ != 0 ? osError_ : ENOSPC));
    case Problem::NoPermission:
      // On a read-only disk no change of permissions would help, so EROFS gives its own reason
      // instead of the missing right to write.
      if (osError_ == EROFS) return file + QStringLiteral(" nelze zapsat: %1.").arg(reason);
      return file + (osError_ != 0
                         ? QStringLiteral(" nelze zapsat: chybí oprávnění k zápisu (kód %1).")
                               .arg(osError_)
                         : QStringLiteral(" nelze zapsat: chybí oprávnění k zápisu."));
    case Problem::TooManyRecords:
      return file + QStringLiteral(
                        " nelze zapsat: soubor už obsahuje největší možný počet záznamů (32 767).");
    case Problem::HeldElsewhere:
      return QStringLiteral("Soubor %1 má otevřený jiný program; změny nelze uložit.")
          .arg(fileName_);
    case Problem::NotOpen:
      return file + QStringLiteral(" nelze otevřít: %1.").arg(reason);
    case Problem::NotRead:
      return file + QStringLiteral(" nelze přečíst: %1.").arg(reason);
    // For this problem and the next two, fileName_ holds the path of a folder.
    case Problem::FolderNotMade:
      return QStringLiteral("Složku „%1“ nelze vytvořit: %2.").arg(fileName_, reason);
    case Problem::NotAFolder:
      return QStringLiteral("„%1“ není složka; katalog musí být ve složce.").arg(fileName_);
    // Detail 0 is the place where the journals of the writes are kept instead.
    case Problem::FolderReadOnly:
      return QStringLiteral(
                 "Do složky „%1“ nelze zapisovat: %2. Katalogy v ní lze prohlížet; změny se "
                 "ukládají jen do souborů, které zapisovat lze, a pojistky jejich zápisů proti "
                 "výpadku proudu leží v „%3“. Nový katalog v ní založit nelze.")
          .arg(fileName_, reason, detail(0));
    // Detail 0 is the user number of the link's owner.
    case Problem::ForeignLink:
      return file + QStringLiteral(
                        " nelze otevřít: je to odkaz, který patří jinému uživateli (číslo "
                        "uživatele %1). Cizímu odkazu program nevěří, aby nepřepsal soubor, kam "
                        "odkaz vede.")
                        .arg(detail(0));
    // Detail 0 is the journal's name, detail 1 the name it was put aside under. An empty detail 1
    // means that putting it aside failed, and the last sentence says so.
    case Problem::ForeignJournal:
      return QStringLiteral(
                 "Pojistka zápisu „%1“ nepatří k souboru „%2“, jak je teď (soubor byl mezitím "
                 "nahrazen nebo změněn), a proto se nepoužila; soubor zůstal, jak je. %3")
          .arg(detail(0), fileName_,
               detail(1).isEmpty()
                   ? QStringLiteral("Pojistku se nepodařilo odložit.")
                   : QStringLiteral("Pojistka je odložena jako „%1“.").arg(detail(1)));
    // Detail 0 is what lies in the journal's place, detail 1 where journals are kept instead.
    case Problem::JournalRefused:
      return QStringLiteral(
                 "Místo pojistky zápisu souboru „%1“ leží „%2“, což není vlastní obyčejný soubor "
                 "tohoto uživatele (je to odkaz, jiný druh souboru nebo soubor jiného "
                 "uživatele). Program ho nečte ani nemění; pojistky zápisů ukládá do „%3“.")
          .arg(fileName_, detail(0), detail(1));
    // Detail 0 is the number of records expected, detail 1 the number found: details "120" and
    // "118" read "místo 120 záznamů jich má teď 118".
    case Problem::FileChanged:
      return file + QStringLiteral(
                        " mezitím změnil jiný program: místo %1 záznamů jich má teď %2. Nic se "
                        "nezapsalo; program počítá s novým počtem.")
                        .arg(detail(0), detail(1));
    case Problem::NameTaken:
      // Reads back the number that NameTakenBy stored. The owner is in detail 1 here, not in
      // detail 0 as for the ForeignLink problem above.
      switch (Taken(detail(0).toInt())) {
        case Taken::File:
          return file + QStringLiteral(" už existuje; program ho nepřepíše.");
        case Taken::ForeignFile:
          return file + QStringLiteral(
                            " nelze zapsat: pod tímto názvem je soubor jiného uživatele (číslo "
                            "uživatele %1), který program nenahradí.")
                            .arg(detail(1));
        case Taken::Link:
          return file + QStringLiteral(
                            " nelze zapsat: pod tímto názvem je odkaz. Program odkaz nesleduje ani "
                            "nenahradí; zvolte jiný název.");
        case Taken::ForeignLink:
          return file + QStringLiteral(
                            " nelze zapsat: pod tímto názvem je odkaz, který patří jinému "
                            "uživateli (číslo uživatele %1). Cizímu odkazu program nevěří: "
                            "nesleduje ho ani nenahradí, aby nepřepsal soubor, kam odkaz vede.")
                            .arg(detail(1));
        case Taken::Folder:
          return file + QStringLiteral(" nelze zapsat: pod tímto názvem je složka.");
        case Taken::Other:
          return file + QStringLiteral(
                            " nelze zapsat: pod tímto názvem je něco, co není obyčejný soubor.");
      }
      // Reached when the stored number matches no kind; without it control would run on into the
      // NameSwapped case.
      return {};
    // Detail 0 is the name of the unfinished copy.
    case Problem::NameSwapped:
      return file + QStringLiteral(
                        " nebyl zapsán: jeho rozepsanou kopii „%1“ mezitím nahradil někdo jiný. "
                        "Zkontrolujte, kdo do složky zapisuje.")
                        .arg(detail(0));
    case Problem::FileReplaced:
      return file + QStringLiteral(
                        " mezitím nahradil jiný program (nebo ho sem přinesla synchronizace z "
                        "jiného počítače). Do nahrazeného souboru se nic nezapsalo; program "
                        "otevře nový.");
    case Problem::Other:
      return QStringLiteral("Při práci se souborem „%1“ nastala chyba: %2.").arg(fileName_, reason);
  }
  // Each case above returns, so this serves a value outside the enum; the function must still
  // return a text then.
  return {};
}

}  // namespace records
