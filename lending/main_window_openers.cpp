// SPDX-License-Identifier: GPL-3.0-or-later
#include "lending/main_window_openers.h"

#include "forms/form_registry.h"
#include "lending/pujc.h"
#include "lending/zapis.h"
#include "shell/window_openers.h"

namespace lending {

void ConnectMainWindow() {
  shell::WindowOpeners& openers = shell::Openers();
  openers.notes = [] { forms::ShowModeless<Zapis>(); };
  // Loaded hidden, so that the return dates are watched from the start; the first showing is
  // then the register as that check left it.
  openers.preloadLending = [] { forms::Load<Pujc>(); };
  openers.showLending = [] { forms::ShowModal<Pujc>(); };
  openers.unloadLending = [] { forms::Unload<Pujc>(); };
}

}  // namespace lending
