#include "shell/window_openers.h"

namespace shell {

WindowOpeners& Openers() {
  static WindowOpeners openers;
  return openers;
}

}  // namespace shell
