// The base of every screen's text binding: when the screen's scene is created it fills the
// screen's fixed labels, found by object name, from the text catalogue.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class screenLang : public Component {
 public:
  // (label object name, catalogue key)
  using LabelList = std::vector<std::pair<std::string, std::string>>;

  void Awake() override;

  // Binds every label of the screen's list, in list order; a failing one is logged and skipped.
  void setLanguage();
  // Sets the label on the active object named `go` to the text of `lang`.
  void setTextUI(std::string go, std::string lang);

  static void describe(TypeBuilder<screenLang>& t);

 protected:
  // Built when asked, since a key may depend on the run (the winner screen's cup).
  virtual LabelList labelList() const = 0;
};

}  // namespace varnok
