// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/control.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "forms/fonts.h"

namespace forms {

namespace {

// Wraps one Qt widget per layout row and keeps handlers, colours, the mark and the spoken name
// around it. A derived constructor creates the widget and hands it to Control, which names it and
// gives it the default palette; the derived body then calls applyLayout for geometry, font and the
// row's colours. A button's click comes back through a lambda to the assigned onClick. Base
// methods that need the widget do nothing, or return an empty or false value, when there is none.
Qt::Alignment AlignmentOf(Align align) {
  switch (align) {
    case Align::Right:
      return Qt::AlignRight | Qt::AlignTop;
    case Align::Center:
      return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

// Controls have colours of their own, black on white, not those of the window they stand in.
QPalette DefaultPalette() {
  // Roles not set here follow the application's palette. setColor without a colour group covers
  // the disabled state too, so disabled text in these roles is black as well.
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  return palette;
}

// Enter presses the focused button as Space does; no button is a window's default button.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Enter on the keypad carries KeypadModifier, so that bit is masked out; with Ctrl, Shift or
    // Alt the key goes on to QPushButton.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      // A held key clicks once: its repeats are accepted without a click, so they do not travel on
      // to the parent either.
      if (!event->isAutoRepeat()) click();
      event->accept();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

}  // namespace

Control::Control(const ControlLayout& row, QWidget* widget)
    : name_(QString::fromUtf8(row.name)), kind_(row.kind), widget_(widget) {
  if (widget_ == nullptr) return;
  widget_->setObjectName(name_);
  widget_->setPalette(DefaultPalette());
  if (row.accessibleName != nullptr) setAccessibleName(QString::fromUtf8(row.accessibleName));
}

Control::~Control() {
  // The widget belongs to the window and may outlive this object by a moment; it must not call
  // back into it. Only the control's own handlers go: they are connected with the widget as
  // their context. Qt's connections stay, among them the one that tells the accessibility
  // interface that the widget is gone; without it, clients would meet the dead widget's record
  // again, as a null object, once a new widget takes its address.
  if (widget_ != nullptr) QObject::disconnect(widget_, nullptr, widget_, nullptr);
}

// Runs after the base constructor has set the default palette: a null back or fore leaves that
// colour as it is.
void Control::applyLayout(const ControlLayout& row) {
  if (widget_ == nullptr) return;
  widget_->setGeometry(row.rect.toPixels());
  widget_->setFont(MakeFont(row.font, row.kind));
  if (row.back != nullptr) setBackColor(QColor(QString::fromLatin1(row.back)));
  if (row.fore != nullptr) setForeColor(QColor(QString::fromLatin1(row.fore)));
  // ClickFocus takes the control out of the Tab order, while a click or setFocus() still reaches
  // it.
  if (!row.tabStop) widget_->setFocusPolicy(Qt::ClickFocus);
}

QColor Control::backColor() const {
  return widget_ != nullptr ? widget_->palette().color(widget_->backgroundRole()) : QColor();
}

// Widgets fill their background from different roles, a label from Window, a text box from Base, a
// button from Button, so all three get the colour and backColor() reads it back whichever role
// applies.
void Control::setBackColor(const QColor& color) {
  if (widget_ == nullptr) return;
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Window, color);
  palette.setColor(QPalette::Base, color);
  palette.setColor(QPalette::Button, color);
  widget_->setPalette(palette);
  widget_->setAutoFillBackground(true);
}

QColor Control::foreColor() const {
  return widget_ != nullptr ? widget_->palette().color(widget_->foregroundRole()) : QColor();
}

void Control::setForeColor(const QColor& color) {
  if (widget_ == nullptr) return;
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::Text, color);
  palette.setColor(QPalette::ButtonText, color);
  widget_->setPalette(palette);
}

void Control::setFocus() {
  if (widget_ != nullptr) widget_->setFocus(Qt::OtherFocusReason);
}

void Control::setMarked(bool marked) {
  // Marking twice must not run the saving step again: it would store the highlight as the
  // control's own colours, and unmarking would then leave it yellow.
  if (widget_ == nullptr || marked == marked_) return;
  if (marked) {
    unmarkedPalette_ = widget_->palette();
    unmarkedAutoFill_ = widget_->autoFillBackground();
    setBackColor(markColor());
  } else {
    // The whole saved palette returns, so colours set while the control was marked are lost with
    // the mark.
    widget_->setPalette(unmarkedPalette_);
    widget_->setAutoFillBackground(unmarkedAutoFill_);
  }
  marked_ = marked;
}

QColor Control::markColor() {
  return QColor(0xFF, 0xFF, 0x00);
}

bool Control::hasFocus() const {
  return widget_ != nullptr && widget_->hasFocus();
}

bool Control::isGraphical() const {
  return kind_ == Kind::Label || kind_ == Kind::Line || kind_ == Kind::Shape ||
         kind_ == Kind::Image;
}

QString Control::accessibleName() const {
  return widget_ != nullptr ? widget_->accessibleName() : QString();
}

void Control::setAccessibleName(const QString& name) {
  if (widget_ != nullptr) widget_->setAccessibleName(name);
}

Label::Label(const ControlLayout& row, QWidget* parent)
    : Control(row, new QLabel(parent)),
      label_(static_cast<QLabel*>(widget())),
      symbolFont_(IsSymbolFont(row.font)) {
  // Captions are shown literally: with Qt's automatic format, one that looks like HTML would be
  // rendered as markup.
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);
  label_->setAlignment(AlignmentOf(row.align));
  label_->setMargin(0);
  label_->setIndent(0);
  if (row.border == Border::Single) label_->setFrameStyle(QFrame::Box | QFrame::Plain);
  label_->setAutoFillBackground(true);
  applyLayout(row);
  setCaption(QString::fromUtf8(row.caption != nullptr ? row.caption : ""));
}

