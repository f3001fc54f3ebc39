// Text binding of the event game result screen: its fixed labels, filled from the catalogue
// when the scene is created.
#pragma once

#include "localisation/screenLang.hpp"

namespace varnok {

class multiEventEndScreenLang : public screenLang {
 public:
  static void describe(TypeBuilder<multiEventEndScreenLang>&) {}

 protected:
  LabelList labelList() const override;
};

}  // namespace varnok
