// Text binding of the duel result screen: its fixed labels, filled from the catalogue
// when the scene is created.
#pragma once

#include "localisation/screenLang.hpp"

namespace varnok {

class multiEndScreenLang : public screenLang {
 public:
  static void describe(TypeBuilder<multiEndScreenLang>&) {}

 protected:
  LabelList labelList() const override;
};

}  // namespace varnok
