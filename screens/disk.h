#pragma once
// The diskettes: ten diskette rows a page in "Disk.dat", a search of names and contents and a
// search of the diskette numbers. Editing the title box marks the page changed too.

#include "screens/page_screen.h"

namespace screens {

class Disk : public PageScreen {
  Q_OBJECT

 public:
  Disk();

 protected:
  void beforeOpening() override;

 private:
  void miHle_Click();
  void miCis_Click();
};

}  // namespace screens
