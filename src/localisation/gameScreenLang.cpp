// The labels of every game scene (loading label, level end panels) and the catalogue keys
// they show, in binding order. The object names are a contract with the scene file.
#include "localisation/gameScreenLang.hpp"

namespace varnok {

screenLang::LabelList gameScreenLang::labelList() const {
  return {
      {"TextLoading", "loading"},
      {"TextLose", "losetext"},
      {"TextWin", "wintext"},
      {"TextPracticeShotTitle", "shot"},
      {"TextPracticeRatioTitle", "ratio"},
  };
}

}  // namespace varnok
