// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/catalogue_openers.h"

#include "forms/form_registry.h"
#include "screens/audio.h"
#include "screens/book_section.h"
#include "screens/cd.h"
#include "screens/disk.h"
#include "screens/video.h"
#include "shell/window_openers.h"

namespace screens {

// Fills the shared table of window openers, through which a screen can be opened without including
// its header. No window is created here: each one opens when its entry is called, so this has to
// run before the first such call.
void SetCatalogueOpeners() {
  shell::WindowOpeners& openers = shell::Openers();
  openers.bookSection = ShowBookSection;
  openers.video = [] { forms::ShowModeless<Video>(); };
  openers.audio = [] { forms::ShowModeless<Audio>(); };
  openers.cd = [] { forms::ShowModeless<CD>(); };
  openers.disk = [] { forms::ShowModeless<Disk>(); };
}

}  // namespace screens
