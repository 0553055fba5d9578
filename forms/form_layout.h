// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tables a window is built from: the window itself, its controls and its menus. Positions
// are in twips, colours are "#RRGGBB" (nullptr keeps the default), texts are UTF-8.

#include <QString>

#include "forms/twips.h"

namespace forms {

struct FontChoice {
  const char* family = nullptr;  // nullptr: the default font of controls
  double points = 0;
  bool bold = false;
};

enum class Kind {
  Label,
  TextBox,
  CommandButton,
  Frame,
  PictureBox,
  Image,
  Line,
  Shape,
  Timer,
  CheckBox,
  ComboBox,
};
enum class Align { Left, Right, Center };
enum class Border { Default, None, Single };

struct ControlLayout {
  Kind kind;
  const char* name;               // lives as long as the window
  TwipRect rect{};                // a line uses `from` and `to` instead
  const char* caption = nullptr;  // caption of a label, button or check box, text of a text box
  const char* back = nullptr;     // background; a shape's fill
  const char* fore = nullptr;     // text colour; a line's or shape's border colour
  FontChoice font{};
  Align align = Align::Left;
  Border border = Border::Default;
  bool multiLine = false;           // text box: several lines, wrapped at the box's width
  bool verticalScroll = false;      // multi-line text box: a vertical scroll bar
  int maxLength = 0;                // single-line text box: most characters it takes; 0: none
  bool locked = false;              // text box: shown but not editable
  bool tabStop = true;              // false: the Tab key skips the control
  const char* container = nullptr;  // a frame holding the control; nullptr: the window
  const char* picture = nullptr;    // picture box, image: a picture resource
  QPoint from{};                    // line: start and end point in twips
  QPoint to{};
  int interval = 0;  // timer: milliseconds; 0 disables it
  // What a screen reader calls the control. Without it a button or label is called by its
  // caption; a box, a picture or a captionless button needs one.
  const char* accessibleName = nullptr;
};

// A control's name made at run time ("Label12"), kept for as long as the program runs, as the
// names of a layout table are.
const char* LastingName(const QString& name);

struct FormLayout {
  const char* name;
  const char* caption = "";
  TwipRect rect{};  // stored position and client-area size
  const char* back = nullptr;
  const char* fore = nullptr;
  bool minButton = true;
  bool maxButton = true;
  const char* icon = nullptr;  // window icon resource; nullptr: none
};

// One line of the menu editor: level 0 is an entry of the menu bar, level 1 an item of the
// entry above it. The caption "-" makes a separator; "&" marks the access key.
struct MenuLine {
  const char* name;
  const char* caption;
  int level = 0;
};

}  // namespace forms
