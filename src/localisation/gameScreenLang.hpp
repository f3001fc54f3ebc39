// Text binding of every game scene (loading label, level end panels): its fixed labels,
// filled from the catalogue when the scene is created.
#pragma once

#include "localisation/screenLang.hpp"

namespace varnok {

class gameScreenLang : public screenLang {
 public:
  static void describe(TypeBuilder<gameScreenLang>&) {}

 protected:
  LabelList labelList() const override;
};

}  // namespace varnok
