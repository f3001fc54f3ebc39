// Text binding of the offline main menu: its fixed labels, filled from the catalogue
// when the scene is created.
#pragma once

#include "localisation/screenLang.hpp"

namespace varnok {

class mainScreenLang : public screenLang {
 public:
  static void describe(TypeBuilder<mainScreenLang>&) {}

 protected:
  LabelList labelList() const override;
};

}  // namespace varnok
