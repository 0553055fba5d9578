// SPDX-License-Identifier: GPL-3.0-or-later
// Handles made from a layout table, compiled on its own: as it stands it compiles; with
// WRONG_NAME it asks for a name the table lacks, with WRONG_KIND for a control of another kind,
// with TOO_MANY for more check boxes than the table holds, with WRONG_TAB for a tab order through
// a name the table lacks, with MENU_IN_TAB_ORDER for a menu item in a tab order, and each of
// those must not compile.
#include "forms/control_handle.h"

namespace {

using forms::Kind;

constexpr forms::ControlLayout kControls[] = {
    {.kind = Kind::TextBox, .name = "Text1"},
    {.kind = Kind::CheckBox, .name = "Check1"},
    {.kind = Kind::CheckBox, .name = "Check2"},
    {.kind = Kind::Label, .name = "Label1"},
};
constexpr forms::MenuLine kMenus[] = {{"miHle", "Hledej", 0}};

constexpr auto kText = forms::HandleIn<forms::TextBox>(kControls, "Text1");
constexpr auto kChecks = forms::HandlesIn<forms::CheckBox, 2>(kControls);
constexpr auto kSearch = forms::HandleIn(kMenus, "miHle");
constexpr auto kTabOrder = forms::TabOrderIn(kControls, {"Check2", "Text1"});
static_assert(kText.name() == kControls[0].name);
static_assert(kChecks[1].name() == kControls[2].name);
static_assert(kSearch.name() == kMenus[0].name);
static_assert(kTabOrder[0].name() == kControls[2].name && kTabOrder[1].name() == kText.name());

#ifdef WRONG_NAME
constexpr auto kWrong = forms::HandleIn<forms::TextBox>(kControls, "Text2");
#endif
#ifdef WRONG_KIND
constexpr auto kWrong = forms::HandleIn<forms::TextBox>(kControls, "Label1");
#endif
#ifdef WRONG_TAB
constexpr auto kWrong = forms::TabOrderIn(kControls, {"Text1", "Text2"});
#endif
#ifdef MENU_IN_TAB_ORDER
constexpr forms::Handle<forms::Control> kWrong = kSearch;
#endif
#ifdef TOO_MANY
constexpr auto kWrong = forms::HandlesIn<forms::CheckBox, 3>(kControls);
#endif

}  // namespace
