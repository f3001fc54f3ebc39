// The labels of the cup winner screen and the catalogue keys they show, in binding order.
// The title's key names the cup of the run, so it is built at binding time.
#include "localisation/winnerScreenLang.hpp"

#include "flow/utilityEngine.hpp"

namespace varnok {

screenLang::LabelList winnerScreenLang::labelList() const {
  return {
      {"TextLoading", "loading"},
      {"TextWin", "winner"},
      {"TextRateUs", "winnerrate"},
      {"TextWinerText", "winnertext" + std::to_string(utilityEngine::cup)},
  };
}

}  // namespace varnok
