// Text binding of the cup winner screen: its fixed labels and the title of the cup just won,
// filled from the catalogue when the scene is created.
#pragma once

#include "localisation/screenLang.hpp"

namespace varnok {

class winnerScreenLang : public screenLang {
 public:
  static void describe(TypeBuilder<winnerScreenLang>&) {}

 protected:
  LabelList labelList() const override;
};

}  // namespace varnok
