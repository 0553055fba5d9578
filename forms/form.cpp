// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include "forms/choice_controls.h"
#include "forms/drawn_pictures.h"
#include "forms/menu_bar_keys.h"
#include "forms/system.h"
#include "forms/window_turn.h"

namespace forms {

// Builds a window from its tables and carries it from loading to deletion. The constructor makes
// the controls first, because the tab order looks them up by name, and ClientArea passes its
// painting on to Form_Paint(). load() runs the Load event once. showModal() blocks in a local
// event loop, which setVisible(false) ends; unload() hides the window and so ends that loop too.
class Form::ClientArea : public QWidget {
 public:
  explicit ClientArea(Form* form) : QWidget(form), form_(form) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    form_->paintClient(painter);
  }

 private:
  Form* form_;
};

namespace {

Qt::WindowFlags FlagsOf(const FormLayout& row) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (row.minButton) flags |= Qt::WindowMinimizeButtonHint;
  if (row.maxButton) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// The parent is the client area or a frame; a timer takes the form itself as owner instead.
// PictureBox and Image share one class.
std::unique_ptr<Control> MakeControl(const ControlLayout& row, QWidget* parent, QObject* owner) {
  switch (row.kind) {
    case Kind::Label:
      return std::make_unique<Label>(row, parent);
    case Kind::TextBox:
      return std::make_unique<TextBox>(row, parent);
    case Kind::CommandButton:
      return std::make_unique<CommandButton>(row, parent);
    case Kind::Frame:
      return std::make_unique<Frame>(row, parent);
    case Kind::PictureBox:
    case Kind::Image:
      return std::make_unique<PictureControl>(row, parent);
    case Kind::Line:
      return std::make_unique<Line>(row, parent);
    case Kind::Shape:
      return std::make_unique<Shape>(row, parent);
    case Kind::Timer:
      return std::make_unique<Timer>(row, owner);
    case Kind::CheckBox:
      return std::make_unique<CheckBox>(row, parent);
    case Kind::ComboBox:
      return std::make_unique<ComboBox>(row, parent);
  }
  return nullptr;
}

}  // namespace

Form::Form(const FormLayout& row, std::span<const ControlLayout> controls,
           std::span<const MenuLine> menus, std::span<const Handle<Control>> tabOrder)
    : QMainWindow(nullptr, FlagsOf(row)),
      name_(QString::fromUtf8(row.name)),
      client_(new ClientArea(this)),
      speech_(new FocusSpeech(this, client_)),
      activation_(new QTimer(this)) {
  setObjectName(name_);
  setWindowTitle(QString::fromUtf8(row.caption));
  if (row.icon != nullptr) setWindowIcon(ReadIcon(QString::fromUtf8(row.icon)));
  setCentralWidget(client_);
  QPalette palette = client_->palette();
  if (row.back != nullptr)
    palette.setColor(QPalette::Window, QColor(QString::fromLatin1(row.back)));
  if (row.fore != nullptr)
    palette.setColor(QPalette::WindowText, QColor(QString::fromLatin1(row.fore)));
  client_->setPalette(palette);
  client_->setAutoFillBackground(true);

  buildControls(controls);
  buildMenus(menus);
  applyTabOrder(tabOrder);
  WatchWindowTurns();
  activation_->setInterval(100);
  connect(activation_, &QTimer::timeout, this, [this] { keepAskingForTheKeyboard(); });

  const int menuHeight = menus.empty() ? 0 : menuBar()->sizeHint().height();
  resize(ToPixels(row.rect.width), ToPixels(row.rect.height) + menuHeight);
  moveTo(row.rect.left, row.rect.top);
  layout()->activate();  // the client area gets its place below the menu bar at once
}

Form::~Form() = default;

void Form::buildControls(std::span<const ControlLayout> rows) {
  for (const ControlLayout& row : rows) {
    QWidget* parent = client_;
    if (row.container != nullptr) parent = control(QString::fromUtf8(row.container)).widget();
    auto control = MakeControl(row, parent, this);
    // A choice changed by a key under the focus is spoken with the list's name again.
    if (auto* list = dynamic_cast<ComboBox*>(control.get()))
      list->onChosenByKey = [this] { speech().say(QString()); };
    byName_[control->name()] = control.get();
    controls_.push_back(std::move(control));
  }
  // Graphical controls lie beneath the windowed ones, in table order among themselves.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if ((*it)->isGraphical()) (*it)->widget()->lower();
}

// A row of level 0 opens a menu only when the next row is deeper; otherwise it is a plain entry
// that can be triggered itself. Each deeper row, whatever its level, joins the menu opened last. A
// table that begins with a deeper row has no menu to join and ends in qFatal.
void Form::buildMenus(std::span<const MenuLine> menus) {
  if (menus.empty()) return;
  auto* keys = new MenuBarKeys(this, menuBar());
  QMenu* current = nullptr;
  for (std::size_t i = 0; i < menus.size(); ++i) {
    const MenuLine& row = menus[i];
    const QString caption = QString::fromUtf8(row.caption);
    QAction* action = nullptr;
    if (row.level == 0) {
      const bool hasItems = i + 1 < menus.size() && menus[i + 1].level > 0;
      if (hasItems) {
        current = menuBar()->addMenu(caption);
        action = current->menuAction();
      } else {
        current = nullptr;
        action = menuBar()->addAction(caption);
      }
    } else if (current != nullptr) {
      action =
          caption == QStringLiteral("-") ? current->addSeparator() : current->addAction(caption);
    }
    if (action == nullptr) qFatal("Menu item %s has no menu", row.name);
    auto item = std::make_unique<MenuItem>(QString::fromUtf8(row.name), action);
    // Gives the focus back from the menu bar to the control that had it before.
    item->beforeClick = [keys] { keys->leave(); };
    menuItems_[item->name()] = std::move(item);
  }
}

