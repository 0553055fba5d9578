// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's desk: how each catalogue's screen opens, told to the desk here and nowhere else.
// The book sections open modally over the chooser, whose boxes name them; the register opens
// modally; the other catalogues' screens open beside the main window.

#include <functional>

#include "screens/desk.h"

namespace lending {
class LendingRegister;
}

namespace shell {

class CatalogueDesk : public screens::Desk {
 public:
  explicit CatalogueDesk(records::CatalogueFiles& files);

  // The lending register, loaded (hidden) when it is not; `registerLoading` runs on a register
  // that is new, before it loads.
  lending::LendingRegister& loadRegister() const;
  std::function<void(lending::LendingRegister&)> registerLoading;
};

}  // namespace shell
