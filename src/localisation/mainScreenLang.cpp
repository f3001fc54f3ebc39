// The labels of the offline main menu and the catalogue keys they show, in binding order.
// The object names are a contract with the scene file.
#include "localisation/mainScreenLang.hpp"

namespace varnok {

screenLang::LabelList mainScreenLang::labelList() const {
  return {
      {"TextLoading", "loading"},
      {"TextCup", "competition"},
      {"TextArcade", "arcade"},
      {"TextTrophies", "trophies"},
      {"TextMultiplayer", "multiplayer"},
      {"TextRateText", "ratetext"},
      {"TextRateTitle", "ratetitle"},
      {"TextRateYes", "yes"},
      {"TextRateNo", "no"},
      {"TextTotalScoreTitle", "totalscore"},
      // The trophy room's page buttons: the stars are won in the arcade games.
      {"TextShowStars", "arcade"},
      {"TextShowTrophies", "trophies"},
  };
}

}  // namespace varnok
