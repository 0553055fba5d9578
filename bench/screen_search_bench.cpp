// SPDX-License-Identifier: GPL-3.0-or-later
// The searches of the page screens over full files (32 767 records) that hold no hit: from the
// moment the dialog's "Start" is pressed on the question to the moment the end text is shown,
// each beside the time `grep -c` takes on the same file; and the opening of each screen on such
// a file up to its first page on screen.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>

#include "bench/bench_files.h"
#include "forms/form_registry.h"
#include "screens/audio.h"
#include "screens/book_section.h"
#include "screens/cd.h"
#include "screens/disk.h"
#include "screens/search_dialog.h"
#include "screens/video.h"
#include "tests/support/record_texts.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRecords = 32767;

// Answers the search dialog: the text at the question, "Start" at every showing; notes when the
// question was answered and when the end text came.
class Answerer {
 public:
  // The zero interval makes the timer fire whenever the event loop has nothing else to do, so the
  // dialog is answered from inside the loop that keeps it open. The lambda needs no context
  // object: the timer that sends the signal is a member, and the connection ends with it.
  explicit Answerer(QString text) : text_(std::move(text)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { answer(); });
    poll_.start(0);
  }
  // Both are set by answer() and can be subtracted only once the end text has come.
  Clock::time_point started, finished;
  // Showings after the question that carry no end text, each taken as a found text.
  int hits = 0;

 private:
  // Tells the three kinds of showing apart by the caption of "Label2" and by asked_. A search
  // without a hit runs so: at the question the caption is empty and asked_ false, so the text is
  // typed; at the next showing the caption is filled, so the end is noted and hits stays 0.
  void answer() {
    screens::Hled* dialog = forms::Find<screens::Hled>();
    // A tick may come before the dialog is loaded or while it is hidden between two showings; it
    // then does nothing and the next tick looks again.
    if (dialog == nullptr || !dialog->isShownModally() || !dialog->isVisible()) return;
    if (!dialog->label("Label2").caption().isEmpty()) {
      // Taken before the button is pressed, so that putting the end text away is not counted.
      finished = Clock::now();
    } else if (!asked_) {
      dialog->textBox("Text1").setText(text_);
      asked_ = true;
      // Taken after the text is typed and just before the press below, so the typing is left out
      // and the search is counted whole.
      started = Clock::now();
    } else {
      ++hits;
    }
    // The press comes last in all three cases, because it moves the dialog on: the caption must
    // have been read and the time or hit noted by then.
    dialog->button("Command1").click();
  }

  QString text_;
  bool asked_ = false;
  QTimer poll_;
};

// One record in which every row holds the same cells, given in column order. The column starts
// again at 0 on each row, so the list may have no more cells than the row type has columns.
template <typename Row>
QByteArray FullPage(std::initializer_list<const char*> cells) {
  records::RowPage<Row> page;
  for (int r = 0; r < page.kRows; ++r) {
    int c = 0;
    for (const char* cell : cells) testing_support::SetCell(page, r, c++, QString::fromUtf8(cell));
  }
  return page.bytes();
}

const QString kAbsent = QStringLiteral("Neruda");

