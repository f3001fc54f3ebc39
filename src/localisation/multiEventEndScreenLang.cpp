// The labels of the event game result screen and the catalogue keys they show, in binding order.
// The object names are a contract with the scene file.
#include "localisation/multiEventEndScreenLang.hpp"

namespace varnok {

screenLang::LabelList multiEventEndScreenLang::labelList() const {
  return {
      {"TextLoading", "loading"},
      {"TextEndShotTitle", "shot"},
      {"TextEndRatioTitle", "ratio"},
      {"TextEndNewHighScore", "nhs"},
  };
}

}  // namespace varnok
