// Text binding of the my games screen: its fixed labels, filled from the catalogue
// when the scene is created.
#pragma once

#include "localisation/screenLang.hpp"

namespace varnok {

class multiMyGamesScreenLang : public screenLang {
 public:
  static void describe(TypeBuilder<multiMyGamesScreenLang>&) {}

 protected:
  LabelList labelList() const override;
};

}  // namespace varnok