// Times one search per iteration on a screen that stays loaded throughout. The menu click must
// return only after the end text was answered, since both times are read straight after it.
template <typename Screen>
void SearchWithoutHit(benchmark::State& state, const char* fileName, const QByteArray& record,
                      const char* menuItem, const QString& text) {
  bench::CatalogueFile file(QString::fromLatin1(fileName), record, kRecords);
  Screen& screen = forms::Load<Screen>(file.madeFrom<Screen>());
  int hits = 0;
  for (auto _ : state) {
    // Made anew for each search, because asked_ must start false, and before the click, because
    // its timer is what answers the dialog while the click is still under way.
    Answerer answerer(text);
    screen.menuItem(QString::fromLatin1(menuItem)).click();
    hits += answerer.hits;
    state.SetIterationTime(
        std::chrono::duration<double>(answerer.finished - answerer.started).count());
  }
  // A hit would stop the search for an answer, and the time would no longer be that of one
  // unbroken pass over the file.
  if (hits != 0) state.SkipWithError("the text was found");
  state.counters["grep -c ms"] = file.grepSeconds(text) * 1000;
  // The dialog and the screen go while the file still exists. No event loop runs at this level, so
  // the deferred deletions are delivered by hand.
  forms::Unload<screens::Hled>();
  screen.unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each iteration loads a new screen on the same file, so the file is made once and its making is
// not measured.
template <typename Screen>
void OpenOnFullFile(benchmark::State& state, const char* fileName, const QByteArray& record) {
  bench::CatalogueFile file(QString::fromLatin1(fileName), record, kRecords);
  for (auto _ : state) {
    const auto start = Clock::now();
    Screen& screen = forms::ShowModeless<Screen>(file.madeFrom<Screen>());
    // Handles the events that showing the window has posted, so that the work they bring falls
    // inside the measured time.
    QCoreApplication::processEvents();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    // Closing comes after the time is set and so is not measured. Delivering the deletion here
    // keeps old screens from piling up over the iterations.
    screen.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// No cell contains the digit 7 or the absent text, so both the number search and the text search
// run to the end of the file.
const QByteArray kVideoPage =
    FullPage<records::VideoRow>({"12", "3", "1985", "Vesničko má středisková", "komedie, Menzel"});
// Three cells to a row here, against five for a video; again without a 7 in any of them.
const QByteArray kDiskPage =
    FullPage<records::DiskRow>({"12", "Hry", "Tetris, Prince of Persia, Lemmings a další hry"});
// A cassette is a single record of consecutive fields, not a page of rows, so its texts are listed
// one by one in field order.
const QByteArray kCassette =
    testing_support::RecordBytes<records::AudioRecord>({"Karel Kryl",
                                                        "Bratříčku, zavírej",
                                                        "Anděl",
                                                        "Salome",
                                                        "Pieta",
                                                        "Král a klaun",
                                                        "Jarní",
                                                        "Morituri te salutant",
                                                        "Veličenstvo kat",
                                                        "Srdce a kříž",
                                                        "Karavana mraků",
                                                        "Pasážová revue",
                                                        "Píseň neznámého vojína",
                                                        "Podivné ráno",
                                                        "Nevidomá dívka",
                                                        "Bivak",
                                                        "Marmelády",
                                                        "Habaděj",
                                                        "Jeřabiny",
                                                        "Rozjímání",
                                                        "Tak už mi má holka mává",
                                                        "Zbraně pro Španělsko"});
const QByteArray kCd = testing_support::RecordBytes<records::CdRecord>({"Má vlast",
                                                                        "klasická hudba",
                                                                        "Vyšehrad",
                                                                        "Vltava",
                                                                        "Šárka",
                                                                        "Z českých luhů a hájů",
                                                                        "Tábor",
                                                                        "Blaník",
                                                                        "Slovanské tance 1",
                                                                        "Slovanské tance 2",
                                                                        "Slovanské tance 3",
                                                                        "Slovanské tance 4",
                                                                        "Slovanské tance 5",
                                                                        "Slovanské tance 6",
                                                                        "Slovanské tance 7",
                                                                        "Slovanské tance 8",
                                                                        "Humoreska",
                                                                        "Rusalka, Měsíčku",
                                                                        "Largo",
                                                                        "Finále",
                                                                        "Přídavek",
                                                                        "Potlesk"});

// The book section's text search is the menu item "miHled"; the other four screens call theirs
// "miHle".
void BM_BookTextSearch(benchmark::State& state) {
  SearchWithoutHit<screens::Obor<1>>(state, "kniho1.dat", bench::BookPageBytes(), "miHled",
                                     kAbsent);
}
void BM_VideoTextSearch(benchmark::State& state) {
  SearchWithoutHit<screens::Video>(state, "Video.dat", kVideoPage, "miHle", kAbsent);
}
// The number search has its own menu item and is given "7", while the rows hold 12 and 3 in their
// first two cells.
void BM_VideoNumberSearch(benchmark::State& state) {
  SearchWithoutHit<screens::Video>(state, "Video.dat", kVideoPage, "miCis", QStringLiteral("7"));
}
void BM_AudioTextSearch(benchmark::State& state) {
  SearchWithoutHit<screens::Audio>(state, "Audio.dat", kCassette, "miHle", kAbsent);
}
void BM_CdTextSearch(benchmark::State& state) {
  SearchWithoutHit<screens::CD>(state, "CD.dat", kCd, "miHle", kAbsent);
}
void BM_DiskTextSearch(benchmark::State& state) {
  SearchWithoutHit<screens::Disk>(state, "Disk.dat", kDiskPage, "miHle", kAbsent);
}
void BM_DiskNumberSearch(benchmark::State& state) {
  SearchWithoutHit<screens::Disk>(state, "Disk.dat", kDiskPage, "miCis", QStringLiteral("7"));
}
// Manual time makes the reported figure the one given to SetIterationTime; otherwise the typing
// and the closing of the dialog would count too.
BENCHMARK(BM_BookTextSearch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VideoTextSearch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VideoNumberSearch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AudioTextSearch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CdTextSearch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiskTextSearch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiskNumberSearch)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenVideo(benchmark::State& state) {
  OpenOnFullFile<screens::Video>(state, "Video.dat", kVideoPage);
}
void BM_OpenAudio(benchmark::State& state) {
  OpenOnFullFile<screens::Audio>(state, "Audio.dat", kCassette);
}
void BM_OpenCd(benchmark::State& state) {
  OpenOnFullFile<screens::CD>(state, "CD.dat", kCd);
}
void BM_OpenDisk(benchmark::State& state) {
  OpenOnFullFile<screens::Disk>(state, "Disk.dat", kDiskPage);
}
// Manual time here leaves out the unloading at the end of each iteration.
BENCHMARK(BM_OpenVideo)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAudio)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCd)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDisk)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
