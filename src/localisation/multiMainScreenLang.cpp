// The labels of the online home and the catalogue keys they show, in binding order.
// The object names are a contract with the scene file.
#include "localisation/multiMainScreenLang.hpp"

namespace varnok {

screenLang::LabelList multiMainScreenLang::labelList() const {
  return {
      {"TextLoading", "loading"},
      {"TextNewGame", "newgame"},
      {"TextEventGame", "event"},
      {"TextMyGames", "mygames"},
      {"TextRateText", "ratetext"},
      {"TextRateTitle", "ratetitle"},
      {"TextRateYes", "yes"},
      {"TextRateNo", "no"},
      {"TextCupSuccessTitte", "success1"},
      {"TextCupPointTitle", "point"},
      {"TextCupPlayedTitle", "played"},
      {"PanelFriendsTitle", "multinewgame4"},
      // "name" is not in the catalogue: the invite field's placeholder is meant to stay blank.
      {"TextInvatePlaceholder", "name"},
      // The header, and the captions of the friends panel, the event game picker and the avatar
      // picker.
      {"TextIntroBanner", "multiplayer"},
      {"TextFriendsTitle", "multinewgame4"},
      {"TextEventGameStart", "play"},
      {"TextNewCharPointTitle", "totalpoint"},
  };
}

}  // namespace varnok
