// Text binding of the online home: its fixed labels, filled from the catalogue
// when the scene is created.
#pragma once

#include "localisation/screenLang.hpp"

namespace varnok {

class multiMainScreenLang : public screenLang {
 public:
  static void describe(TypeBuilder<multiMainScreenLang>&) {}

 protected:
  LabelList labelList() const override;
};

}  // namespace varnok
