// SPDX-License-Identifier: GPL-3.0-or-later
#include "everywhere/search_everywhere.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QShortcut>
#include <QTableView>
#include <algorithm>

#include "everywhere/marked_text_delegate.h"
#include "everywhere/results_model.h"
#include "everywhere/spoken_cells.h"
#include "forms/form_registry.h"
#include "forms/system.h"

namespace everywhere {

namespace {

using forms::Kind;

// clang-format off
constexpr forms::FormLayout kForm{.name = "Vsude", .caption = "Hledej všude", .rect = {0, 0, 9600, 7440},
                                  .back = "#F0F8FF", .maxButton = false, .icon = ":/tamvero/tamvero-icon.svg"};

constexpr forms::FontChoice kTextFont{"MS Sans Serif", 9.75, true};

constexpr forms::ControlLayout kControls[] = {
  {.kind = Kind::Label,   .name = "Label1", .rect = {240, 240, 1575, 285}, .caption = "Hledaný text", .back = "#C0FFC0", .fore = "#000080", .align = forms::Align::Center},
  {.kind = Kind::TextBox, .name = "Text1",  .rect = {1920, 200, 5055, 360}, .back = "#FFFFFF", .font = kTextFont, .accessibleName = "Hledaný text"},
  {.kind = Kind::Label,   .name = "Label2", .rect = {240, 720, 9120, 285}, .back = "#FFFFC0", .fore = "#000080"},
  {.kind = Kind::Label,   .name = "Label3", .rect = {240, 1080, 9120, 285}, .back = "#FFC0C0", .fore = "#400000"},
};

// The list of results is no entry of kControls, so it cannot be named here; the constructor puts
// it after Text1.
constexpr auto kTabOrder = forms::TabOrderIn(kControls, {"Text1"});
// clang-format on

constexpr auto kSearchText = forms::HandleIn<forms::TextBox>(kControls, "Text1");
constexpr auto kCountLine = forms::HandleIn<forms::Label>(kControls, "Label2");
constexpr auto kProblemLine = forms::HandleIn<forms::Label>(kControls, "Label3");

// The list starts under Label3, which ends at 1080 + 285 = 1365, and ends at 1440 + 5760 = 7200,
// which leaves 240 of the form's height of 7440, the same margin as at its sides.
constexpr forms::TwipRect kList{240, 1440, 9120, 5760};

// The search runs on at most two threads: each holds the pages of the span of a file it looks at
// (2 MB) in the window's memory meanwhile, and two go through every catalogue at its largest in a
// few hundredths of a second.
constexpr int kMostSearchThreads = 2;

// "v 1 katalogu", "v 3 katalozích".
QString InCatalogues(int n) {
  // Only 1 takes the singular; 2, 5 or 21 all take the other form.
  return n == 1 ? QStringLiteral("v 1 katalogu") : QStringLiteral("v %1 katalozích").arg(n);
}

// Expects at least one file: an empty list would give the plural sentence with no names in it.
// Name and reason are put in by one arg() call, so a "%2" within a file name is not taken for a
// place to fill.
QString UnreadableLine(const std::vector<records::FileStatus>& files) {
  QStringList parts;
  for (const records::FileStatus& file : files)
    parts << QStringLiteral("„%1“ (%2)")
                 .arg(file.fileName(), file.problem() == records::FileStatus::Problem::FileChanged
                                           ? QStringLiteral("mezitím ho zkrátil jiný program")
                                           : file.reason());
  return (files.size() == 1 ? QStringLiteral("Soubor %1 nelze přečíst, prohledány ostatní.")
                            : QStringLiteral("Soubory %1 nelze přečíst, prohledány ostatní."))
      .arg(parts.join(QStringLiteral(", ")));
}

// Enter on a row opens it, as a double-click does; Escape goes back to the search text. Tab and
// Shift+Tab leave the list for the window's other controls, as they leave any other box.
class ResultsView : public QTableView {
 public:
  using QTableView::QTableView;
  std::function<void(int row)> onOpen;
  std::function<void()> onEscape;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Without a current row Enter falls through to QTableView, as every key not handled here does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
      if (onOpen) onOpen(currentIndex().row());
      return;
    }
    if (event->key() == Qt::Key_Escape && onEscape) {
      onEscape();
      return;
    }
    QTableView::keyPressEvent(event);
  }
};

}  // namespace