void Form::applyTabOrder(std::span<const Handle<Control>> tabOrder) {
  QWidget* previous = nullptr;
  for (const Handle<Control> place : tabOrder) {
    QWidget* next = control(place).widget();
    if (previous != nullptr) QWidget::setTabOrder(previous, next);
    previous = next;
  }
}

Control& Form::control(const QString& name) const {
  const auto it = byName_.find(name);
  if (it == byName_.end())
    qFatal("Window %s has no control %s", qPrintable(name_), qPrintable(name));
  return *it->second;
}

MenuItem& Form::menuItem(const QString& name) const {
  const auto it = menuItems_.find(name);
  if (it == menuItems_.end())
    qFatal("Window %s has no menu item %s", qPrintable(name_), qPrintable(name));
  return *it->second;
}

void Form::load() {
  if (loaded_) return;
  // Set before the event runs, so that a load() called from within Form_Load() does not run it
  // again.
  loaded_ = true;
  Form_Load();
}

void Form::showModeless() {
  if (isMinimized()) showNormal();
  show();
  activate();
}

void Form::activate() {
  TakeTurn(this);
  raise();
  activateWindow();
  activationTries_ = 0;
  activation_->start();
}

// A modal window shown again right after it was hidden keeps the keyboard as far as the window
// manager is concerned, which therefore sends no word of it; the program then believes another
// window active, and neither its own focus nor a screen reader follows the keys. Since a modal
// window is the only one that takes input, the program takes it as the active one.
// The asking ends as soon as another window was shown or brought forward after this one, or
// blocks it modally: asking on would take the keyboard from the newer window and raise this one
// over it.
void Form::keepAskingForTheKeyboard() {
  QWidget* modal = QApplication::activeModalWidget();
  const bool overtaken = !HasTurn(this) || (modal != nullptr && modal != this);
  if (!isVisible() || isActiveWindow() || overtaken || ++activationTries_ > 10) {
    activation_->stop();
    return;
  }
  if (activationTries_ == 3 && isShownModally())
    QApplication::setActiveWindow(this);
  else
    activateWindow();
}

void Form::showModal() {
  // A second call while the loop runs only raises the window and returns at once, without waiting
  // for it to close.
  if (modalLoop_ != nullptr) {
    raise();
    return;
  }
  // A window shown without blocking becomes modal only after it is hidden.
  if (isVisible()) QMainWindow::setVisible(false);
  setWindowModality(Qt::ApplicationModal);
  show();
  activate();
  // The window may be deleted while the loop runs, so the member is touched afterwards only if the
  // guarded pointer still holds. The loop lives on this stack frame, and its address must not
  // outlast it.
  QPointer<Form> self(this);
  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec(QEventLoop::DialogExec);
  if (self) self->modalLoop_ = nullptr;
}

// hide() and close paths come through here, so this is the one place that releases a waiting
// showModal(). The modality is reset so that a later showModeless() does not block the other
// windows.
void Form::setVisible(bool visible) {
  QMainWindow::setVisible(visible);
  if (visible) return;
  if (modalLoop_ != nullptr) modalLoop_->quit();
  setWindowModality(Qt::NonModal);
}

// The order matters: a refusal leaves everything unchanged, and `unloaded` is emitted before
// hide(), so the registry has dropped the window by the time showModal() returns and a new one can
// be loaded.
bool Form::unload() {
  if (unloading_) return true;
  if (!Form_QueryUnload()) return false;
  // From here a nested unload() or close returns true at once, so the Unload event cannot run
  // twice.
  unloading_ = true;
  Form_Unload();
  emit unloaded();
  hide();
  // Deletion waits for the event loop, because the call may come from one of the window's own
  // handlers, such as closeEvent().
  deleteLater();
  return true;
}

void Form::closeEvent(QCloseEvent* event) {
  if (unload())
    event->accept();
  else
    event->ignore();
}

void Form::centerOnScreen() {
  records::CenterForm(*this, System::ScreenSizeTwips());
}

double Form::widthTwips() const {
  return ToTwips(width());
}

double Form::heightTwips() const {
  return ToTwips(height());
}

void Form::moveTo(double leftTwips, double topTwips) {
  // Kept as given, so that leftTwips() and topTwips() return the exact values without a round trip
  // through pixels.
  leftTwips_ = leftTwips;
  topTwips_ = topTwips;
  move(ToPixels(leftTwips), ToPixels(topTwips));
}

void Form::paintClient(QPainter& painter) {
  Canvas canvas(painter);
  Form_Paint(canvas);
}

}  // namespace forms
