// The labels of the event hub and the catalogue keys they show, in binding order.
// The object names are a contract with the scene file.
#include "localisation/multiEventMainScreenLang.hpp"

namespace varnok {

screenLang::LabelList multiEventMainScreenLang::labelList() const {
  return {
      {"TextLoading", "loading"},
      {"TextEventGameSuccessTitle", "success1"},
      {"TextEventGameScoreTitle", "score"},
      {"TextEventGameShootTitle", "shot1"},
      {"TextHeaderRank", "rank"},
      {"TextHeaderUsername", "username1"},
      // The empty key: the points header starts out blank.
      {"TextHeaderPoint", ""},
      {"TextFlagTitle", "chooseteam"},
      {"PanelLeaderboardWinnerTitle", "winner2"},
      {"TextEventGameInfo", "eventinfo"},
      {"TextLeaderboardEventInfo", "leaderboardeventinfo"},
  };
}

}  // namespace varnok
