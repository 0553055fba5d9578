// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window built from its tables: the window row, the controls and the menu lines. A window
// class derives from Form, passes its tables, assigns its event handlers and overrides the
// window events it reacts to. Windows are created, shown and unloaded through form_registry.h,
// which keeps at most one instance of each.

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "forms/canvas.h"
#include "forms/choice_controls.h"
#include "forms/control.h"
#include "forms/control_handle.h"
#include "forms/drawn_controls.h"
#include "forms/focus_speech.h"
#include "forms/form_layout.h"
#include "forms/menu_item.h"
#include "forms/picture_control.h"
#include "forms/text_box.h"
#include "forms/timer.h"
#include "records/center_form.h"

class QEventLoop;
class QTimer;

namespace forms {

class Form : public QMainWindow, public records::Positionable {
  Q_OBJECT

 public:
  Form(const FormLayout& row, std::span<const ControlLayout> controls,
       std::span<const MenuLine> menus = {}, std::span<const Handle<Control>> tabOrder = {});
  ~Form() override;

  const QString& formName() const { return name_; }

  // Shows the window without blocking and brings it to the front.
  void showModeless();
  // Shows the window modally and returns when it has been hidden or unloaded. The window may
  // no longer exist when this returns.
  void showModal();
  bool isShownModally() const { return modalLoop_ != nullptr; }
  // Asks the window whether it may go (QueryUnload); when it may, runs the Unload event, hides
  // the window and deletes it, and the next access loads a new one. False when it stays.
  bool unload();
  bool isUnloading() const { return unloading_; }

 signals:
  // The window has run its Unload event and goes; it is deleted soon after.
  void unloaded();

 public:
  // Moves the window so that it stands in the middle of the screen (forms::System).
  void centerOnScreen();
  double leftTwips() const { return leftTwips_; }
  double topTwips() const { return topTwips_; }
  double widthTwips() const override;
  double heightTwips() const override;
  void moveTo(double leftTwips, double topTwips) override;

  // The area below the menu bar that the window paints and the controls stand in.
  QWidget* clientArea() const { return client_; }
  // What a screen reader says with the focused control (forms/focus_speech.h).
  FocusSpeech& speech() const { return *speech_; }
  void setCaption(const QString& caption) { setWindowTitle(caption); }

  // Controls and menu items by the name a table gives them, as the tests find what the user
  // sees; asking for a name the tables do not hold stops the program. The window's own code
  // reaches them through handles (below).
  Control& control(const QString& name) const;
  Label& label(const QString& name) const { return as<Label>(name); }
  TextBox& textBox(const QString& name) const { return as<TextBox>(name); }
  CommandButton& button(const QString& name) const { return as<CommandButton>(name); }
  PictureControl& picture(const QString& name) const { return as<PictureControl>(name); }
  Timer& timer(const QString& name) const { return as<Timer>(name); }
  CheckBox& checkBox(const QString& name) const { return as<CheckBox>(name); }
  ComboBox& comboBox(const QString& name) const { return as<ComboBox>(name); }
  MenuItem& menuItem(const QString& name) const;
  // The same through a handle made from the window's tables (forms/control_handle.h).
  Control& control(Handle<Control> h) const { return control(QString::fromUtf8(h.name())); }
  Label& label(Handle<Label> h) const { return label(QString::fromUtf8(h.name())); }
  TextBox& textBox(Handle<TextBox> h) const { return textBox(QString::fromUtf8(h.name())); }
  CommandButton& button(Handle<CommandButton> h) const {
    return button(QString::fromUtf8(h.name()));
  }
  PictureControl& picture(Handle<PictureControl> h) const {
    return picture(QString::fromUtf8(h.name()));
  }
  Timer& timer(Handle<Timer> h) const { return timer(QString::fromUtf8(h.name())); }
  CheckBox& checkBox(Handle<CheckBox> h) const { return checkBox(QString::fromUtf8(h.name())); }
  ComboBox& comboBox(Handle<ComboBox> h) const { return comboBox(QString::fromUtf8(h.name())); }
  MenuItem& menuItem(Handle<MenuItem> h) const { return menuItem(QString::fromUtf8(h.name())); }

  void setVisible(bool visible) override;

  // Runs the Load event once; called by the registry right after construction.
  void load();

 protected:
  virtual void Form_Load() {}
  // False keeps the window loaded and on screen, for instance when what it must save could not
  // be written.
  virtual bool Form_QueryUnload() { return true; }
  virtual void Form_Unload() {}
  virtual void Form_Paint(Canvas&) {}

  void closeEvent(QCloseEvent* event) override;

 private:
  // Asks for the keyboard again while the window is shown but not yet the active one: a window
  // shown again right after it was hidden is not always given it by the window manager.
  void activate();
  void keepAskingForTheKeyboard();
  class ClientArea;
  template <typename T>
  T& as(const QString& name) const {
    auto* typed = dynamic_cast<T*>(&control(name));
    if (typed == nullptr) qFatal("Control %s is of another kind", qPrintable(name));
    return *typed;
  }
  void buildControls(std::span<const ControlLayout> controls);
  void buildMenus(std::span<const MenuLine> menus);
  void applyTabOrder(std::span<const Handle<Control>> tabOrder);
  void paintClient(QPainter& painter);

  QString name_;
  QWidget* client_;
  FocusSpeech* speech_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<QString, Control*> byName_;
  std::map<QString, std::unique_ptr<MenuItem>> menuItems_;
  double leftTwips_ = 0;
  double topTwips_ = 0;
  QEventLoop* modalLoop_ = nullptr;
  QTimer* activation_;
  int activationTries_ = 0;
  bool loaded_ = false;
  bool unloading_ = false;
};

}  // namespace forms
