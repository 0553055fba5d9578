// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/window_openers.h"

namespace shell {

WindowOpeners& Openers() {
  static WindowOpeners openers;
  return openers;
}

}  // namespace shell
