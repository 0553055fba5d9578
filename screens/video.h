#pragma once
// The video cassettes: ten cassette rows a page in "Video.dat", a search of titles and genres
// and a search of the cassette numbers.

#include "screens/page_screen.h"

namespace screens {

class Video : public PageScreen {
  Q_OBJECT

 public:
  Video();

 protected:
  void beforeOpening() override;

 private:
  void miHle_Click();
  void miCis_Click();
};

}  // namespace screens
