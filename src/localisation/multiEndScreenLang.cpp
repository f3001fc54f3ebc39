// The labels of the duel result screen and the catalogue keys they show, in binding order.
// The object names are a contract with the scene file.
#include "localisation/multiEndScreenLang.hpp"

namespace varnok {

screenLang::LabelList multiEndScreenLang::labelList() const {
  return {
      {"TextLoading", "loading"},      {"TextEndScoreTitle1", "you"}, {"TextEndShotTitle", "shot1"},
      {"TextEndRatioTitle", "ratio1"}, {"TextEndTimeTitle", "time"},  {"TextMyGames", "mygames"},
  };
}

}  // namespace varnok