void Label::setCaption(const QString& caption) {
  caption_ = caption;
  // Only the widget gets the converted symbol text; caption_ keeps what was passed in, for
  // caption() and the spoken name.
  label_->setText(symbolFont_ ? SymbolText(caption) : caption);
  nameAfterCaption();
}

void Label::setSpokenAs(const QString& pattern) {
  spokenPattern_ = pattern;
  nameAfterCaption();
}

void Label::nameAfterCaption() {
  // Without a pattern the accessible name from the layout row stays. With "Strana %1" and the
  // caption "12" the name becomes "Strana 12", renewed at each change of caption or pattern.
  if (!spokenPattern_.isEmpty()) setAccessibleName(spokenPattern_.arg(caption_));
}

CommandButton::CommandButton(const ControlLayout& row, QWidget* parent)
    : Control(row, new PushButton(parent)), button_(static_cast<QPushButton*>(widget())) {
  // In a dialog Qt makes push buttons auto-default, and Enter pressed in another control could
  // then click one.
  button_->setAutoDefault(false);
  button_->setDefault(false);
  applyLayout(row);
  setCaption(QString::fromUtf8(row.caption != nullptr ? row.caption : ""));
  // With no context object given, Qt uses the button itself as context, so the disconnect in
  // ~Control cuts this lambda before its `this` dangles.
  QObject::connect(button_, &QPushButton::clicked, [this] {
    if (onClick) onClick();
  });
}

QString CommandButton::caption() const {
  return button_->text();
}

void CommandButton::setCaption(const QString& caption) {
  button_->setText(caption);
}

void CommandButton::click() {
  // Goes through the widget, so onClick is raised by the same connection as for a mouse click, and
  // a disabled button stays silent.
  button_->click();
}

Frame::Frame(const ControlLayout& row, QWidget* parent) : Control(row, new QFrame(parent)) {
  auto* frame = static_cast<QFrame*>(widget());
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  applyLayout(row);
}

}  // namespace forms