// The rows pass from model_ through SpokenCells to the view. openRow takes the view's row numbers
// as rows of model_, so whatever stands between the two must keep the rows in their order.
SearchEverywhere::SearchEverywhere(const screens::Desk& desk)
    : Form(kForm, kControls, {}, kTabOrder),
      desk_(desk),
      model_(new ResultsModel(this)),
      view_(new ResultsView(clientArea())) {
  // The cast holds because view_ was made as a ResultsView in the initialiser list; onOpen and
  // onEscape exist only on that class.
  auto* view = static_cast<ResultsView*>(view_);
  view->setModel(new SpokenCells(model_, view));
  view->setAccessibleName(QStringLiteral("Nalezené záznamy"));
  view->setTabKeyNavigation(false);
  view->setGeometry(kList.toPixels());
  view->setItemDelegateForColumn(ResultsModel::Text, new MarkedTextDelegate(view));
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setWordWrap(false);
  view->setAlternatingRowColors(true);
  view->verticalHeader()->hide();
  // Rows of one height, so that a list of any length scrolls at once.
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  view->horizontalHeader()->setStretchLastSection(true);
  // Widths of the first four columns, in the order of ResultsModel::Column; the fifth, the text,
  // is the last section and stretches over what is left.
  const int widths[] = {110, 50, 50, 110};
  for (int c = 0; c < 4; ++c) view->setColumnWidth(c, widths[c]);
  QWidget::setTabOrder(textBox(kSearchText).widget(), view);
  view->onOpen = [this](int row) { openRow(row); };
  view->onEscape = [this] { textBox(kSearchText).setFocus(); };
  auto* find = new QShortcut(QKeySequence::Find, this);
  connect(find, &QShortcut::activated, this, [this] { textBox(kSearchText).setFocus(); });
  connect(view, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { openRow(index.row()); });

  // Starting a running timer begins its interval anew, so a search starts only when kPauseMs have
  // passed since the last change of the text, not once for each letter typed.
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  connect(&pause_, &QTimer::timeout, this, [this] { startSearch(); });
  textBox(kSearchText).onChange = [this] { Text1_Change(); };
}

SearchEverywhere::~SearchEverywhere() = default;

void SearchEverywhere::Form_Load() {
  centerOnScreen();
  // Hidden until a search has something to report; otherwise its coloured background would show as
  // an empty strip.
  label(kProblemLine).widget()->hide();
}

void SearchEverywhere::Form_Unload() {
  // A pause still running would start a new search after the window was unloaded.
  pause_.stop();
  search_.reset();
}

void SearchEverywhere::Text1_Change() {
  // The running search is of no use any more: it stops, and its rows are not shown.
  ++generation_;
  // Rows that the old search has already queued for this window still arrive after this; the
  // number raised above is what makes them be dropped.
  search_.reset();
  searching_ = false;
  model_->reset({});
  speech().forget();
  label(kCountLine).setCaption(QString());
  label(kProblemLine).widget()->hide();
  // The pause runs for an emptied text too; startSearch then returns at once and the list stays
  // empty.
  pause_.start();
}

