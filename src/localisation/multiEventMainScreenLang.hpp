// Text binding of the event hub: its fixed labels, filled from the catalogue
// when the scene is created.
#pragma once

#include "localisation/screenLang.hpp"

namespace varnok {

class multiEventMainScreenLang : public screenLang {
 public:
  static void describe(TypeBuilder<multiEventMainScreenLang>&) {}

 protected:
  LabelList labelList() const override;
};

}  // namespace varnok