// Runs when the pause ends. The order matters: the unsaved pages are taken while the list of
// catalogues is still here, the model is given the new search's texts before any row can reach it,
// and start comes last, after the row limit is set.
void SearchEverywhere::startSearch() {
  const QString text = textBox(kSearchText).text();
  if (text.isEmpty()) return;
  std::vector<records::CatalogueInfo> catalogues = desk_.catalogues();
  std::vector<records::ShownPage> unsaved = desk_.unsavedPages(catalogues);
  // Each search carries its own number. If the first search has 1, a change of the text makes it 2
  // and the next search takes 3; a batch marked 1 then no longer matches and is thrown away.
  const int generation = ++generation_;
  searching_ = true;
  label(kCountLine).setCaption(QStringLiteral("Hledám…"));
  search_ = std::make_unique<records::CatalogueSearch>(
      std::move(catalogues), text, std::move(unsaved),
      std::min(forms::System::Cores(), kMostSearchThreads));
  // A hit names its catalogue by index, so the model needs this search's catalogues before the
  // first append.
  model_->reset(
      records::HitTexts(search_->catalogues(), search_->shownPages(), search_->foundLength()));
  search_->setRowLimit(kMostRows);
  // Both callbacks only queue their work, so the model and the labels are touched in the window's
  // own thread, whichever thread calls back.
  search_->start(
      [this, generation](std::vector<records::SearchHit>&& rows) {
        // Held by a shared pointer so that copying the lambda copies no rows, and so that the rows
        // can be moved out although the lambda's captures are const.
        auto batch = std::make_shared<std::vector<records::SearchHit>>(std::move(rows));
        QMetaObject::invokeMethod(
            this,
            [this, generation, batch] {
              if (generation != generation_) return;
              model_->append(std::move(*batch));
              showCount(model_->hitCount(), model_->catalogueCount());
            },
            Qt::QueuedConnection);
      },
      [this, generation](const records::SearchSummary& summary) {
        // The summary is captured by value, as the queued lambda runs after the callback has
        // returned and its reference may be gone.
        QMetaObject::invokeMethod(
            this,
            [this, generation, summary] {
              if (generation == generation_) searchFinished(summary);
            },
            Qt::QueuedConnection);
      });
}

// While the search runs, `hits` is the number of rows in the model, so the part about the first
// ones shown cannot appear. At the end it is the summary's total: with 5000 found and 2000 rows
// kept, the line says that the first 2000 are shown.
void SearchEverywhere::showCount(qint64 hits, int catalogues) {
  const QLocale czech(QLocale::Czech);
  QString line =
      hits == 0
          ? QStringLiteral("Nic nenalezeno.")
          : QStringLiteral("Nalezeno %1 %2").arg(czech.toString(hits), InCatalogues(catalogues));
  if (hits > model_->hitCount())
    line += QStringLiteral(", zobrazeno prvních %1").arg(czech.toString(model_->hitCount()));
  if (searching_) line += QStringLiteral(" … hledám dál");
  label(kCountLine).setCaption(line);
}

void SearchEverywhere::searchFinished(const records::SearchSummary& summary) {
  // Cleared before showCount, which would otherwise add that the search goes on.
  searching_ = false;
  search_.reset();
  showCount(summary.hits, summary.cataloguesWithHits);
  forms::Label& problems = label(kProblemLine);
  // Unreadable files come first: when they are the reason that no record was seen, saying that the
  // folder has no catalogue would mislead.
  if (!summary.unreadable.empty()) {
    problems.setCaption(UnreadableLine(summary.unreadable));
  } else if (summary.records == 0) {
    problems.setCaption(QStringLiteral("Složka „%1“ neobsahuje žádný katalog se záznamy.")
                            .arg(QDir(desk_.files().folder().path()).absolutePath()));
  } else {
    problems.widget()->hide();
    sayCount();
    return;
  }
  // The line is shown or hidden before sayCount, which reads its visibility to decide whether to
  // speak it.
  problems.widget()->show();
  sayCount();
}

// The count is spoken with the search text, where the user waits for it, and the list says it
// too when the user goes there.
void SearchEverywhere::sayCount() {
  QString spoken = label(kCountLine).caption();
  // isVisibleTo asks whether the line itself is hidden, so the answer is right even while the
  // window is not on the screen.
  if (label(kProblemLine).widget()->isVisibleTo(this))
    spoken += QStringLiteral(" ") + label(kProblemLine).caption();
  view_->setAccessibleDescription(spoken);
  if (focusWidget() == textBox(kSearchText).widget()) speech().say(spoken);
}

void SearchEverywhere::openRow(int row) {
  // Guards hit() and catalogueOf(), which index the rows without a check.
  if (row < 0 || row >= model_->hitCount()) return;
  const records::SearchHit hit = model_->hit(row);
  desk_.showHit(model_->catalogueOf(row), hit.page, hit.field);
}

}  // namespace everywhere
